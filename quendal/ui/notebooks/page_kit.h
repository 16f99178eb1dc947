// The page kit: a notebook page described once, as rows. A row is one control of the page: its
// item of the page's dialog template (kind, id, text, rectangle) and, when it binds a field of the
// object's file record (`&Record::FIELD`), how the field is shown and read back (its scale and
// limits), when the control is enabled and read, and whether a change needs the data read again.
// From the rows come the page's template (TemplateOf), the refresh (ShowRows), the read (ReadRows),
// the enabling pass (EnableRows) and the redraw a change asks for (AsksForReload); the object's
// setter compares and stores the fields its page owns, and the compile-time checks below tie the
// rows to that list. A page procedure holds only what its rows cannot say: questions, popups and
// the values it works out.
//
// A page, as coordinate/display_page.cpp writes it:
//
//     using kit = page_kit::Rows<CoordinateSystemRecord>;
//     constexpr page_kit::Row<CoordinateSystemRecord> kRows[] = {
//         kit::Label(texts::kAxisRatio, {8, 152, 112, 10}, ids::kStaticLabel),
//         kit::Spin<&CoordinateSystemRecord::AXIS_RATIO>(ids::kDisplayAxisRatio, {122, 151, 40, 13}, 20, 180,
//                                                        Scale::Percent)
//             .Group()
//             .EnabledWhen(RatioOffered)
//             .ReadWhen(RatioOffered),
//         kit::Button(ids::kCmdDisplayForeground, texts::kForeground, {8, 128, 84, 14}).Group(),
//         kit::Swatch<&CoordinateSystemRecord::FOREGROUND_COLOUR>(ids::kDisplayForegroundSwatch, {98, 130, 24, 10}),
//         kit::Radio<&CoordinateSystemRecord::GRID>(ids::kDisplayFirstGrid, 0, texts::kNoGrid, {10, 82, 80, 10}),
//         ...
//         kit::Apply(ids::kCmdApplyCoordinates, {6, 4, 56, 14}),
//         kit::Ok(ids::kCmdOkCoordinates, {68, 4, 56, 14}),
//     };
//     static_assert(page_kit::IdsAreUnique<CoordinateSystemRecord>(kRows));
//     static_assert(page_kit::BindsOnly<DisplayPageFields, CoordinateSystemRecord>(kRows));
//     constexpr page_kit::PageTable<CoordinateSystemRecord> kTable{
//         kRows,
//         [](PlotControl& pc, CoordinateSystemRecord& v) { pc.COORDINATE_SYSTEM.GetPage<DisplayPageFields>(v); },
//         [](PlotControl& pc, const CoordinateSystemRecord& v) {
//             return pc.COORDINATE_SYSTEM.SetPage<DisplayPageFields>(v);
//         },
//     };
//     pm::DialogTemplate CoordinateDisplayPageTemplate() { return page_kit::TemplateOf<...>(kRows, 180, 176); }
//
// then a PageRecord over the table keeps the page's copy, and PageHandlers with PageProcedure are
// the page's procedure. Rows that bind no field are labels, groups, buttons, or `Own...` controls
// the page's code fills. Lookups from record values are bounded (a colour, a list code, a radio
// value or a style outside its table shows nothing or the nearest entry).
#pragma once

#include "platform/pm/pm.h"
#include "quendal/engine/support/record_fields.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/notebooks/page_items.h"
#include "quendal/ui/notebooks/page_protocol.h"
#include "quendal/ui/common/page_tables.h"
#include "quendal/ui/resources/ids.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

struct PlotControl;

