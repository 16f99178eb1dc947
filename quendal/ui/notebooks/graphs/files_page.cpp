// The files page of a graph (dialog 1400): where the graph's data come from. The y, x and
// error-bar files with their directories, data types, first records and elements, the record size
// of binary files, the point count (a number, or "< alle >" for all the file holds) and whether
// binary y data are read one value per record (column-wise). The page edits its copy of the
// graph's files values; only its Apply stores them.
#include "platform/pm/dialog.h"
#include "quendal/engine/loading/graph_sources.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/support/message_boxes.h"
#include "quendal/engine/support/record_fields.h"
#include "quendal/ui/common/file_dialog.h"
#include "quendal/ui/notebooks/graphs/graph_page_support.h"
#include "quendal/ui/notebooks/graphs/graph_pages.h"
#include "quendal/ui/notebooks/graphs/graph_rules.h"
#include "quendal/ui/notebooks/graphs/files_page_state.h"
#include "quendal/ui/notebooks/graphs/graph_texts.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/common/page_conversions.h"
#include "quendal/ui/notebooks/page_kit.h"
#include "quendal/ui/notebooks/page_protocol.h"
#include "quendal/ui/common/page_tables.h"
#include "quendal/ui/resources/ids.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace files_page {

FilesPageState& State()
{
    static FilesPageState state;
    return state;
}

using namespace graph_pages;
using namespace page_controls;
using namespace graph_rules;
namespace texts = graph_texts;

constexpr int kRedProgramColour = 12;

struct RoleTitles {
    const char* name;
    const char* directory;
    const char* browse;
};

RoleTitles TitlesOf(Role role, bool polar)
{
    switch (role) {
    case kY:
        return polar ? RoleTitles{texts::kRName.c_str(), texts::kRDirectory.c_str(), texts::kRBrowse.c_str()}
                     : RoleTitles{texts::kYName.c_str(), texts::kYDirectory.c_str(), texts::kYBrowse.c_str()};
    case kX:
        return polar ? RoleTitles{texts::kPhiName.c_str(), texts::kPhiDirectory.c_str(), texts::kPhiBrowse.c_str()}
                     : RoleTitles{texts::kXName.c_str(), texts::kXDirectory.c_str(), texts::kXBrowse.c_str()};
    default: return {texts::kErrorName.c_str(), texts::kErrorDirectory.c_str(), texts::kErrorBrowse.c_str()};
    }
}

// A directory that names a folder ends in its separator: the loader joins it with the name.
std::string WithSeparator(std::string directory)
{
    if (!directory.empty() && directory.back() != '/' && directory.back() != '\\')
        directory.push_back('/');
    return directory;
}

void Store(char (&field)[255], const std::string& text) { record_fields::CopyText(field, text.c_str()); }

// ---- showing ------------------------------------------------------------------------------------

void ShowEntry(HWND page, const FilesPageState& s, Role role)
{
    const RoleControls& c = kRoleControls[role];
    const RoleTitles titles = TitlesOf(role, s.polar);
    if (s.shows_name[role]) {
        const char* name = s.v.*c.name;
        SetText(page, c.entry, name[0] == '\0' ? texts::kEmptyName.c_str() : name);
        SetText(page, c.group, titles.name);
    } else {
        SetText(page, c.entry, s.v.*c.directory);
        SetText(page, c.group, titles.directory);
    }
}

void ShowPositionLabel(HWND page, ULONG id, bool column)
{
    SetText(page, id, column ? texts::kColumn.c_str() : texts::kRecord.c_str());
    SetForeground(page, id, page_tables::ProgramColourRgb(column ? 0 : kRedProgramColour));
}

void ShowXType(HWND page, const Values& v)
{
    const page_tables::CodeList types = page_tables::XDataTypes();
    FillListOnce(page, ids::kFilesXType, types);
    const std::int32_t code = v.PLOT_TYPE == 0 ? page_tables::kEquidistantX : XBaseType(v.X_TYPE);
    const int position = page_tables::PositionOfCode(types, code).value_or(0);
    WinSendDlgItemMsg(page, ids::kFilesXType, LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(position)), TRUE);
}

