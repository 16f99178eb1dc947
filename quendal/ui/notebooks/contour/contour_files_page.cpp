// The files page of the contour (dialog 1800): the file of the z values and the file of the x and
// y coordinates with their directories and data types, the columns (or records) and first lines
// (or elements) of x, y and z, the record size of binary files and the number of points (a
// number, or "< alle >" for all the file holds). The page edits its copy of the contour's files
// values; only its Apply stores them.
#include "platform/pm/dialog.h"
#include "quendal/engine/model/data_type.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/support/message_boxes.h"
#include "quendal/engine/support/record_fields.h"
#include "quendal/ui/common/dialog_texts.h"
#include "quendal/ui/common/file_dialog.h"
#include "quendal/ui/notebooks/contour/contour_pages.h"
#include "quendal/ui/resources/contour_texts.h"
#include "quendal/ui/notebooks/contour/type_lists.h"
#include "quendal/ui/notebooks/file_entry.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/notebooks/page_kit.h"
#include "quendal/ui/common/page_conversions.h"
#include "quendal/ui/notebooks/page_protocol.h"
#include "quendal/ui/common/page_tables.h"
#include "quendal/ui/notebooks/relative_paths.h"
#include "quendal/ui/resources/ids.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

namespace texts = contour_texts;
using namespace page_controls;
using Values = ContourRecord;

constexpr LONG kNumberText = 24;
constexpr std::int64_t kMostPoints = 20'000'000;
// A count switched on before any grid was built.
constexpr std::int64_t kCountWithoutGrid = 100;
constexpr int kBlack = 0;
constexpr int kRed = 12;

bool ZIsTextOrShared(int type) { return type == kTypeAsciiReal || type >= kTypeAsciiComplex; }
bool XYIsTextOrShared(int type) { return type == kTypeAsciiReal || type == kTypeXSharedMemory; }

// The first records (columns) and elements (lines) of z, x and y.
struct PositionControl {
    ULONG id;
    std::int32_t (Values::*field)[3];
    int axis;
};
constexpr PositionControl kPositions[] = {
    {ids::kContourZRecord, &Values::FIRST_RECORD, 2}, {ids::kContourZElement, &Values::FIRST_ELEMENT, 2},
    {ids::kContourXRecord, &Values::FIRST_RECORD, 0}, {ids::kContourXElement, &Values::FIRST_ELEMENT, 0},
    {ids::kContourYRecord, &Values::FIRST_RECORD, 1}, {ids::kContourYElement, &Values::FIRST_ELEMENT, 1},
};

struct FilesPageState {
    PlotControl* control = nullptr;
    Values v;
    FileEntry z{ids::kContourZGroup, ids::kContourZName};
    FileEntry xy{ids::kContourXYGroup, ids::kContourXYName};
    bool new_file = false;       // the z file was "NEW_FILE.ASC" at the refresh
    std::int32_t last_count = 0; // the last count the entry showed as a number
    int kind_seen = kPlotContour;
    FileRequest request;
};

FilesPageState& State()
{
    static FilesPageState state;
    return state;
}

int KindOf(const PlotControl& pc) { return pc.Kind(); }
// The x/y source names r and phi for every kind but the plain contour.
bool IsRPhiSourceKind(int kind) { return kind != kPlotContour; }

FileEntryTitles ZTitles() { return {texts::kZName.c_str(), texts::kZDirectory.c_str()}; }
FileEntryTitles XYTitles(const FilesPageState& s)
{
    return IsRPhiSourceKind(s.kind_seen) ? FileEntryTitles{texts::kRPhiName.c_str(), texts::kRPhiDirectory.c_str()}
                                         : FileEntryTitles{texts::kXYName.c_str(), texts::kXYDirectory.c_str()};
}

void SetNumber(HWND page, ULONG id, std::int64_t value) { SetText(page, id, std::to_string(value).c_str()); }