namespace page_kit {

enum class Control : std::uint8_t {
    Entry,      // entry field: a text or a number
    CheckBox,   // checked while the field is not 0; stores 1 or 0
    RadioGroup, // radio buttons id .. id + count - 1 for the values first .. first + count - 1
    Radio,      // one radio button, checked while the field holds its value, which it stores when checked
    Spin,       // spin button with limits
    List,       // list or combo box of a code list
    Swatch,     // colour rectangle: the program colour's screen colour
    Picture,    // static icon: the style picture of a symbol, line style or fill pattern
};

// How a field's value becomes what the control shows, and back.
enum class Scale : std::uint8_t {
    Text,           // text field, at most its size - 1 characters
    Number,         // "%g"; text that is no number stores 0
    Limit,          // "%g", the automatic limit FLT_MAX as an empty entry
    Integer,        // "%d" entries, plain spin values; check boxes checked while the field is not 0
    One,            // a check box checked only while the field is 1
    Ceiling,        // spin of a number shown as its ceiling (an angle of 10.2 shows 11), storing the value
    Ordinal,        // "%d" entries of a number counted from 1: an entry below 1 stores 1
    Percent,        // spin in percent of a factor
    CeilingPercent, // spin in percent of a factor, shown as the whole percent not below it (0.705 shows 71)
    Points,         // spin in points of 1/18
    Degrees,        // "%g" and "°"; the number before it is stored
    MajorTicks,     // stored intervals, shown as ticks between the axis ends
    MinorTicks,     // |stored| - 1, the sign (tick side) kept
    Symbol,         // picture of SYMBOL mod 100
    LineStyle,      // picture of LINE_STYLE mod 10
    FillPattern,    // picture of a bar chart's pattern
};

// How a spin shows a value outside its limits.
enum class Limits : std::uint8_t {
    Clamp, // the nearest limit
    Hold,  // the limits widen to hold it, so that it is shown and stored again as it is
};

// What a change of a row's field asks of the plot when the page applies it.
enum class Redraw : std::uint8_t {
    Draw,   // the plot drawn again (command 10)
    Reload, // the data read again (command 11)
};

// What a row says besides its field; the same for every record type.
struct RowSpec {
    ULONG id = 0;
    Control control = Control::Entry;
    Scale scale = Scale::Number;
    LONG low = 0;  // spin: lower limit; radio: its value (group: the first); entry: text limit (0: the field's)
    LONG high = 0; // spin: upper limit; radio group: the number of buttons
    page_tables::CodeList (*codes)(const void* values) = nullptr; // list: its entries for these values
    Limits limits = Limits::Clamp;
};

// A field reached as a number or as a text, whatever its type.
template <typename Values>
struct FieldAccess {
    double (*number)(const Values&) = nullptr;
    void (*set_number)(Values&, double) = nullptr;
    const char* (*text)(const Values&) = nullptr;
    void (*set_text)(Values&, const char*) = nullptr;
    LONG text_size = 0;
    std::string_view member; // which field the row binds, as the compiler names the member; empty: none
};

// A spin button's limits.
struct SpinRange {
    LONG low = 0;
    LONG high = 0;
};

// One control of a page: its item of the page's template and, when it binds a field of the
// page's record, how the field is shown, read, enabled and redrawn. A row without a field is a
// label, a group, a button, or a control the page fills and reads itself.
template <typename Values>
struct Row {
    using Rule = bool (*)(HWND page, const Values& values);

    RowSpec spec;
    FieldAccess<Values> field;
    Item item;
    Rule enabled = nullptr;                             // the enabling pass: the control is enabled while it holds
    Rule read_when = nullptr;                           // the field is read back only while it holds (nullptr: always)
    SpinRange (*range)(const Values& values) = nullptr; // spin limits that depend on the record
    Redraw redraw = Redraw::Draw;
    bool read = true; // false: shown from the field, which the page keeps itself

    constexpr bool Bound() const { return !field.member.empty(); }

