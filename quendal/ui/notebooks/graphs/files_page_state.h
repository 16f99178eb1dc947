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

// ---- the page's rows -----------------------------------------------------------------------------

using kit = page_kit::Rows<Values>;

// A file's top row in its group: the name/directory switch, the entry and Browse; the page shows
// the name or the directory in the entry.
constexpr std::array<page_kit::Row<Values>, 3> FileRows(const RoleControls& c, LONG y)
{
    return {
        kit::Button(c.mode_button, "»", {6, y, 12, 12}).Group().Named("Name/Verzeichnis"),
        kit::OwnEntry(c.entry, {20, y, 118, 12}),
        kit::Button(c.browse, "Browse", {142, y, 36, 12}),
    };
}

// A file's first record (or column) and first element, counted from 1.
template <auto Record, auto Element>
constexpr std::array<page_kit::Row<Values>, 4> PositionRows(ULONG label, ULONG record, ULONG element, LONG y)
{
    using page_kit::Scale;
    return {
        kit::Label("Spalte:", {6, y + 1, 32, 10}, label),
        kit::Entry<Record>(record, {38, y, 26, 12}, Scale::Ordinal),
        kit::Label("Anfangspkt.:", {68, y + 1, 44, 10}),
        kit::Entry<Element>(element, {112, y, 26, 12}, Scale::Ordinal),
    };
}

// The names, the count, the x type and the block size are the page's; the y type list is shown
// from the record and taken when the user chooses in it.
inline constexpr auto kRows = page_kit::Join<Values>(
    std::array{kit::GroupBox("Datenfile (Y-Achse)", {2, 120, 180, 50}, ids::kFilesYGroup)},
    FileRows(kRoleControls[kY], 150),
    std::array{
        kit::Label("Typ:", {6, 137, 16, 10}),
        kit::List<&Values::Y_TYPE, page_tables::YDataTypes>(ids::kFilesYType, {24, 136, 114, 12}).ShownOnly(),
        kit::Button(ids::kCmdFilesCountSwitch, "Anzahl:", {142, 136, 36, 12}),
    },
    PositionRows<&Values::Y_FIRST_RECORD, &Values::Y_FIRST_ELEMENT>(ids::kFilesYRecordLabel, ids::kFilesYRecord,
                                                                    ids::kFilesYElement, 123),
    std::array{kit::OwnEntry(ids::kFilesCount, {142, 123, 36, 12}).Named("Anzahl der Punkte"),
               kit::GroupBox("Datenfile (X-Achse)", {2, 68, 180, 50}, ids::kFilesXGroup)},
    FileRows(kRoleControls[kX], 98),
    std::array{
        kit::Label("Typ:", {6, 85, 16, 10}),
        kit::OwnList(ids::kFilesXType, {24, 84, 114, 12}),
        kit::Button(ids::kCmdFilesCopy, "Copy Y", {142, 84, 36, 12}),
    },
    PositionRows<&Values::X_FIRST_RECORD, &Values::X_FIRST_ELEMENT>(ids::kFilesXRecordLabel, ids::kFilesXRecord,
                                                                    ids::kFilesXElement, 71),
    std::array{kit::GroupBox("Datenfile (Fehlerbalken)", {2, 30, 180, 36}, ids::kFilesErrorGroup)},
    FileRows(kRoleControls[kError], 46),
    PositionRows<&Values::ERROR_FIRST_RECORD, &Values::ERROR_FIRST_ELEMENT>(
        ids::kFilesErrorRecordLabel, ids::kFilesErrorRecord, ids::kFilesErrorElement, 33),
    std::array{
        kit::Label("Blockl.:", {4, 17, 30, 10}, ids::kFilesBlockLabel),
        kit::OwnEntry(ids::kFilesBlockSize, {34, 16, 34, 12}),
        kit::Label("Byte", {70, 17, 18, 10}, ids::kFilesBlockUnit),
        kit::OwnCheckBox(ids::kFilesColumnWise, "Y-Daten spaltenw.", {92, 17, 88, 10}).Group(),
        kit::Apply(ids::kCmdApplyGraphs, {4, 1, 50, 14}),
        kit::Ok(ids::kCmdOkGraphs, {58, 1, 50, 14}),
    });
static_assert(page_kit::IdsAreUnique<Values>(kRows));
static_assert(page_kit::BindsOnly<GraphFilesFields, GraphErrorStartFields>(kRows));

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
