// The data page of the contour (dialog 1900): factor, offset and display transform of x, y and
// z. A factor written with "°" is a phase angle in degrees by which complex data are turned; it
// is stored as the factor with 10 added to the transform.
#include "platform/pm/dialog.h"
#include "quendal/engine/model/data_type.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/support/message_boxes.h"
#include "quendal/ui/notebooks/contour/contour_pages.h"
#include "quendal/ui/resources/contour_texts.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/common/page_conversions.h"
#include "quendal/ui/notebooks/page_kit.h"
#include "quendal/ui/notebooks/page_protocol.h"
#include "quendal/ui/common/page_tables.h"
#include "quendal/ui/resources/ids.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace {

namespace texts = contour_texts;
using namespace page_controls;
using Values = ContourRecord;

constexpr LONG kNumberText = 20;
constexpr int kAxes = 3;
constexpr int kZ = 2;
// 10 added to a transform: the factor is a phase angle.
constexpr std::int16_t kRotated = 10;

struct DataPageState {
    PlotControl* control = nullptr;
    Values v;
    int kind_seen = kPlotContour;
};

DataPageState& State()
{
    static DataPageState state;
    return state;
}

ULONG FactorId(int axis) { return ids::kContourFirstFactor + static_cast<ULONG>(axis); }
ULONG OffsetId(int axis) { return ids::kContourFirstOffset + static_cast<ULONG>(axis); }
ULONG TransformId(int axis) { return ids::kContourFirstTransform + static_cast<ULONG>(axis); }

int KindOf(const PlotControl& pc) { return pc.Kind(); }

bool ComplexZ(const Values& v) { return page_tables::IsComplexType(v.Z_TYPE); }
// Complex x and y: the binary complex types (the shared memory has real columns only).
bool ComplexXY(const Values& v) { return v.XY_TYPE == kTypeComplex64 || v.XY_TYPE == kTypeComplex128; }
bool ComplexAxis(const Values& v, int axis) { return axis == kZ ? ComplexZ(v) : ComplexXY(v); }

float StoredNumber(double value)
{
    return std::isnan(value) ? 0.0F : static_cast<float>(std::clamp(value, -double{FLT_MAX}, double{FLT_MAX}));
}

void ShowTitles(HWND page, DataPageState& s)
{
    s.kind_seen = KindOf(*s.control);
    const bool cartesian = s.kind_seen == kPlotContour;
    SetText(page, ids::kContourXDataGroup, cartesian ? texts::kXData.c_str() : texts::kRData.c_str());
    SetText(page, ids::kContourYDataGroup, cartesian ? texts::kYData.c_str() : texts::kPhiData.c_str());
}

// The x and y lists hold the two parts of complex data.
constexpr std::int16_t kRealPart = 1;
constexpr std::array<int, 2> kPartPositions = {0, 1}; // "Realteil", "Imaginärteil"

void FillPartLists(HWND page)
{
    for (int axis = 0; axis < kZ; ++axis)
        for (const int position : kPartPositions)
            WinSendDlgItemMsg(page, TransformId(axis), LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)),
                              MPFROMP(page_tables::TransformText(position)));
}

// The text of a complex transform code; a code other than the two parts shows its own text.
void ShowPart(HWND page, ULONG id, std::int32_t code)
{
    LONG selected = LIT_NONE;
    for (const int position : kPartPositions)
        if (page_tables::TransformCode(position, true) == code)
            selected = position;
    WinSendDlgItemMsg(page, id, LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(selected)), TRUE);
    const char* text = page_tables::TransformTextOfCode(code, true);
    SetText(page, id, text != nullptr ? text : "");
}