void ShowCount(HWND page, const FilesPageState& s)
{
    if (CountIsAutomatic(s.v))
        SetText(page, ids::kFilesCount, texts::kAllPoints.c_str());
    else
        SetNumberText(page, ids::kFilesCount, s.last_count);
}

// Which controls take input, and the position labels, for the values as they are now.
void ShowEnabling(HWND page, const FilesPageState& s)
{
    const Values& v = s.v;
    const bool binary_y = IsBinaryY(v.Y_TYPE);
    const bool y_named = v.Y_TYPE != kTypeSharedMemory;
    const bool errors = v.ERROR_BARS != 0;
    const bool x_source = v.PLOT_TYPE != 0;
    const bool x_named = x_source && v.X_TYPE != kTypeXSharedMemory;
    Enable(page, {ids::kFilesYName, ids::kCmdFilesYBrowse, ids::kCmdFilesYMode}, y_named);
    Enable(page, {ids::kFilesErrorName, ids::kCmdFilesErrorBrowse, ids::kCmdFilesErrorMode}, errors && y_named);
    Enable(page, {ids::kFilesErrorRecord, ids::kFilesErrorElement}, errors);
    Enable(page, {ids::kFilesXName, ids::kCmdFilesXBrowse, ids::kCmdFilesXMode}, x_named);
    Enable(page, {ids::kFilesXRecord, ids::kFilesXElement}, x_source);
    const bool y_column = !binary_y;
    ShowPositionLabel(page, ids::kFilesYRecordLabel, y_column);
    ShowPositionLabel(page, ids::kFilesErrorRecordLabel, y_column);
    ShowPositionLabel(page, ids::kFilesXRecordLabel, !IsBinaryX(v));
    Enable(page, {ids::kFilesBlockLabel, ids::kFilesBlockSize, ids::kFilesBlockUnit}, binary_y || IsBinaryX(v));
    Enable(page, {ids::kFilesColumnWise}, binary_y && !x_source);
    Enable(page, {ids::kFilesCount}, !CountIsAutomatic(v));
    Enable(page, {ids::kFilesYRecord}, true);
    // An automatic count of a binary file takes its record size from the file.
    if (CountIsAutomatic(v) && binary_y)
        Enable(page, {ids::kFilesYRecord, ids::kFilesBlockSize, ids::kFilesColumnWise}, false);
}

void ShowTitles(HWND page, const FilesPageState& s)
{
    SetText(page, ids::kCmdFilesCopy, s.polar ? texts::kCopyR.c_str() : texts::kCopyY.c_str());
    SetText(page, ids::kFilesColumnWise, s.polar ? texts::kRColumnWise.c_str() : texts::kYColumnWise.c_str());
}

// The refresh: from the graph (`reread`), or from the page's own copy when only the plot kind
// changed.
void Refresh(HWND page, bool reread)
{
    FilesPageState& s = State();
    PlotControl& pc = *s.control;
    s.polar = HasPolarAxes(pc);
    s.shows_name = {true, true, true};
    ShowTitles(page, s);
    if (reread) {
        s.slot = CurrentSlot(pc);
        if (s.slot == kNoSlot)
            return;
        pc.GRAPHS[s.slot].GetFilesPage(s.v);
    } else if (s.slot == kNoSlot) {
        return;
    }
    Values& v = s.v;
    s.new_file = std::strcmp(v.Y_FILE, kNoDataFile) == 0 && v.Y_TYPE != kTypeSharedMemory;
    for (const Role role : {kY, kX, kError})
        ShowEntry(page, s, role);
    s.blocks_per_step = v.PLOT_TYPE == 0 ? RecordsPerStep(v.Y_TYPE, v.BLOCK_SIZE, v.STEP) : 0;
    s.column_wise = s.blocks_per_step > 0;
    s.blocks_per_step = std::max<std::int64_t>(s.blocks_per_step, 1);
    Check(page, ids::kFilesColumnWise, s.column_wise);
    // An automatic count keeps the count the last load found as the one a switch to a number
    // starts from.
    const std::int64_t stored = std::abs(static_cast<std::int64_t>(v.POINT_COUNT));
    s.last_count = stored == 0 ? 0 : ClampCount(PointsShown(s, stored));
    if (v.POINT_COUNT <= 0)
        v.POINT_COUNT = -1;
    ShowCount(page, s);
    page_kit::ShowRows<Values>(page, kRows, v);
    SetNumberText(page, ids::kFilesBlockSize, v.BLOCK_SIZE);
    ShowXType(page, v);
    ShowEnabling(page, s);
}

