// The page kit: a notebook page described as a table that binds its controls to the fields of its
// object's file record, of which the page holds a copy. One generic routine fills the controls from
// the copy (the refresh), reads them back and stores the page's fields through the object's setter,
// which compares them with the stored ones; a page procedure holds only what its table cannot say
// (questions, enabling rules, popups).
//
// A page, as the next notebook pages are written:
//
//     constexpr page_kit::Row<CoordinateSystemRecord> kDisplayRows[] = {
//         page_kit::Spin<&CoordinateSystemRecord::AXIS_RATIO>(ids::kDisplayAxisRatio, 20, 180, page_kit::Scale::Percent),
//         page_kit::Radios<&CoordinateSystemRecord::GRID>(ids::kDisplayFirstGrid, 5), // GRID = checked - first id
//         page_kit::Radios<&CoordinateSystemRecord::ZERO_LINES>(ids::kDisplayFirstZeroLines, 4),
//         page_kit::Swatch<&CoordinateSystemRecord::FOREGROUND_COLOUR>(ids::kDisplayForegroundSwatch),
//         page_kit::Swatch<&CoordinateSystemRecord::BACKGROUND_COLOUR>(ids::kDisplayBackgroundSwatch),
//     };
//     constexpr page_kit::PageTable<CoordinateSystemRecord> kDisplayPage{
//         kDisplayRows,
//         [](PlotControl& pc, CoordinateSystemRecord& v) { pc.COORDINATE_SYSTEM.GetPage<DisplayPageFields>(v); },
//         [](PlotControl& pc, const CoordinateSystemRecord& v) {
//             return pc.COORDINATE_SYSTEM.SetPage<DisplayPageFields>(v);
//         },
//     };
//
//     struct DisplayPage {                                        // the page's own state
//         page_kit::PageRecord<CoordinateSystemRecord> record{kDisplayPage};
//         StyleRequest colour;
//     };
//     DisplayPage& State() { static DisplayPage page; return page; }
//
//     void Apply(HWND page, MPARAM mp1, MPARAM mp2)                 // the page's own rules...
//     {
//         if (page_protocol::SourceOf(mp2) == page_protocol::ApplyFrom::PageLeft)
//             CloseStyleDialog(State().colour);
//         State().record.Store(page);
//         page_protocol::FinishApply(page, State().record.Control(), page_protocol::kCoordinates, mp1, mp2,
//                                    kCommandRedraw);
//     }
//     void OpenColour(HWND page, USHORT id) { ... OpenStyleDialog(...) ... }
//
//     constexpr page_kit::PageHandlers kHandlers{                   // ...and the frame's messages
//         .notebook = page_protocol::kCoordinates,
//         .keep = [](MPARAM init) { State().record.Keep(init); return State().record.HasControl(); },
//         .show = [](HWND page, MPARAM) { State().record.Refresh(page); },
//         .apply = Apply,
//         .control = nullptr,
//         .command = OpenColour,
//     };
//
//     MRESULT CoordinateDisplayPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
//     {
//         return page_kit::PageProcedure<kHandlers>(page, msg, mp1, mp2);
//     }
//
// Rows name a field by its record member (`&Record::FIELD`); which fields the page stores is said
// once, by the object's list of them (`DisplayPageFields`, a record_fields::Members). Lookups from record values are bounded (a colour,
// a list code, a radio value or a style outside its table shows nothing or the nearest entry).
#pragma once

#include "platform/pm/pm.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/notebooks/page_protocol.h"
#include "quendal/ui/common/page_tables.h"
#include "quendal/ui/resources/ids.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <type_traits>

struct PlotControl;

