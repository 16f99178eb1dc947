// What the two files of the files page share: the page's state and the controls of its three
// files; the count and the column-wise reading are in files_page_counts.cpp.
#pragma once

#include "quendal/engine/model/graph.h"
#include "quendal/ui/common/file_dialog.h"
#include "quendal/ui/notebooks/graphs/graph_page_support.h"
#include "quendal/ui/notebooks/graphs/graph_rules.h"
#include "quendal/ui/notebooks/page_kit.h"
#include "quendal/ui/common/page_tables.h"
#include "quendal/ui/resources/ids.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace files_page {

using Values = GraphDescriptor;

inline constexpr LONG kNameLimit = 254;
inline constexpr LONG kNumberText = 24;

// ---- the three files -----------------------------------------------------------------------------

enum Role : std::size_t { kY, kX, kError, kRoles };

struct RoleControls {
    ULONG group;
    ULONG entry;
    USHORT mode_button;
    USHORT browse;
    char (Values::*directory)[255];
    char (Values::*name)[255];
};

inline constexpr std::array<RoleControls, kRoles> kRoleControls = {{
    {ids::kFilesYGroup, ids::kFilesYName, ids::kCmdFilesYMode, ids::kCmdFilesYBrowse, &Values::Y_DIRECTORY,
     &Values::Y_FILE},
    {ids::kFilesXGroup, ids::kFilesXName, ids::kCmdFilesXMode, ids::kCmdFilesXBrowse, &Values::X_DIRECTORY,
     &Values::X_FILE},
    {ids::kFilesErrorGroup, ids::kFilesErrorName, ids::kCmdFilesErrorMode, ids::kCmdFilesErrorBrowse,
     &Values::ERROR_DIRECTORY, &Values::ERROR_FILE},
}};

// The first records and elements, counted from 1.
inline constexpr page_kit::Row<Values> kPositionRows[] = {
    page_kit::Entry<&Values::Y_FIRST_RECORD>(ids::kFilesYRecord, page_kit::Scale::Ordinal),
    page_kit::Entry<&Values::Y_FIRST_ELEMENT>(ids::kFilesYElement, page_kit::Scale::Ordinal),
    page_kit::Entry<&Values::X_FIRST_RECORD>(ids::kFilesXRecord, page_kit::Scale::Ordinal),
    page_kit::Entry<&Values::X_FIRST_ELEMENT>(ids::kFilesXElement, page_kit::Scale::Ordinal),
    page_kit::Entry<&Values::ERROR_FIRST_RECORD>(ids::kFilesErrorRecord, page_kit::Scale::Ordinal),
    page_kit::Entry<&Values::ERROR_FIRST_ELEMENT>(ids::kFilesErrorElement, page_kit::Scale::Ordinal),
};
inline constexpr page_kit::Row<Values> kYTypeRow[] = {
    page_kit::List<&Values::Y_TYPE, page_tables::YDataTypes>(ids::kFilesYType)};

// The page's copy of the graph's files values and what the page remembers about it; one for all
// windows of the dialog.
struct FilesPageState : graph_pages::GraphPageBase {
    Values v;
    bool polar = false;
    std::array<bool, kRoles> shows_name{true, true, true}; // else the entry shows the directory
    bool new_file = false;                                 // the graph had no y file at the refresh
    bool column_wise = false;
    std::int64_t blocks_per_step = 1;
    std::int32_t last_count = 0; // in points, as the count entry shows it
    FileRequest request;
};

FilesPageState& State();

inline bool CountIsAutomatic(const Values& v) { return v.POINT_COUNT < 0; }
// Elements of one record of the y file (at least 1).
inline std::int64_t Epb(const Values& v)
{
    return std::max<std::int64_t>(graph_rules::ElementsPerBlock(v.BLOCK_SIZE, v.Y_TYPE), 1);
}

// files_page.cpp
void ShowCount(HWND page, const FilesPageState& s);
void ShowEnabling(HWND page, const FilesPageState& s);
// The entry of a file into its name or its directory, as the entry shows it.
void ReadEntry(HWND page, FilesPageState& s, Role role);

// files_page_counts.cpp
std::int64_t PointsShown(const FilesPageState& s, std::int64_t elements);
std::int32_t ElementsOfPoints(const Values& v, std::int64_t points);
void TakeLastCount(FilesPageState& s);
void ReadCount(HWND page, FilesPageState& s);
void RecountColumnWise(HWND page, FilesPageState& s);
void SwitchCount(HWND page, FilesPageState& s);
void SwitchColumnWise(HWND page, FilesPageState& s);

} // namespace files_page
