// The page kit's generic routine: one row's value into its control and back.
#include "quendal/ui/notebooks/page_kit.h"

#include "platform/pm/dialog.h"
#include "platform/pm/menu.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/support/record_fields.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/common/page_conversions.h"
#include "quendal/ui/resources/style_pictures.h"

#include <string>
#include <vector>

namespace page_kit {

namespace {

using namespace page_conversions;

// Size of the buffer ReadNumber gives a number entry, closing zero included, so at most 63
// characters of the typed text take part in the conversion.
constexpr LONG kNumberTextSize = 64;

// Rounds to the nearest whole number, halves away from zero (2.5 gives 3, -2.5 gives -3). NaN and
// the infinities give 0, and the clamp holds large values such as FLT_MAX at 2147483647, because
// casting a double outside the range of LONG is undefined.
LONG Whole(double value)
{
    if (!std::isfinite(value))
        return 0;
    return static_cast<LONG>(std::clamp(std::round(value), -2147483648.0, 2147483647.0));
}

std::string EntryText(const RowSpec& spec, double value)
{
    switch (spec.scale) {
    case Scale::Limit: return LimitText(static_cast<float>(value));
    case Scale::Integer:
    case Scale::Ordinal: return std::to_string(Whole(value));
    case Scale::Degrees: return DegreeText(value);
    case Scale::MajorTicks: return MajorTicksText(static_cast<float>(value));
    case Scale::MinorTicks: return std::to_string(MinorTicksCount(Whole(value)));
    default: return NumberText(value);
    }
}

// The counterpart of EntryText. Whole-number scales cut the fraction rather than round it: "3.9"
// gives 3. Ordinal then lifts the result to at least 1, so "0.5" gives 1. `current`, the field's
// value before the read, matters only to MinorTicks, whose entry does not show the tick side.
double ValueOfEntry(const RowSpec& spec, const std::string& text, double current)
{
    switch (spec.scale) {
    case Scale::Limit: return LimitOfText(text);
    case Scale::Integer: return std::trunc(LeadingNumber(text));
    case Scale::Ordinal: return std::max(std::trunc(LeadingNumber(text)), 1.0);
    case Scale::Degrees: return FactorOfText(text).value;
    case Scale::MajorTicks: return MajorTicksOfEntry(LeadingNumber(text));
    case Scale::MinorTicks: return MinorTicksOfEntry(LeadingNumber(text), TicksInside(Whole(current)));
    default: return LeadingNumber(text);
    }
}

// Gives the value in the units the spin button displays. The row's limits are in these same units,
// which is why HeldRange and ShowNumber convert with this routine before they compare.
LONG SpinValueOf(const RowSpec& spec, double value)
{
    switch (spec.scale) {
    case Scale::Percent: return PercentOf(static_cast<float>(value));
    case Scale::Points: return PointsOf(static_cast<float>(value));
    case Scale::Ceiling: return CeilingOf(value);
    case Scale::CeilingPercent: return CeilingPercentOf(static_cast<float>(value));
    case Scale::MinorTicks: return MinorTicksCount(Whole(value));
    default: return Whole(value);
    }
}

// Not an exact inverse of SpinValueOf: the ceiling scales return the number on display. Under
// Ceiling a stored 10.2 is shown as 11 and read back as 11.
double ValueOfSpin(const RowSpec& spec, LONG shown, double current)
{
    switch (spec.scale) {
    case Scale::Percent:
    case Scale::CeilingPercent: return FactorOfPercent(shown);
    case Scale::Points: return SizeOfPoints(shown);
    case Scale::MinorTicks: return MinorTicksOfEntry(shown, TicksInside(Whole(current)));
    default: return shown;
    }
}

ULONG PictureOf(const RowSpec& spec, double value)
{
    const int stored = Whole(value);
    switch (spec.scale) {
    case Scale::LineStyle: return style_pictures::LinePicture(stored);
    case Scale::FillPattern: return style_pictures::PatternPicture(stored);
    default: return style_pictures::SymbolPicture(stored);
    }
}

std::string ItemText(HWND list, LONG index)
{
    char text[256] = {};
    WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(static_cast<USHORT>(index), sizeof text), MPFROMP(text));
    return text;
}

// Puts the entries into the list unless it holds them already (a refill would lose a typed text).
void FillList(HWND list, page_tables::CodeList codes)
{
    const auto count = static_cast<LONG>(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0));
    // The counts are compared first, then the texts in order up to the first difference, so the
    // same entries in another order also cause a refill.
    bool same = count == static_cast<LONG>(codes.size());
    for (LONG k = 0; same && k < count; ++k)
        same = ItemText(list, k) == codes[static_cast<std::size_t>(k)].text;
    if (same)
        return;
    WinSendMsg(list, LM_DELETEALL, 0, 0);
    // Appending at the end keeps each list index equal to the position in `codes`; ShowList and
    // ReadList both convert between the two on that assumption.
    for (const page_tables::CodeEntry& entry : codes)
        WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(entry.text));
}