namespace page_kit {

enum class Control : std::uint8_t {
    Entry,      // entry field: a text or a number
    CheckBox,   // checked while the field is not 0; stores 1 or 0
    RadioGroup, // radio buttons id .. id + count - 1 for the values first .. first + count - 1
    Spin,       // spin button with limits
    List,       // list or combo box of a code list
    Swatch,     // colour rectangle: the program colour's screen colour
    Picture,    // static icon: the style picture of a symbol, line style or fill pattern
};

// How a field's value becomes what the control shows, and back.
enum class Scale : std::uint8_t {
    Text,        // text field, at most its size - 1 characters
    Number,      // "%g"; text that is no number stores 0
    Limit,       // "%g", the automatic limit FLT_MAX as an empty entry
    Integer,     // "%d" entries, plain spin values
    Ceiling,     // spin of a number shown as its ceiling (an angle of 10.2 shows 11), storing the value
    Ordinal,     // "%d" entries of a number counted from 1: an entry below 1 stores 1
    Percent,     // spin in percent of a factor
    Points,      // spin in points of 1/18
    Degrees,     // "%g" and "°"; the number before it is stored
    MajorTicks,  // stored intervals, shown as ticks between the axis ends
    MinorTicks,  // |stored| - 1, the sign (tick side) kept
    Symbol,      // picture of SYMBOL mod 100
    LineStyle,   // picture of LINE_STYLE mod 10
    FillPattern, // picture of a bar chart's pattern
};

// What a row says besides its field; the same for every record type.
struct RowSpec {
    ULONG id = 0;
    Control control = Control::Entry;
    Scale scale = Scale::Number;
    LONG low = 0;  // spin: lower limit; radio group: the first value; entry: text limit (0: the field's)
    LONG high = 0; // spin: upper limit; radio group: the number of buttons
    page_tables::CodeList (*codes)(const void* values) = nullptr; // list: its entries for these values
};

// A field reached as a number or as a text, whatever its type.
template <typename Values>
struct FieldAccess {
    double (*number)(const Values&) = nullptr;
    void (*set_number)(Values&, double) = nullptr;
    const char* (*text)(const Values&) = nullptr;
    void (*set_text)(Values&, const char*) = nullptr;
    LONG text_size = 0;
};

template <typename Values>
struct Row {
    RowSpec spec;
    FieldAccess<Values> field;
};

// The generic routine over one row: fill the control, read it into the field. Not templated on
// the record, so the rules exist once.
void ShowNumber(HWND page, const RowSpec& spec, double value, const void* values);
void ShowText(HWND page, const RowSpec& spec, const char* text, LONG text_size);
// The control's value for a number field, or nothing when the control holds no choice.
std::optional<double> ReadNumber(HWND page, const RowSpec& spec, double current, const void* values);
std::string ReadText(HWND page, const RowSpec& spec, LONG text_size);

template <typename Values>
void ShowRows(HWND page, std::span<const Row<Values>> rows, const Values& values)
{
    for (const Row<Values>& row : rows) {
        if (row.field.text)
            ShowText(page, row.spec, row.field.text(values), row.field.text_size);
        else
            ShowNumber(page, row.spec, row.field.number(values), &values);
    }
}

template <typename Values>
void ReadRows(HWND page, std::span<const Row<Values>> rows, Values& values)
{
    for (const Row<Values>& row : rows) {
        if (row.spec.control == Control::Swatch || row.spec.control == Control::Picture)
            continue; // set through the style dialogs, straight into the record
        if (row.field.text)
            row.field.set_text(values, ReadText(page, row.spec, row.field.text_size).c_str());
        else if (const std::optional<double> value = ReadNumber(page, row.spec, row.field.number(values), &values))
            row.field.set_number(values, *value);
    }
}

// The transform box of the data pages: a combo box that offers the transforms of complex or of
// real data and whose entry shows the text of the stored code (real data show "Realteil" for the
// codes only complex data have).
void ShowTransform(HWND page, ULONG id, std::int32_t code, bool complex);
// The code of the entry's text when it is one of the nine transform texts (for real data the code
// real data draw it with), else nothing: the caller keeps its transform.
std::optional<std::int32_t> ReadTransform(HWND page, ULONG id, bool complex);

// ---- building rows ------------------------------------------------------------------------------

namespace detail {

template <typename T>
struct MemberOf;
template <typename C, typename M>
struct MemberOf<M C::*> {
    using Class = C;
    using Type = M;
};

template <auto Member>
using ClassOf = typename MemberOf<decltype(Member)>::Class;
template <auto Member>
using TypeOf = typename MemberOf<decltype(Member)>::Type;

void CopyText(char* field, std::size_t size, const char* text);

template <auto Member>
constexpr FieldAccess<ClassOf<Member>> AccessOf()
{
    using C = ClassOf<Member>;
    using T = TypeOf<Member>;
    FieldAccess<C> access;
    if constexpr (std::is_array_v<T>) {
        access.text = [](const C& v) -> const char* { return v.*Member; };
        access.set_text = [](C& v, const char* text) { CopyText(v.*Member, sizeof(v.*Member), text); };
        access.text_size = static_cast<LONG>(std::extent_v<T>);
    } else {
        access.number = [](const C& v) { return static_cast<double>(v.*Member); };
        access.set_number = [](C& v, double x) {
            if constexpr (std::is_floating_point_v<T>) {
                v.*Member = std::isnan(x) ? T{} : static_cast<T>(std::clamp(x, -double{FLT_MAX}, double{FLT_MAX}));
            } else {
                const double low = static_cast<double>(std::numeric_limits<T>::min());
                const double high = static_cast<double>(std::numeric_limits<T>::max());
                v.*Member = std::isnan(x) ? T{} : static_cast<T>(std::clamp(std::round(x), low, high));
            }
        };
    }
    return access;
}

template <auto Member>
constexpr Row<ClassOf<Member>> MakeRow(RowSpec spec)
{
    return Row<ClassOf<Member>>{spec, AccessOf<Member>()};
}

} // namespace detail

// An entry field: a text field, or a number with its scale.
template <auto Member>
constexpr Row<detail::ClassOf<Member>> Entry(ULONG id, Scale scale = Scale::Number, LONG text_limit = 0)
{
    if constexpr (std::is_array_v<detail::TypeOf<Member>>)
        scale = Scale::Text;
    return detail::MakeRow<Member>(RowSpec{id, Control::Entry, scale, text_limit, 0, nullptr});
}

template <auto Member>
constexpr Row<detail::ClassOf<Member>> CheckBox(ULONG id)
{
    return detail::MakeRow<Member>(RowSpec{id, Control::CheckBox, Scale::Integer, 0, 0, nullptr});
}

// Radio buttons first_id .. first_id + count - 1 stand for the values first_value ...
template <auto Member>
constexpr Row<detail::ClassOf<Member>> Radios(ULONG first_id, LONG count, LONG first_value = 0)
{
    return detail::MakeRow<Member>(RowSpec{first_id, Control::RadioGroup, Scale::Integer, first_value, count, nullptr});
}

template <auto Member>
constexpr Row<detail::ClassOf<Member>> Spin(ULONG id, LONG low, LONG high, Scale scale = Scale::Integer)
{
    return detail::MakeRow<Member>(RowSpec{id, Control::Spin, scale, low, high, nullptr});
}

// A list or combo box of code-list entries: `Codes` is `CodeList ()` for fixed entries, or
// `CodeList (const Values&)` for entries that depend on the record (the transform list of real and
// complex data).
template <auto Member, auto Codes>
constexpr Row<detail::ClassOf<Member>> List(ULONG id)
{
    using C = detail::ClassOf<Member>;
    RowSpec spec{id, Control::List, Scale::Integer, 0, 0, nullptr};
    if constexpr (std::is_invocable_v<decltype(Codes)>)
        spec.codes = [](const void*) { return Codes(); };
    else
        spec.codes = [](const void* values) { return Codes(*static_cast<const C*>(values)); };
    return detail::MakeRow<Member>(spec);
}

// The font list of a font-code field; a code the six names do not offer is shown and kept.
template <auto Member>
constexpr Row<detail::ClassOf<Member>> Fonts(ULONG id)
{
    using C = detail::ClassOf<Member>;
    RowSpec spec{id, Control::List, Scale::Integer, 0, 0, nullptr};
    spec.codes = [](const void* values) {
        return page_tables::FontListShowing(static_cast<const C*>(values)->*Member);
    };
    return detail::MakeRow<Member>(spec);
}

template <auto Member>
constexpr Row<detail::ClassOf<Member>> Swatch(ULONG id)
{
    return detail::MakeRow<Member>(RowSpec{id, Control::Swatch, Scale::Integer, 0, 0, nullptr});
}

template <auto Member>
constexpr Row<detail::ClassOf<Member>> Picture(ULONG id, Scale style)
{
    return detail::MakeRow<Member>(RowSpec{id, Control::Picture, style, 0, 0, nullptr});
}

// ---- a whole page -------------------------------------------------------------------------------

// The page's rows and its object's getter and setter (the setter compares with the stored record
// and answers non-zero for a change).
template <typename Values>
struct PageTable {
    std::span<const Row<Values>> rows;
    void (*load)(PlotControl& control, Values& values);
    int (*store)(PlotControl& control, const Values& values);
};

// Marks the parameters changed after a setter reported a change.
void NoteChange(PlotControl& control, int setter_result);

// The state of one page procedure: the control block from WM_INITDLG and the page's copy of its
// object's values, kept for the program run.
template <typename Values>
class PageRecord {
public:
    explicit PageRecord(const PageTable<Values>& table) : table_(table) { }