void Refresh(HWND page, DataPageState& s)
{
    ShowTitles(page, s);
    s.control->CONTOUR.GetDataPage(s.v);
    Values& v = s.v;
    for (int axis = 0; axis < kAxes; ++axis) {
        bool rotated = false;
        if (v.TRANSFORM[axis] >= kRotated) {
            v.TRANSFORM[axis] = static_cast<std::int16_t>(v.TRANSFORM[axis] - kRotated);
            rotated = true;
        }
        const bool complex = ComplexAxis(v, axis);
        if (axis == kZ) {
            page_kit::ShowTransform(page, TransformId(axis), v.TRANSFORM[axis], complex);
        } else {
            ShowPart(page, TransformId(axis), complex ? v.TRANSFORM[axis] : kRealPart);
            Enable(page, {TransformId(axis)}, complex);
        }
        const double factor = v.FACTOR[axis];
        SetText(page, FactorId(axis),
                (rotated ? page_conversions::DegreeText(factor) : page_conversions::NumberText(factor)).c_str());
        SetText(page, OffsetId(axis), page_conversions::NumberText(v.OFFSET[axis]).c_str());
    }
}

// One axis's entries into the page's copy; false after the message about a phase angle for data
// that are not complex (the factor entry then shows 1 and nothing is stored).
bool ReadAxis(HWND page, DataPageState& s, int axis)
{
    Values& v = s.v;
    const page_conversions::Factor factor = page_conversions::FactorOfText(TextOf(page, FactorId(axis), kNumberText));
    v.FACTOR[axis] = StoredNumber(factor.value);
    v.OFFSET[axis] = StoredNumber(page_conversions::LeadingNumber(TextOf(page, OffsetId(axis), kNumberText)));
    const bool complex = ComplexAxis(v, axis);
    if (factor.degrees && !complex) {
        QUENDAL_SHOW_INFO(axis == kZ ? texts::kDegreesNeedComplexZ.c_str() : texts::kDegreesNeedComplexXY.c_str(), 0,
                          page);
        SetText(page, FactorId(axis), "1");
        return false;
    }
    if (axis != kZ && !complex)
        return true; // the transform of real x and y stays
    // A typed text that is no transform keeps the transform.
    if (const std::optional<std::int32_t> code = page_kit::ReadTransform(page, TransformId(axis), complex))
        v.TRANSFORM[axis] = static_cast<std::int16_t>(*code);
    if (factor.degrees)
        v.TRANSFORM[axis] = static_cast<std::int16_t>(v.TRANSFORM[axis] + kRotated);
    return true;
}

void Apply(HWND page, DataPageState& s, MPARAM mp1, MPARAM mp2)
{
    PlotControl& pc = *s.control;
    for (int axis = 0; axis < kAxes; ++axis)
        if (!ReadAxis(page, s, axis))
            return;
    const int scaling = pc.COORDINATE_SYSTEM.record.AXIS_SCALING + (pc.Z_LEGEND.record.Z_LOG != 0 ? 10 : 0);
    if (pc.CONTOUR.SetDataPage(s.v, scaling) != 0) {
        pc.PARAMETERS_CHANGED = 1;
        pc.DATA_CHANGED = 1;
    }
    if (KindOf(pc) != s.kind_seen)
        WinPostMsg(page, ids::kMsgShowPageAgain, 0, 0);
    page_protocol::FinishApply(page, pc, page_protocol::kGraphs, mp1, mp2, kCommandReloadData);
}

void Init(HWND page, DataPageState&) { FillPartLists(page); }

// WM_USER+1 shows only the titles of the plot kind.
void Show(HWND page, DataPageState& s, bool reread)
{
    if (reread)
        Refresh(page, s);
    else
        ShowTitles(page, s);
}

constexpr page_kit::PageHandlers kHandlers{
    .notebook = page_protocol::kGraphs,
    .keep = page_kit::KeepControlBlock<State>,
    .show = [](HWND page, MPARAM) { Show(page, State(), true); },
    .apply = [](HWND page, MPARAM mp1, MPARAM mp2) { Apply(page, State(), mp1, mp2); },
    .control = nullptr,
    .command = nullptr,
    .start = [](HWND page) { Init(page, State()); },
    .show_at_start = false,
    .show_again = [](HWND page) { Show(page, State(), false); },
};

} // namespace

MRESULT ContourDataPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return page_kit::PageProcedure<kHandlers>(page, msg, mp1, mp2);
}