    constexpr Row Group() const { return Style(WS_GROUP); }
    constexpr Row Style(ULONG style) const
    {
        Row row = *this;
        row.item.style |= style;
        return row;
    }
    constexpr Row Named(Caption name) const
    {
        Row row = *this;
        row.item.name = name;
        return row;
    }
    constexpr Row EnabledWhen(Rule rule) const
    {
        Row row = *this;
        row.enabled = rule;
        return row;
    }
    constexpr Row ReadWhen(Rule rule) const
    {
        Row row = *this;
        row.read_when = rule;
        return row;
    }
    constexpr Row Holding() const
    {
        Row row = *this;
        row.spec.limits = Limits::Hold;
        return row;
    }
    constexpr Row Ranging(SpinRange (*limits)(const Values& values)) const
    {
        Row row = *this;
        row.range = limits;
        return row;
    }
    constexpr Row Reloads() const
    {
        Row row = *this;
        row.redraw = Redraw::Reload;
        return row;
    }
    constexpr Row ShownOnly() const
    {
        Row row = *this;
        row.read = false;
        return row;
    }
};

// The generic routine over one row: fill the control, read it into the field. Not templated on
// the record, so the rules exist once.
void ShowNumber(HWND page, const RowSpec& spec, double value, const void* values);
void ShowText(HWND page, const RowSpec& spec, const char* text, LONG text_size);
// The control's value for a number field, or nothing when the control holds no choice.
std::optional<double> ReadNumber(HWND page, const RowSpec& spec, double current, const void* values);
std::string ReadText(HWND page, const RowSpec& spec, LONG text_size);
// The spin's limits for a value: the row's, widened to hold the value where the row says so.
SpinRange HeldRange(const RowSpec& spec, SpinRange range, double value);
void EnableControl(HWND page, ULONG id, bool enabled);

template <typename Values>
void ShowRows(HWND page, std::span<const Row<Values>> rows, const Values& values)
{
    for (const Row<Values>& row : rows) {
        if (!row.Bound())
            continue;
        if (row.field.text) {
            ShowText(page, row.spec, row.field.text(values), row.field.text_size);
            continue;
        }
        const double value = row.field.number(values);
        RowSpec spec = row.spec;
        if (spec.control == Control::Spin) {
            const SpinRange range =
                HeldRange(spec, row.range ? row.range(values) : SpinRange{spec.low, spec.high}, value);
            spec.low = range.low;
            spec.high = range.high;
        }
        ShowNumber(page, spec, value, &values);
    }
}

template <typename Values>
void ReadRows(HWND page, std::span<const Row<Values>> rows, Values& values)
{
    for (const Row<Values>& row : rows) {
        if (!row.Bound() || !row.read || (row.read_when != nullptr && !row.read_when(page, values)))
            continue;
        if (row.spec.control == Control::Swatch || row.spec.control == Control::Picture)
            continue; // set through the style dialogs, straight into the record
        if (row.field.text)
            row.field.set_text(values, ReadText(page, row.spec, row.field.text_size).c_str());
        else if (const std::optional<double> value = ReadNumber(page, row.spec, row.field.number(values), &values))
            row.field.set_number(values, *value);
    }
}

// The enabling pass: every row with a rule is enabled while its rule holds for these values.
template <typename Values>
void EnableRows(HWND page, std::span<const Row<Values>> rows, const Values& values)
{
    for (const Row<Values>& row : rows)
        if (row.enabled != nullptr)
            EnableControl(page, row.spec.id, row.enabled(page, values));
}

// Whether a row's field differs between two copies of the record.
template <typename Values>
bool FieldDiffers(const Row<Values>& row, const Values& a, const Values& b)
{
    if (row.field.text)
        return std::string_view(row.field.text(a)) != std::string_view(row.field.text(b));
    return row.field.number != nullptr && row.field.number(a) != row.field.number(b);
}

// Whether the changes from `before` to `after` ask for the data to be read again (command 11
// rather than the redraw, 10): a changed field whose row says so.
template <typename Values>
bool AsksForReload(std::span<const Row<Values>> rows, const Values& before, const Values& after)
{
    for (const Row<Values>& row : rows)
        if (row.redraw == Redraw::Reload && FieldDiffers(row, before, after))
            return true;
    return false;
}

// The transform box of the data pages: a combo box that offers the transforms of complex or of
// real data and whose entry shows the text of the stored code (real data show "Realteil" for the
// codes only complex data have).
void ShowTransform(HWND page, ULONG id, std::int32_t code, bool complex);
// The code of the entry's text when it is one of the nine transform texts (for real data the code
// real data draw it with), else nothing: the caller keeps its transform.
std::optional<std::int32_t> ReadTransform(HWND page, ULONG id, bool complex);

// The page's dialog template: one item for each row that makes one, in the rows' order.
template <typename Values>
pm::DialogTemplate TemplateOf(std::span<const Row<Values>> rows, LONG width, LONG height)
{
    pm::DialogTemplate page{"", 0, 0, 0, width, height, {}};
    for (const Row<Values>& row : rows)
        if (row.item.class_name != nullptr)
            page.items.push_back(row.item.ToDialogItem(row.spec.id));
    return page;
}

// Row tables written in parts (a part for each axis) as one.
template <typename Values, std::size_t... N>
constexpr std::array<Row<Values>, (N + ...)> Join(const std::array<Row<Values>, N>&... parts)
{
    std::array<Row<Values>, (N + ...)> all{};
    std::size_t next = 0;
    ((std::copy(parts.begin(), parts.end(), all.begin() + static_cast<std::ptrdiff_t>(next)), next += N), ...);
    return all;
}

// No two rows that make a control of their own give it one id (labels and groups share theirs).
template <typename Values>
constexpr bool IdsAreUnique(std::span<const Row<Values>> rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t k = i + 1; k < rows.size(); ++k)
            if (rows[i].item.class_name != nullptr && rows[k].item.class_name != nullptr &&
                rows[i].spec.id == rows[k].spec.id && rows[i].spec.id != ids::kUnnamedControl &&
                rows[i].spec.id != ids::kStaticLabel)
                return false;
    return true;
}