// ---- reading ------------------------------------------------------------------------------------

// The entry of a file into its name or its directory, as the entry shows it.
void ReadEntry(HWND page, FilesPageState& s, Role role)
{
    const RoleControls& c = kRoleControls[role];
    const std::string text = TextOf(page, c.entry, kNameLimit);
    if (!s.shows_name[role])
        Store(s.v.*c.directory, WithSeparator(text));
    else
        Store(s.v.*c.name, text == texts::kEmptyName.c_str() ? std::string() : text);
}

void ReadAll(HWND page, FilesPageState& s)
{
    for (const Role role : {kY, kX, kError})
        ReadEntry(page, s, role);
    Values& v = s.v;
    if (s.new_file && (std::strcmp(v.Y_FILE, kNoDataFile) != 0 || v.Y_TYPE == kTypeSharedMemory)) {
        s.new_file = false;
        s.control->GRAPHS[s.slot].HAS_DATA = 1; // its first data source: the graph is shown
    }
    if (!CountIsAutomatic(v))
        ReadCount(page, s);
    page_kit::ReadRows<Values>(page, kRows, v);
    v.BLOCK_SIZE = page_tables::RoundBlockSize(EntryInteger(page, ids::kFilesBlockSize), BlockUnit(v));
    SetNumberText(page, ids::kFilesBlockSize, v.BLOCK_SIZE);
    if (s.column_wise)
        RecountColumnWise(page, s);
}

void Apply(HWND page, FilesPageState& s, MPARAM mp1, MPARAM mp2)
{
    PlotControl& pc = *s.control;
    if (s.slot != kNoSlot) {
        ReadAll(page, s);
        // A count still automatic keeps the count the last load found (storing "all" again would
        // read the files again for nothing).
        Graph& graph = pc.GRAPHS[s.slot];
        const bool keeps_found_count = CountIsAutomatic(s.v) && graph.record.POINT_COUNT <= 0;
        if (graph.SetFilesPage(s.v, keeps_found_count ? 0 : 1) != 0) {
            pc.PARAMETERS_CHANGED = 1;
            pc.DATA_CHANGED = 1;
        }
        if (page_protocol::StoresOnly(mp2) && HasPolarAxes(pc) != s.polar)
            WinPostMsg(page, ids::kMsgShowPageAgain, 0, 0);
    }
    page_protocol::FinishApply(page, pc, page_protocol::kGraphs, mp1, mp2, kCommandReloadData);
}

// ---- the switches ---------------------------------------------------------------------------------

void SwitchEntry(HWND page, FilesPageState& s, Role role)
{
    ReadEntry(page, s, role);
    s.shows_name[role] = !s.shows_name[role];
    ShowEntry(page, s, role);
}

void Browse(HWND page, FilesPageState& s, Role role)
{
    FileRequest& request = s.request;
    if (request.busy != 0)
        return;
    if (!s.shows_name[role])
        SwitchEntry(page, s, role);
    const RoleControls& c = kRoleControls[role];
    request.busy = 1;
    request.item = c.entry;
    request.directory = s.v.*c.directory;
    request.name = s.v.*c.name;
    request.title = TitlesOf(role, s.polar).browse;
    if (request.directory.empty())
        request.directory = s.control->DEFAULT_PATHS[kPathDataFiles];
    if (RunFileDialog(FileKind::DataFile, request, page) != 0)
        return; // the directory stays as it was, empty when it was
    Store(s.v.*c.directory, request.directory);
    Store(s.v.*c.name, request.name);
    ShowEntry(page, s, role);
}

void YTypeChosen(HWND page, FilesPageState& s)
{
    const auto code = ChosenCode(page, ids::kFilesYType, page_tables::YDataTypes());
    if (!code)
        return;
    Values& v = s.v;
    const bool binary = IsBinaryY(*code);
    if (!binary && s.column_wise)
        SwitchColumnWise(page, s);
    v.Y_TYPE = static_cast<std::int16_t>(*code);
    if (binary && s.column_wise)
        RecountColumnWise(page, s);
    if (binary && CountIsAutomatic(v)) {
        TakeLastCount(s);
        ShowCount(page, s);
    }
    ShowEnabling(page, s);
}