// The entry's text as a whole number (its leading number, truncated and bounded to 32 bits).
std::int32_t EntryInteger(HWND page, ULONG id)
{
    const double value = page_conversions::LeadingNumber(TextOf(page, id, kNumberText));
    if (std::isnan(value))
        return 0;
    return static_cast<std::int32_t>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

// ---- labels and enabling ---------------------------------------------------------------------------

void ShowLabel(HWND page, ULONG id, const char* text, bool column)
{
    SetText(page, id, text);
    ShowColour(page, id, column ? kBlack : kRed);
}

void ShowZLabel(HWND page, const Values& v)
{
    const bool column = ZIsTextOrShared(v.Z_TYPE);
    ShowLabel(page, ids::kContourZRecordLabel, column ? texts::kColumn.c_str() : texts::kRecord.c_str(), column);
}

// The x and y labels with their axis letters; `lettered` false gives the plain labels that a type
// chosen in the list shows until the next refresh.
void ShowXYLabels(HWND page, const FilesPageState& s, bool lettered)
{
    const bool column = XYIsTextOrShared(s.v.XY_TYPE);
    const bool polar = IsRPhiSourceKind(s.kind_seen);
    const char* x = texts::kColumn.c_str();
    const char* y = texts::kColumn.c_str();
    if (!lettered && !column) {
        x = y = texts::kRecord.c_str();
    } else if (lettered && column) {
        x = polar ? texts::kRColumn.c_str() : texts::kXColumn.c_str();
        y = polar ? texts::kPhiColumn.c_str() : texts::kYColumn.c_str();
    } else if (lettered) {
        x = polar ? texts::kRRecord.c_str() : texts::kXRecord.c_str();
        y = polar ? texts::kPhiRecord.c_str() : texts::kYRecord.c_str();
    }
    ShowLabel(page, ids::kContourXRecordLabel, x, column);
    ShowLabel(page, ids::kContourYRecordLabel, y, column);
}

// The record size counts only while one of the files is a binary file.
void EnableBlockSize(HWND page, const Values& v)
{
    Enable(page, {ids::kContourBlockLabel, ids::kContourBlockSize, ids::kContourBlockUnit},
           !ZIsTextOrShared(v.Z_TYPE) || !XYIsTextOrShared(v.XY_TYPE));
}

void ShowCount(HWND page, const FilesPageState& s)
{
    const bool automatic = s.v.POINT_COUNT < 0;
    if (automatic)
        SetText(page, ids::kContourCount, dialog_texts::kAllPoints.c_str());
    else
        SetNumber(page, ids::kContourCount, s.v.POINT_COUNT);
    Enable(page, {ids::kContourCount}, !automatic);
}

// ---- refresh ---------------------------------------------------------------------------------------

void Refresh(HWND page, FilesPageState& s, bool reread)
{
    PlotControl& pc = *s.control;
    s.kind_seen = KindOf(pc);
    if (reread)
        pc.CONTOUR.GetFilesPage(s.v);
    Values& v = s.v;
    s.z.ShowName(page, v.Z_FILE, ZTitles());
    if (v.Z_FILE[0] != '\0')
        s.new_file = v.Z_TYPE != kTypeSharedMemory && std::strcmp(v.Z_FILE, kNoDataFile) == 0;
    s.xy.ShowName(page, v.XY_FILE, XYTitles(s));

    if (v.POINT_COUNT > 0 || !ZIsTextOrShared(v.Z_TYPE)) {
        v.POINT_COUNT = static_cast<std::int32_t>(std::min<std::int64_t>(std::llabs(v.POINT_COUNT), INT32_MAX));
        s.last_count = v.POINT_COUNT;
    } else {
        v.POINT_COUNT = -1;
    }
    ShowCount(page, s);
    for (const PositionControl& p : kPositions)
        SetNumber(page, p.id, (v.*p.field)[p.axis]);
    SetNumber(page, ids::kContourBlockSize, v.BLOCK_SIZE);

    ShowTypeList(page, ids::kContourZType, page_tables::YDataTypes(),
                 {kTypeAsciiReal, kTypeAsciiComplex, kTypeSharedMemory}, v.Z_TYPE);
    const int xy_type = std::abs(static_cast<int>(v.XY_TYPE));
    ShowTypeList(page, ids::kContourXYType, page_tables::XDataTypes(), {kTypeAsciiReal, kTypeXSharedMemory}, xy_type);
    Enable(page, {ids::kContourZName}, v.Z_TYPE != kTypeSharedMemory);
    Enable(page, {ids::kContourXYName}, v.XY_TYPE != kTypeXSharedMemory);
    ShowZLabel(page, v);
    ShowXYLabels(page, s, true);
    EnableBlockSize(page, v);
}

// ---- apply -----------------------------------------------------------------------------------------

// The unit of the record size: the z element, or the larger of z's and x/y's when x and y come
// from a binary file.
int BlockUnit(const Values& v)
{
    const int z = page_tables::ElementSize(v.Z_TYPE);
    if (XYIsTextOrShared(v.XY_TYPE))
        return z;
    return std::max(z, page_tables::ElementSize(std::abs(static_cast<int>(v.XY_TYPE))));
}

void ReadFiles(HWND page, FilesPageState& s)
{
    Values& v = s.v;
    s.z.Read(page, v.Z_DIRECTORY, v.Z_FILE);
    s.xy.Read(page, v.XY_DIRECTORY, v.XY_FILE);
    // The first z file named in a new contour turns it on.
    if (s.new_file &&
        ((v.Z_FILE[0] != '\0' && std::strcmp(v.Z_FILE, kNoDataFile) != 0) || v.Z_TYPE == kTypeSharedMemory)) {
        s.new_file = false;
        s.control->CONTOUR.HAS_DATA = 1;
    }
    for (FileField* directory : {&v.Z_DIRECTORY, &v.XY_DIRECTORY})
        record_fields::CopyText(*directory, WithClosingSeparator(*directory).c_str());
}

// A count of at most 20 million points; a text that gives no count of at least 1 keeps the last one.
void ReadCount(HWND page, FilesPageState& s)
{
    const double entered = page_conversions::LeadingNumber(TextOf(page, ids::kContourCount, kNumberText));
    std::int64_t points = 0;
    if (entered > static_cast<double>(kMostPoints))
        points = kMostPoints;
    else if (std::isfinite(entered))
        points = static_cast<std::int64_t>(std::trunc(std::max(entered, 0.0)));
    if (points < 1)
        points = s.last_count;
    s.last_count = static_cast<std::int32_t>(points);
    s.v.POINT_COUNT = s.last_count;
    SetNumber(page, ids::kContourCount, s.last_count);
}

void ReadAll(HWND page, FilesPageState& s)
{
    Values& v = s.v;
    ReadFiles(page, s);
    if (v.POINT_COUNT > 0)
        ReadCount(page, s);
    for (const PositionControl& p : kPositions)
        (v.*p.field)[p.axis] = std::max(EntryInteger(page, p.id), 1);
    v.BLOCK_SIZE = page_tables::RoundBlockSize(EntryInteger(page, ids::kContourBlockSize), BlockUnit(v));
    SetNumber(page, ids::kContourBlockSize, v.BLOCK_SIZE);
}

void Apply(HWND page, FilesPageState& s, MPARAM mp1, MPARAM mp2)
{
    PlotControl& pc = *s.control;
    ReadAll(page, s);
    // A count still automatic keeps the count the last load found: storing "all" again would
    // read the files again for nothing and mark the parameters changed.
    const bool keeps_found_count = s.v.POINT_COUNT < 0 && pc.CONTOUR.record.POINT_COUNT <= 0;
    if (pc.CONTOUR.SetFilesPage(s.v, keeps_found_count ? 0 : 1) != 0) {
        pc.PARAMETERS_CHANGED = 1;
        pc.DATA_CHANGED = 1;
    }
    if (KindOf(pc) != s.kind_seen)
        WinPostMsg(page, ids::kMsgShowPageAgain, 0, 0);
    page_protocol::FinishApply(page, pc, page_protocol::kGraphs, mp1, mp2, kCommandReloadData);
}

// ---- the buttons and lists -------------------------------------------------------------------------

void Browse(HWND page, FilesPageState& s, bool z)
{
    Values& v = s.v;
    const char* data_path = s.control->DEFAULT_PATHS[kPathDataFiles];
    if (z) {
        s.z.Browse(page, s.request, v.Z_DIRECTORY, v.Z_FILE, {ZTitles(), texts::kZBrowse.c_str(), data_path});
        return;
    }
    const char* title = IsRPhiSourceKind(KindOf(*s.control)) ? texts::kRPhiBrowse.c_str() : texts::kXYBrowse.c_str();
    s.xy.Browse(page, s.request, v.XY_DIRECTORY, v.XY_FILE, {XYTitles(s), title, data_path});
}

// The count between a number and all that the file holds (a binary z file always has a number).
void SwitchCount(HWND page, FilesPageState& s)
{
    Values& v = s.v;
    if (v.POINT_COUNT < 0) {
        const Contour& contour = s.control->CONTOUR;
        std::int64_t grid = static_cast<std::int64_t>(contour.GRID_NX) * contour.GRID_NY;
        grid = grid <= 0 ? kCountWithoutGrid : std::min(grid, kMostPoints);
        s.last_count = static_cast<std::int32_t>(grid);
        v.POINT_COUNT = s.last_count;
    } else if (ZIsTextOrShared(v.Z_TYPE)) {
        v.POINT_COUNT = -1;
    }
    ShowCount(page, s);
}

void ChooseZType(HWND page, FilesPageState& s)
{
    Values& v = s.v;
    if (const std::optional<std::int32_t> code = ChosenType(page, ids::kContourZType, page_tables::YDataTypes()))
        v.Z_TYPE = static_cast<std::int16_t>(*code);
    ShowZLabel(page, v);
    EnableBlockSize(page, v);
    if (!ZIsTextOrShared(v.Z_TYPE) && v.POINT_COUNT < 0) {
        v.POINT_COUNT = s.last_count;
        ShowCount(page, s);
    }
    Enable(page, {ids::kContourZName}, v.Z_TYPE != kTypeSharedMemory);
}

void ChooseXYType(HWND page, FilesPageState& s)
{
    Values& v = s.v;
    if (const std::optional<std::int32_t> code = ChosenType(page, ids::kContourXYType, page_tables::XDataTypes()))
        v.XY_TYPE = static_cast<std::int16_t>(*code);
    ShowXYLabels(page, s, false);
    EnableBlockSize(page, v);
    Enable(page, {ids::kContourXYName}, v.XY_TYPE != kTypeXSharedMemory);
}

// The x/y file becomes the z file (its type stays).
void CopyZ(HWND page, FilesPageState& s)
{
    Values& v = s.v;
    s.z.Read(page, v.Z_DIRECTORY, v.Z_FILE);
    if (std::strcmp(v.Z_FILE, kNoDataFile) == 0)
        return;
    record_fields::CopyText(v.XY_FILE, v.Z_FILE);
    record_fields::CopyText(v.XY_DIRECTORY, v.Z_DIRECTORY);
    s.xy.Show(page, v.XY_DIRECTORY, v.XY_FILE, XYTitles(s));
}

// Popup command 189: the absolute data directories become relative to a root folder.
void MakePathsRelative(HWND page, FilesPageState& s)
{
    PlotControl& pc = *s.control;
    const std::optional<std::string> root = AskForRoot(page, pc, texts::kRootTitle.c_str());
    if (!root)
        return;
    Values& v = s.v;
    const char* drive = OnOtherDrive(v.Z_DIRECTORY, *root) ? v.Z_DIRECTORY : v.XY_DIRECTORY;
    if (OnOtherDrive(drive, *root) &&
        QUENDAL_ASK_YES_NO(dialog_texts::kTitleWarning.c_str(), texts::kAskIgnoreDrive.c_str(), page) == 0)
        return;
    for (FileField* directory : {&v.Z_DIRECTORY, &v.XY_DIRECTORY})
        record_fields::CopyText(*directory, RelativeDirectory(*directory, *root).c_str());
    pc.CONTOUR.SetFilesPage(v, 0);
    WinSendMsg(page, ids::kMsgRefreshPage, 0, 0);
    pc.PARAMETERS_CHANGED = 1;
    pc.DATA_CHANGED = 1;
    WinPostMsg(page, WM_COMMAND, MPFROMSHORT(ids::kCmdApplyGraphs), 0);
}

void Command(HWND page, FilesPageState& s, USHORT id)
{
    switch (id) {
    case ids::kCmdContourRelativePaths: MakePathsRelative(page, s); return;
    case ids::kCmdContourZMode: s.z.Switch(page, s.v.Z_DIRECTORY, s.v.Z_FILE, ZTitles()); return;
    case ids::kCmdContourXYMode: s.xy.Switch(page, s.v.XY_DIRECTORY, s.v.XY_FILE, XYTitles(s)); return;
    case ids::kCmdContourZBrowse: Browse(page, s, true); return;
    case ids::kCmdContourXYBrowse: Browse(page, s, false); return;
    case ids::kCmdContourCountSwitch: SwitchCount(page, s); return;
    case ids::kCmdContourCopyZ: CopyZ(page, s); return;
    default: return;
    }
}

void Init(HWND page, FilesPageState& s)
{
    s.request.busy = 0;
    for (const ULONG entry : {ids::kContourZName, ids::kContourXYName})
        WinSendDlgItemMsg(page, entry, EM_SETTEXTLIMIT, MPFROMSHORT(FileEntry::kTextLimit), 0);
    Refresh(page, s, true);
}

void ChooseType(HWND page, FilesPageState& s, USHORT id, USHORT code)
{
    if (code != CBN_ENTER)
        return;
    if (id == ids::kContourZType)
        ChooseZType(page, s);
    else if (id == ids::kContourXYType)
        ChooseXYType(page, s);
}

constexpr page_kit::PageHandlers kHandlers{
    .notebook = page_protocol::kGraphs,
    .keep = page_kit::KeepControlBlock<State>,
    .show = [](HWND page, MPARAM) { Refresh(page, State(), true); },
    .apply = [](HWND page, MPARAM mp1, MPARAM mp2) { Apply(page, State(), mp1, mp2); },
    .control = [](HWND page, USHORT id, USHORT code) { ChooseType(page, State(), id, code); },
    .command = [](HWND page, USHORT id) { Command(page, State(), id); },
    .start = [](HWND page) { Init(page, State()); },
    .show_at_start = false,
    .show_again = [](HWND page) { Refresh(page, State(), false); },
    .popup = page_kit::MenuPopup<ids::kMenuContourFilesPopup>(),
};

} // namespace

MRESULT ContourFilesPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return page_kit::PageProcedure<kHandlers>(page, msg, mp1, mp2);
}