// Every row that binds a field makes its control: no binding without its template item.
template <typename Values>
constexpr bool EveryBindingHasItsItem(std::span<const Row<Values>> rows)
{
    for (const Row<Values>& row : rows)
        if (row.Bound() && row.item.class_name == nullptr)
            return false;
    return true;
}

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

// The member's name as the compiler writes it in the signature of this function: one text for each
// member, compared at compile time.
template <auto Member>
constexpr std::string_view MemberName()
{
    return __PRETTY_FUNCTION__;
}

void CopyText(char* field, std::size_t size, const char* text);

template <auto Member>
constexpr FieldAccess<ClassOf<Member>> AccessOf()
{
    using C = ClassOf<Member>;
    using T = TypeOf<Member>;
    FieldAccess<C> access;
    access.member = MemberName<Member>();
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
constexpr Row<ClassOf<Member>> MakeRow(RowSpec spec, Item item = {})
{
    return Row<ClassOf<Member>>{spec, AccessOf<Member>(), item};
}

} // namespace detail

// Rows without a template item, for a page whose template is written apart.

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

// Whether a row binds the field `Member`.
template <auto Member, typename Values>
constexpr bool Binds(const Row<Values>& row)
{
    return row.field.member == detail::MemberName<Member>();
}

namespace detail {

template <typename List>
struct ListedFields;
template <auto... Fields>
struct ListedFields<record_fields::Members<Fields...>> {
    static constexpr bool Has([[maybe_unused]] std::string_view member)
    {
        return ((member == MemberName<Fields>()) || ...);
    }
    static constexpr std::array<std::string_view, sizeof...(Fields)> kAll{MemberName<Fields>()...};
};

} // namespace detail

// Every field a row binds is one of the lists' (the fields the page's object stores for it and
// those it only shows): a row for a field the object does not hand the page fails to compile.
template <typename... Lists>
constexpr bool BindsOnly(const auto& rows)
{
    for (const auto& row : rows)
        if (row.Bound() && !(detail::ListedFields<Lists>::Has(row.field.member) || ...))
            return false;
    return true;
}

// Every field of `Owned` has its row, unless `Derived` names it as one the page's code works out.
template <typename Owned, typename Derived>
constexpr bool Covers(const auto& rows)
{
    for (const std::string_view member : detail::ListedFields<Owned>::kAll) {
        bool bound = detail::ListedFields<Derived>::Has(member);
        for (const auto& row : rows)
            bound = bound || (row.Bound() && row.field.member == member);
        if (!bound)
            return false;
    }
    return true;
}

// The rows of a page over the record `Values`, each with its template item (rectangles in dialog
// units). Fields are named by their members; `Own...` rows make a control the page's code fills.
template <typename Values>
struct Rows {
    using R = Row<Values>;