void XTypeChosen(HWND page, FilesPageState& s)
{
    const auto code = ChosenCode(page, ids::kFilesXType, page_tables::XDataTypes());
    if (!code)
        return;
    Values& v = s.v;
    if (*code == page_tables::kEquidistantX) {
        v.PLOT_TYPE = 0;
        v.X_START = kAutomaticXStart;
    } else {
        if (s.column_wise)
            SwitchColumnWise(page, s);
        // The same type again keeps its part and its phase rotation.
        if (XBaseType(v.X_TYPE) != *code || v.PLOT_TYPE == 0)
            v.X_TYPE = static_cast<std::int16_t>(*code);
        v.PLOT_TYPE = 2;
    }
    ShowEnabling(page, s);
}

// The y file becomes the x file too; equidistant x values then come from it, as a file of y's type.
void CopyYToX(HWND page, FilesPageState& s)
{
    ReadEntry(page, s, kY);
    Values& v = s.v;
    if (std::strcmp(v.Y_FILE, kNoDataFile) == 0)
        return;
    Store(v.X_FILE, v.Y_FILE);
    Store(v.X_DIRECTORY, v.Y_DIRECTORY);
    ShowEntry(page, s, kX);
    if (v.PLOT_TYPE != 0)
        return;
    // The x source becomes a file of the x type the graph kept, found among the y types (ASCII
    // tables are read as real x).
    const int y_position = page_tables::PositionOfCode(page_tables::YDataTypes(), XBaseType(v.X_TYPE)).value_or(0);
    const int x_position = y_position <= 1 ? 1 : y_position;
    WinSendDlgItemMsg(page, ids::kFilesXType, LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(x_position)), TRUE);
    XTypeChosen(page, s);
}

void Command(HWND page, USHORT id)
{
    FilesPageState& s = State();
    if (s.slot == kNoSlot)
        return;
    for (const Role role : {kY, kX, kError}) {
        if (id == kRoleControls[role].mode_button)
            SwitchEntry(page, s, role);
        else if (id == kRoleControls[role].browse)
            Browse(page, s, role);
    }
    if (id == ids::kCmdFilesCountSwitch)
        SwitchCount(page, s);
    else if (id == ids::kCmdFilesCopy)
        CopyYToX(page, s);
}

void Control(HWND page, USHORT id, USHORT code)
{
    FilesPageState& s = State();
    if (id == ids::kFilesYType && code == CBN_ENTER)
        YTypeChosen(page, s);
    else if (id == ids::kFilesXType && code == CBN_ENTER)
        XTypeChosen(page, s);
    else if (id == ids::kFilesColumnWise)
        SwitchColumnWise(page, s);
}

void Start(HWND page)
{
    State().request.busy = 0;
    for (const RoleControls& c : kRoleControls)
        WinSendDlgItemMsg(page, c.entry, EM_SETTEXTLIMIT, MPFROMSHORT(kNameLimit), 0);
}

constexpr page_kit::PageHandlers kHandlers{
    .notebook = page_protocol::kGraphs,
    .keep = page_kit::KeepControlBlock<State>,
    .show = page_kit::ShowReread<Refresh>,
    .apply = [](HWND page, MPARAM mp1, MPARAM mp2) { Apply(page, State(), mp1, mp2); },
    .control = graph_pages::WhileShowingGraph<State, Control>,
    .command = Command,
    .start = Start,
    .show_at_start = false,
    .show_again = page_kit::ShowAgain<Refresh>,
    .popup = graph_pages::GraphPopup<State>(),
};

} // namespace files_page

std::span<const page_kit::Row<GraphDescriptor>> GraphFilesPageRows() { return files_page::kRows; }

pm::DialogTemplate GraphFilesPageTemplate()
{
    return page_kit::TemplateOf<GraphDescriptor>(files_page::kRows, graph_pages::kPageWidth, graph_pages::kPageHeight);
}

MRESULT GraphFilesPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return page_kit::PageProcedure<files_page::kHandlers>(page, msg, mp1, mp2);
}