void ShowList(HWND list, const RowSpec& spec, double value, const void* values)
{
    const page_tables::CodeList codes = spec.codes ? spec.codes(values) : page_tables::CodeList{};
    FillList(list, codes);
    const std::optional<int> position = page_tables::PositionOfCode(codes, Whole(value));
    WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(position.value_or(LIT_NONE))), TRUE);
    // A code without an entry selects nothing. The text is cleared as well, because ReadList looks
    // at the text first and could take one left from an earlier value for the user's choice.
    if (!position)
        WinSetWindowText(list, "");
}

std::optional<double> ReadList(HWND list, const RowSpec& spec, const void* values)
{
    const page_tables::CodeList codes = spec.codes ? spec.codes(values) : page_tables::CodeList{};
    // A typed text counts when it is one of the entries; otherwise the chosen entry.
    const std::string typed = WinQueryWindowString(list);
    if (const std::optional<std::int32_t> code = page_tables::CodeOfText(codes, typed))
        return *code;
    // The reply carries the index in 16 bits, with LIT_NONE as 65535. The cast to SHORT turns that
    // into -1, so that the range test below rejects it.
    const LONG selection = static_cast<SHORT>(LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, 0, 0)));
    if (selection >= 0 && static_cast<std::size_t>(selection) < codes.size())
        return codes[static_cast<std::size_t>(selection)].code;
    // With neither a matching text nor a valid selection there is no value, and ReadRows then
    // leaves the field as it was.
    return std::nullopt;
}

} // namespace

namespace detail {

void CopyText(char* field, std::size_t size, const char* text) { record_fields::CopyText(field, size, text); }

} // namespace detail

// For a spin button the limits in `spec` must be final and `low` must not exceed `high`, as
// std::clamp requires. ShowRows passes a copy of the row's spec with the range from HeldRange
// already filled in.
void ShowNumber(HWND page, const RowSpec& spec, double value, const void* values)
{
    const HWND control = WinWindowFromID(page, spec.id);
    switch (spec.control) {
    case Control::Entry: WinSetWindowText(control, EntryText(spec, value).c_str()); return;
    case Control::CheckBox: {
        // A stored 2 is checked under Integer but not under One. ReadNumber gives back only 1 or 0
        // in either case.
        const bool checked = spec.scale == Scale::One ? value == 1 : value != 0;
        WinSendMsg(control, BM_SETCHECK, MPFROMSHORT(checked ? 1 : 0), 0);
        return;
    }
    case Control::RadioGroup: {
        // Here `low` is the first button's value and `high` the number of buttons. With low 1 and
        // high 3, a value of 2 makes `chosen` 1 and checks the button `id + 1`; a value of 7
        // matches none and leaves the whole group unchecked.
        const LONG chosen = Whole(value) - spec.low;
        for (LONG k = 0; k < spec.high; ++k)
            WinSendDlgItemMsg(page, spec.id + static_cast<ULONG>(k), BM_SETCHECK, MPFROMSHORT(k == chosen ? 1 : 0), 0);
        return;
    }
    case Control::Radio: WinSendMsg(control, BM_SETCHECK, MPFROMSHORT(Whole(value) == spec.low ? 1 : 0), 0); return;
    case Control::Spin:
        // The limits go in before the value, so that the control judges the new value by this
        // row's range and not by an earlier one.
        WinSendMsg(control, SPBM_SETLIMITS, MPFROMLONG(spec.high), MPFROMLONG(spec.low));
        WinSendMsg(control, SPBM_SETCURRENTVALUE, MPFROMLONG(std::clamp(SpinValueOf(spec, value), spec.low, spec.high)),
                   0);
        return;
    case Control::List: ShowList(control, spec, value, values); return;
    case Control::Swatch: page_controls::ShowColour(page, spec.id, Whole(value)); return;
    case Control::Picture:
        WinSendMsg(control, SM_SETHANDLE, WinLoadPointer(HWND_DESKTOP, 0, PictureOf(spec, value)), 0);
        return;
    }
}