    // ---- controls without a field
    static constexpr R Label(Caption text, Rect rect, ULONG id = ids::kUnnamedControl)
    {
        return R{{id}, {}, LabelItem(text, rect)};
    }
    static constexpr R GroupBox(Caption text, Rect rect, ULONG id = ids::kUnnamedControl)
    {
        return R{{id}, {}, GroupItem(text, rect)};
    }
    static constexpr R Button(ULONG id, Caption text, Rect rect) { return R{{id}, {}, ButtonItem(text, rect)}; }
    // The page's Apply (its default button) and OK.
    static constexpr R Apply(ULONG id, Rect rect) { return Button(id, "~Anwenden", rect).Style(BS_DEFAULT | WS_GROUP); }
    static constexpr R Ok(ULONG id, Rect rect) { return Button(id, "~Ok", rect); }
    static constexpr R Own(ULONG id, Item item) { return R{{id}, {}, item}; }
    static constexpr R OwnEntry(ULONG id, Rect rect) { return Own(id, EntryItem(rect)); }
    static constexpr R OwnSpin(ULONG id, Rect rect) { return Own(id, SpinItem(rect)); }
    static constexpr R OwnList(ULONG id, Rect rect) { return Own(id, ListItem(rect)); }
    static constexpr R OwnCombo(ULONG id, Rect rect) { return Own(id, ComboItem(rect)); }
    static constexpr R OwnCheckBox(ULONG id, Caption text, Rect rect) { return Own(id, CheckBoxItem(text, rect)); }
    static constexpr R OwnRadio(ULONG id, Caption text, Rect rect) { return Own(id, RadioItem(text, rect)); }
    static constexpr R OwnPicture(ULONG id, Rect rect) { return Own(id, PictureItem(rect)); }
    static constexpr R OwnSwatch(ULONG id, Rect rect) { return Own(id, SwatchItem(rect)); }
    // A text the page writes (a count, a title).
    static constexpr R OwnText(ULONG id, Caption text, Rect rect) { return Own(id, LabelItem(text, rect)); }

    // ---- controls bound to a field
    template <auto Member>
    static constexpr R Entry(ULONG id, Rect rect, Scale scale = Scale::Number, LONG text_limit = 0)
    {
        if constexpr (std::is_array_v<detail::TypeOf<Member>>)
            scale = Scale::Text;
        return detail::MakeRow<Member>({id, Control::Entry, scale, text_limit, 0, nullptr}, EntryItem(rect));
    }
    template <auto Member>
    static constexpr R CheckBox(ULONG id, Caption text, Rect rect, Scale scale = Scale::Integer)
    {
        return detail::MakeRow<Member>({id, Control::CheckBox, scale, 0, 0, nullptr}, CheckBoxItem(text, rect));
    }
    // A radio button that stands for `value`.
    template <auto Member>
    static constexpr R Radio(ULONG id, LONG value, Caption text, Rect rect)
    {
        return detail::MakeRow<Member>({id, Control::Radio, Scale::Integer, value, 0, nullptr}, RadioItem(text, rect));
    }
    template <auto Member>
    static constexpr R Spin(ULONG id, Rect rect, LONG low, LONG high, Scale scale = Scale::Integer)
    {
        return detail::MakeRow<Member>({id, Control::Spin, scale, low, high, nullptr}, SpinItem(rect));
    }
    // A list of code-list entries, as page_kit::List says.
    template <auto Member, auto Codes>
    static constexpr R List(ULONG id, Rect rect)
    {
        R row = page_kit::List<Member, Codes>(id);
        row.item = ListItem(rect);
        return row;
    }
    template <auto Member>
    static constexpr R Fonts(ULONG id, Rect rect)
    {
        R row = page_kit::Fonts<Member>(id);
        row.item = ListItem(rect);
        return row;
    }
    template <auto Member>
    static constexpr R Swatch(ULONG id, Rect rect)
    {
        return detail::MakeRow<Member>({id, Control::Swatch, Scale::Integer, 0, 0, nullptr}, SwatchItem(rect));
    }
    template <auto Member>
    static constexpr R Picture(ULONG id, Rect rect, Scale style)
    {
        return detail::MakeRow<Member>({id, Control::Picture, style, 0, 0, nullptr}, PictureItem(rect));
    }
};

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