    void Keep(MPARAM init_parameter) { control_ = PVOIDFROMMP<PlotControl>(init_parameter); }
    PlotControl& Control() const { return *control_; }
    bool HasControl() const { return control_ != nullptr; }
    Values& values() { return values_; }

    // Loads the page's copy from its object and fills the controls.
    void Refresh(HWND page)
    {
        if (!control_)
            return;
        table_.load(*control_, values_);
        Show(page);
    }
    // Fills the controls from the page's copy as it is.
    void Show(HWND page) const { ShowRows<Values>(page, table_.rows, values_); }
    // Reads the controls into the copy without storing it.
    void Read(HWND page) { ReadRows<Values>(page, table_.rows, values_); }
    // Reads the controls and stores the copy; the setter's result, a change also marked in the
    // control block.
    int Store(HWND page)
    {
        if (!control_)
            return 0;
        Read(page);
        const int result = table_.store(*control_, values_);
        NoteChange(*control_, result);
        return result;
    }

private:
    const PageTable<Values>& table_;
    PlotControl* control_ = nullptr;
    Values values_{};
};

// ---- a page procedure -----------------------------------------------------------------------------

// A page's popup menu: a click of the right mouse button or Shift+F10 opens it, whether or not the
// page has its control block yet (unless `needs_control_block`); the commands it `owns` go to
// `command` instead of the page's.
struct PagePopup {
    void (*open)(HWND page) = nullptr; // nullptr: the page has no popup
    bool (*owns)(USHORT command) = nullptr;
    void (*command)(HWND page, USHORT command) = nullptr;
    bool needs_control_block = false; // true: without its control block the page passes the request on
};

// What a page does on the messages every page gets; the dispatch below is the rest of its
// procedure. Until `keep` has taken a control block from WM_INITDLG the page stays idle.
struct PageHandlers {
    int notebook;                                       // whose Apply and OK the page answers
    bool (*keep)(MPARAM init_parameter);                // WM_INITDLG: the page's state starts afresh
    void (*show)(HWND page, MPARAM mp1);                // WM_INITDLG (mp1 0) and the refresh
    void (*apply)(HWND page, MPARAM mp1, MPARAM mp2);   // the notebook's Apply and OK, or nullptr
    void (*control)(HWND page, USHORT id, USHORT code); // WM_CONTROL, or nullptr
    void (*command)(HWND page, USHORT id);              // the page's other buttons, or nullptr
    void (*start)(HWND page) = nullptr;                 // WM_INITDLG, once kept, before the page is shown
    bool show_at_start = true;                          // false: the page waits for its first refresh
    void (*show_again)(HWND page) = nullptr;            // WM_USER+1, or nullptr for the default procedure
    PagePopup popup{};
};

// Every WM_COMMAND is consumed: the default procedure would dismiss the page; Esc (DID_CANCEL)
// closes the page's notebook. Other messages go on to the default procedure.
MRESULT DispatchPage(const PageHandlers& handlers, bool& ready, HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);

// The procedure of a page over its handlers.
template <const PageHandlers& Handlers>
MRESULT PageProcedure(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    static bool ready = false;
    return DispatchPage(Handlers, ready, page, msg, mp1, mp2);
}

// ---- services for the handlers --------------------------------------------------------------------

// `keep` for a page whose state, reached through `State()`, holds `PlotControl* control`.
template <auto State>
bool KeepControlBlock(MPARAM init_parameter)
{
    State().control = PVOIDFROMMP<PlotControl>(init_parameter);
    return State().control != nullptr;
}

// `show` and `show_again` over one routine of the page: `reread` is true for the refresh.
template <void (*Show)(HWND page, bool reread)>
void ShowReread(HWND page, MPARAM)
{
    Show(page, true);
}
template <void (*Show)(HWND page, bool reread)>
void ShowAgain(HWND page)
{
    Show(page, false);
}

// The popup of a page that shows menu `Menu` of the resources; its commands are the page's own.
template <ULONG Menu>
constexpr PagePopup MenuPopup()
{
    return PagePopup{[](HWND page) { page_controls::ShowPopupMenu(page, Menu); }};
}

// The same popup for a page that opens it only once it has its control block.
template <ULONG Menu>
constexpr PagePopup MenuPopupOnceKept()
{
    PagePopup popup = MenuPopup<Menu>();
    popup.needs_control_block = true;
    return popup;
}

} // namespace page_kit