// Widens the range in displayed units. With limits 1 to 10 and a stored 14 under Integer, a
// holding row gets 1 to 14, so the clamp in ShowNumber leaves 14 alone; a clamping row keeps 1 to
// 10 and shows 10.
SpinRange HeldRange(const RowSpec& spec, SpinRange range, double value)
{
    if (spec.limits == Limits::Hold) {
        const LONG shown = SpinValueOf(spec, value);
        range.low = std::min(range.low, shown);
        range.high = std::max(range.high, shown);
        range.high = std::max(range.high, range.low);
    }
    return range;
}

void EnableControl(HWND page, ULONG id, bool enabled) { WinEnableControl(page, id, enabled ? TRUE : FALSE); }

void ShowText(HWND page, const RowSpec& spec, const char* text, LONG text_size)
{
    const HWND control = WinWindowFromID(page, spec.id);
    // One byte of the field is kept for the closing zero. For a field of 20 bytes, a row limit of
    // 0 or 40 gives 19 characters and a limit of 8 gives 8. ReadText works out the same limit.
    const LONG limit = spec.low > 0 ? std::min(spec.low, text_size - 1) : text_size - 1;
    WinSendMsg(control, EM_SETTEXTLIMIT, MPFROMSHORT(static_cast<USHORT>(limit)), 0);
    WinSetWindowText(control, text);
}

std::optional<double> ReadNumber(HWND page, const RowSpec& spec, double current, const void* values)
{
    const HWND control = WinWindowFromID(page, spec.id);
    // Without this test a check box missing from the page would read as unchecked, and ReadRows
    // would store 0 over the field.
    if (control == 0)
        return std::nullopt;
    switch (spec.control) {
    case Control::Entry: {
        char text[kNumberTextSize] = {};
        WinQueryWindowText(control, sizeof text, text);
        return ValueOfEntry(spec, text, current);
    }
    case Control::CheckBox: return WinSendMsg(control, BM_QUERYCHECK, 0, 0) != 0 ? 1.0 : 0.0;
    case Control::RadioGroup:
        for (LONG k = 0; k < spec.high; ++k)
            if (WinSendDlgItemMsg(page, spec.id + static_cast<ULONG>(k), BM_QUERYCHECK, 0, 0) != 0)
                return static_cast<double>(spec.low + k);
        return std::nullopt;
    case Control::Radio:
        if (WinSendMsg(control, BM_QUERYCHECK, 0, 0) != 0)
            return static_cast<double>(spec.low);
        // Several rows may bind one field, each with its own value. An unchecked button must yield
        // nothing, or it would overwrite what the checked one stored.
        return std::nullopt;
    case Control::Spin: {
        LONG shown = 0;
        // The text length of 0 in the second parameter makes the spin button write a LONG to
        // `shown` instead of a string.
        WinSendMsg(control, SPBM_QUERYVALUE, MPFROMP(&shown), MPFROM2SHORT(0, SPBQ_ALWAYSUPDATE));
        return ValueOfSpin(spec, shown, current);
    }
    case Control::List: return ReadList(control, spec, values);
    case Control::Swatch:
    case Control::Picture: return std::nullopt;
    }
    return std::nullopt;
}

std::string ReadText(HWND page, const RowSpec& spec, LONG text_size)
{
    const LONG limit = spec.low > 0 ? std::min(spec.low, text_size - 1) : text_size - 1;
    std::vector<char> text(static_cast<std::size_t>(limit) + 1, '\0');
    WinQueryDlgItemText(page, spec.id, limit + 1, text.data());
    return text.data();
}

void ShowTransform(HWND page, ULONG id, std::int32_t code, bool complex)
{
    const HWND list = WinWindowFromID(page, id);
    const page_tables::CodeList codes = page_tables::TransformList(complex);
    FillList(list, codes);
    // The code is turned into its text first and the text into the list's own code, because for
    // real data several stored codes share one text. Searching the list for the stored code
    // directly would miss those it does not offer.
    const char* text = page_tables::TransformTextOfCode(code, complex);
    const std::optional<std::int32_t> shown = text != nullptr ? page_tables::CodeOfText(codes, text) : std::nullopt;
    const std::optional<int> position = shown ? page_tables::PositionOfCode(codes, *shown) : std::nullopt;
    WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(position.value_or(LIT_NONE))), TRUE);
    // Set after the selection, so that the entry shows the code's text even where no list entry
    // was selected.
    WinSetWindowText(list, text != nullptr ? text : "");
}

// The text must match exactly. The position found is turned into a code for the given kind of
// data, so one text can yield different codes for real and complex data.
std::optional<std::int32_t> ReadTransform(HWND page, ULONG id, bool complex)
{
    const std::string typed = WinQueryWindowString(WinWindowFromID(page, id));
    for (int position = 0; position < page_tables::kTransformPositions; ++position)
        if (typed == page_tables::TransformText(position))
            return page_tables::TransformCode(position, complex);
    return std::nullopt;
}

// `ready` belongs to the caller and must outlive the call; PageProcedure keeps one for each set of
// handlers. Each WM_INITDLG sets it anew from `keep`, so a page whose `keep` refuses falls idle
// even if it was ready before.
MRESULT DispatchPage(const PageHandlers& handlers, bool& ready, HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (handlers.popup.open != nullptr && (ready || !handlers.popup.needs_control_block) &&
        page_controls::AsksForPopup(msg, mp1, mp2)) {
        handlers.popup.open(page);
        return 0;
    }
    switch (msg) {
    case WM_INITDLG:
        // The pointer stored here is the one the DID_CANCEL branch reads back to close the
        // notebook.
        WinSetWindowPtr(page, QWL_USER, PVOIDFROMMP<void>(mp2));
        // `ready` is set before `start` and `show` run, so notifications that controls send while
        // they are being filled can already reach `handlers.control`.
        ready = handlers.keep(mp2);
        if (ready && handlers.start != nullptr)
            handlers.start(page);
        if (ready && handlers.show_at_start)
            handlers.show(page, 0);
        return 0;
    case ids::kMsgRefreshPage:
        if (ready)
            handlers.show(page, mp1);
        return 0;
    case ids::kMsgShowPageAgain:
        // This test comes before the one on `ready`: a page without the handler passes the message
        // on whether or not it has been initialised.
        if (handlers.show_again == nullptr)
            return WinDefDlgProc(page, msg, mp1, mp2);
        if (ready)
            handlers.show_again(page);
        return 0;
    case WM_CONTROL:
        if (ready && handlers.control != nullptr)
            handlers.control(page, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        return 0;
    case WM_COMMAND: {
        if (!ready)
            return 0;
        const USHORT id = SHORT1FROMMP(mp1);
        // The order decides who gets a command: Apply and OK first, then Esc, then the popup's own
        // commands, then the page's. A popup without `owns`, such as one from MenuPopup, has its
        // commands handled by `handlers.command`.
        if (page_protocol::IsApplyOrOk(handlers.notebook, mp1)) {
            if (handlers.apply != nullptr)
                handlers.apply(page, mp1, mp2);
        } else if (id == DID_CANCEL) {
            page_protocol::CloseNotebook(*static_cast<PlotControl*>(WinQueryWindowPtr(page, QWL_USER)),
                                         handlers.notebook);
        } else if (handlers.popup.owns != nullptr && handlers.popup.owns(id)) {
            handlers.popup.command(page, id);
        } else if (handlers.command != nullptr) {
            handlers.command(page, id);
        }
        return 0;
    }
    default: return WinDefDlgProc(page, msg, mp1, mp2);
    }
}

// Only ever sets the mark. A result of 0 leaves it alone, so a change noted earlier is not lost
// when a later store finds nothing new.
void NoteChange(PlotControl& control, int setter_result)
{
    if (setter_result != 0)
        control.PARAMETERS_CHANGED = 1;
}

} // namespace page_kit
