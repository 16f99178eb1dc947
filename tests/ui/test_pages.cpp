// The test pages: a recording page and three pages on the page kit.
#include "tests/ui/test_pages.h"

#include "platform/os2/codepage850.h"
#include "platform/pm/dialog.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/common/style_dialogs.h"
#include "quendal/ui/notebooks/page_kit.h"
#include "quendal/ui/notebooks/page_protocol.h"
#include "quendal/ui/resources/ids.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace test_pages {

namespace {

using page_kit::Scale;

// Supplies the dialog templates and page descriptions that the notebook tests open. Register hands
// the templates over first, because a NoteBookPage names its template by id alone. A kit page then
// runs through its handlers: keep takes the control block, show refreshes the fields, command
// opens a style dialog on the page's kept values, and apply stores them and finishes the protocol.
// That state lives in one static object per kind of page and outlasts the window. The recording
// page writes the messages it gets to a log under this mutex, from which tests take copies.
std::mutex g_mutex;
// Touched only while g_mutex is held: Note appends, Events copies and ClearEvents empties it.
// Entries stay in order of arrival.
std::vector<PageEvent> g_events;

void Note(HWND page, ULONG msg, USHORT id, MPARAM mp2)
{
    std::lock_guard lock(g_mutex);
    g_events.push_back({page, msg, id, mp2});
}

constexpr ULONG kPushButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr ULONG kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;

// Gives every button a height of 14; extra adds styles such as WS_GROUP or BS_DEFAULT to those all
// push buttons share.
pm::DialogItem Button(ULONG id, const char* text, LONG x, LONG y, LONG cx, ULONG extra = 0)
{
    return {id, WC_BUTTON, kPushButton | extra, text, x, y, cx, 14};
}

// ---- the recording page -------------------------------------------------------------------------

MRESULT RecordingPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    // The four noted messages end here with 0. For WM_COMMAND this matters: WinDefDlgProc would
    // dismiss the dialog. WM_INITDLG is noted with mp2, the creation parameter, so that a test can
    // see what the page was given.
    switch (msg) {
    case WM_INITDLG: Note(page, msg, 0, mp2); return 0;
    case ids::kMsgRefreshPage: Note(page, msg, SHORT1FROMMP(mp1), mp2); return 0;
    case WM_COMMAND: Note(page, msg, SHORT1FROMMP(mp1), mp2); return 0;
    case WM_DESTROY: Note(page, msg, 0, 0); return 0;
    default: return WinDefDlgProc(page, msg, mp1, mp2);
    }
}

// ---- the kit pages --------------------------------------------------------------------------------

// What a kit page keeps: its record and the style dialogs its buttons open.
template <typename Values, std::size_t Requests>
struct KitPage {
    // The page's working copy of the values; style dialogs write into it, and the plot control
    // changes when Apply stores it.
    page_kit::PageRecord<Values> record;
    // One request for each style dialog the page may have open at the same time, which can be
    // fewer than it has buttons.
    std::array<StyleRequest, Requests> requests{};

    explicit KitPage(const page_kit::PageTable<Values>& table) : record(table) { }

    // Frees the requests first, because this object outlives the window and might still show a
    // dialog of an earlier opening as open. Returns false when the parameter brought no control
    // block.
    bool Keep(MPARAM init_parameter)
    {
        for (StyleRequest& request : requests)
            request.open = 0;
        record.Keep(init_parameter);
        return record.HasControl();
    }
    // The protocol's Apply and OK: a page being left closes its dialogs first, then stores.
    void Apply(HWND page, int notebook, MPARAM mp1, MPARAM mp2, std::int16_t redraw)
    {
        // Restricted to a page being left: an Apply that comes from a style dialog must not close
        // that dialog, which stays open for further choices.
        if (page_protocol::SourceOf(mp2) == page_protocol::ApplyFrom::PageLeft)
            for (StyleRequest& request : requests)
                CloseStyleDialog(request);
        // Must come before FinishApply, which passes on the redraw command; the values have to be
        // in the plot control before a redraw is asked for.
        record.Store(page);
        page_protocol::FinishApply(page, record.Control(), notebook, mp1, mp2, redraw);
    }
};

// ---- the display page: the coordinate system's display values -----------------------------------

constexpr page_kit::Row<CoordinateSystemRecord> kDisplayRows[] = {
    page_kit::Spin<&CoordinateSystemRecord::AXIS_RATIO>(ids::kDisplayAxisRatio, 20, 180, Scale::Percent),
    page_kit::Radios<&CoordinateSystemRecord::GRID>(ids::kDisplayFirstGrid, ids::kDisplayGridCount),
    page_kit::Radios<&CoordinateSystemRecord::ZERO_LINES>(ids::kDisplayFirstZeroLines, ids::kDisplayZeroLinesCount),
    page_kit::Swatch<&CoordinateSystemRecord::FOREGROUND_COLOUR>(ids::kDisplayForegroundSwatch),
    page_kit::Swatch<&CoordinateSystemRecord::BACKGROUND_COLOUR>(ids::kDisplayBackgroundSwatch),
};
// Ties the rows to the plot control: the first function fills the page's values, the second writes
// them back and hands on the result of SetPage. Both use DisplayPageFields, so the page writes the
// same group of fields that it reads.
constexpr page_kit::PageTable<CoordinateSystemRecord> kDisplayTable{
    kDisplayRows,
    [](PlotControl& pc, CoordinateSystemRecord& v) { pc.COORDINATE_SYSTEM.GetPage<DisplayPageFields>(v); },
    [](PlotControl& pc, const CoordinateSystemRecord& v) { return pc.COORDINATE_SYSTEM.SetPage<DisplayPageFields>(v); },
};

// Created on first use and then shared by all handlers, which capture nothing and reach the page's
// state through this function. Two display pages open at once would therefore share their values.
KitPage<CoordinateSystemRecord, 1>& DisplayPage()
{
    static KitPage<CoordinateSystemRecord, 1> page(kDisplayTable);
    return page;
}

// Both colour buttons use requests[0], so while the foreground dialog is open the background
// button opens no second one. Other command ids are ignored.
void OpenDisplayColour(HWND page, USHORT id)
{
    if (id != ids::kCmdDisplayForeground && id != ids::kCmdDisplayBackground)
        return;
    const bool foreground = id == ids::kCmdDisplayForeground;
    // Static, so the converted titles stay valid after this function has returned.
    static constexpr auto kForeground = CP850("QUENDAL: Vordergrundfarbe");
    static constexpr auto kBackground = CP850("QUENDAL: Hintergrundfarbe");
    // A reference into the page's copy, not into the plot control: the dialog's choice waits there
    // until kCmdApplyCoordinates makes the page store it.
    CoordinateSystemRecord& v = DisplayPage().record.values();
    OpenStyleDialog(StyleDialog::Colour, page, DisplayPage().requests[0],
                    foreground ? &v.FOREGROUND_COLOUR : &v.BACKGROUND_COLOUR,
                    foreground ? ids::kDisplayForegroundSwatch : ids::kDisplayBackgroundSwatch,
                    ids::kCmdApplyCoordinates, foreground ? kForeground.c_str() : kBackground.c_str());
}

// Has to stay constexpr, because Display passes it to PageProcedure as a template argument. For
// the same reason the handlers are lambdas without captures.
constexpr page_kit::PageHandlers kDisplayHandlers{
    .notebook = page_protocol::kCoordinates,
    .keep = [](MPARAM init) { return DisplayPage().Keep(init); },
    .show = [](HWND page, MPARAM) { DisplayPage().record.Refresh(page); },
    .apply = [](HWND page, MPARAM mp1,
                MPARAM mp2) { DisplayPage().Apply(page, page_protocol::kCoordinates, mp1, mp2, kCommandRedraw); },
    .control = nullptr,
    .command = OpenDisplayColour,
};

// Positions count from the lower left corner, so the first row of controls has the highest y and
// the buttons at the bottom have y = 4. The control ids must be the ones in kDisplayRows, which
// fill and read these fields.
pm::DialogTemplate DisplayTemplate()
{
    pm::DialogTemplate t{"", 0, 0, 0, 180, 150, {}};
    t.items = {
        {1, WC_STATIC, WS_VISIBLE | SS_TEXT, CP850("Achsenverhältnis (100*y/x): ").c_str(), 6, 132, 110, 8},
        {ids::kDisplayAxisRatio, WC_SPINBUTTON, WS_VISIBLE | WS_TABSTOP | SPBS_NUMERICONLY, "", 120, 130, 40, 12},
        Button(ids::kCmdDisplayForeground, CP850("Vordergrundfarbe:").c_str(), 6, 110, 80),
        {ids::kDisplayForegroundSwatch, WC_STATIC, WS_VISIBLE | SS_FGNDRECT, "", 92, 112, 24, 10},
        Button(ids::kCmdDisplayBackground, CP850("Hintergrundfarbe:").c_str(), 6, 92, 80),
        {ids::kDisplayBackgroundSwatch, WC_STATIC, WS_VISIBLE | SS_FGNDRECT, "", 92, 94, 24, 10},
    };
    const char* grids[] = {"kein Gitter", "Major xy-Tics", "Minor x, Major y", "Major x, Minor y", "Minor xy-Tics"};
    // The ids run on from kDisplayFirstGrid because the Radios row knows just the first id and a
    // count. The buttons go down in steps of 12, from y = 74 to 74 - 48 = 26.
    for (ULONG k = 0; k < 5; ++k)
        t.items.push_back({ids::kDisplayFirstGrid + k, WC_BUTTON, kRadio | (k == 0 ? WS_GROUP : 0), grids[k], 6,
                           74 - 12 * static_cast<LONG>(k), 84, 10});
    const char* lines[] = {"keine Nulllinien", "y = 0", "x = 0", "beide"};
    // WS_GROUP on the first button ends the grid group; without it, choosing a zero line would
    // clear the chosen grid.
    for (ULONG k = 0; k < 4; ++k)
        t.items.push_back({ids::kDisplayFirstZeroLines + k, WC_BUTTON, kRadio | (k == 0 ? WS_GROUP : 0), lines[k], 96,
                           74 - 12 * static_cast<LONG>(k), 80, 10});
    // WS_GROUP closes the zero line group, and BS_DEFAULT makes Enter press this button.
    t.items.push_back(Button(ids::kCmdApplyCoordinates, CP850("~Anwenden").c_str(), 6, 4, 50, WS_GROUP | BS_DEFAULT));
    t.items.push_back(Button(ids::kCmdOkCoordinates, CP850("~Ok").c_str(), 62, 4, 50));
    return t;
}

// ---- the style page: graph 1's colour, symbol and line style -------------------------------------

constexpr page_kit::Row<GraphDescriptor> kStyleRows[] = {
    page_kit::Swatch<&GraphDescriptor::COLOUR>(ids::kStyleColourSwatch),
    page_kit::Picture<&GraphDescriptor::SYMBOL>(ids::kGraphSymbolPicture, Scale::Symbol),
    page_kit::Picture<&GraphDescriptor::LINE_STYLE>(ids::kGraphLinePicture, Scale::LineStyle),
    page_kit::Spin<&GraphDescriptor::LINE_WIDTH>(ids::kStyleLineWidth, 3, 20),
};
// Reads and writes GRAPHS[0] whatever graph the plot has selected, so tests look for the result in
// the first graph.
constexpr page_kit::PageTable<GraphDescriptor> kStyleTable{
    kStyleRows,
    [](PlotControl& pc, GraphDescriptor& v) { pc.GRAPHS[0].GetStylePage(v); },
    [](PlotControl& pc, const GraphDescriptor& v) { return pc.GRAPHS[0].SetStylePage(v); },
};

// Indexes into the page's requests. kStyleRequests is their number and the array size, so a new
// entry goes before it. With separate requests the symbol, line and colour dialogs can be open
// side by side.
enum StyleRequests : std::size_t { kColourRequest, kSymbolRequest, kLineRequest, kStyleRequests };

// As with DisplayPage, one object serves every opening of the page; Keep resets its requests each
// time.
KitPage<GraphDescriptor, kStyleRequests>& StylePage()
{
    static KitPage<GraphDescriptor, kStyleRequests> page(kStyleTable);
    return page;
}

void OpenStyleOfGraph(HWND page, USHORT id)
{
    GraphDescriptor& v = StylePage().record.values();
    std::array<StyleRequest, kStyleRequests>& requests = StylePage().requests;
    switch (id) {
    case ids::kCmdStyleSymbol:
        // A bar chart keeps its fill pattern in SYMBOL as well, so the same field, picture and
        // request serve both dialogs and BAR_CHART decides which one opens.
        OpenStyleDialog(v.BAR_CHART == 1 ? StyleDialog::FillPattern : StyleDialog::Symbol, page,
                        requests[kSymbolRequest], &v.SYMBOL, ids::kGraphSymbolPicture, ids::kCmdApplyGraphs);
        return;
    case ids::kCmdStyleLine:
        OpenStyleDialog(StyleDialog::LineStyle, page, requests[kLineRequest], &v.LINE_STYLE, ids::kGraphLinePicture,
                        ids::kCmdApplyGraphs);
        return;
    // Passes its own title, since the colour dialog also serves other fields and the title tells
    // the user which colour is meant.
    case ids::kCmdStyleColour:
        OpenStyleDialog(StyleDialog::Colour, page, requests[kColourRequest], &v.COLOUR, ids::kStyleColourSwatch,
                        ids::kCmdApplyGraphs, CP850("QUENDAL: Farbe des Graphen").c_str());
        return;
    default: return;
    }
}

// The notebook given here must fit kCmdApplyGraphs, the command that OpenStyleOfGraph hands to the
// dialogs; through it a dialog makes this page apply.
constexpr page_kit::PageHandlers kStyleHandlers{
    .notebook = page_protocol::kGraphs,
    .keep = [](MPARAM init) { return StylePage().Keep(init); },
    .show = [](HWND page, MPARAM) { StylePage().record.Refresh(page); },
    .apply = [](HWND page, MPARAM mp1,
                MPARAM mp2) { StylePage().Apply(page, page_protocol::kGraphs, mp1, mp2, kCommandRedraw); },
    .control = nullptr,
    .command = OpenStyleOfGraph,
};

// The two picture controls are SS_ICON statics because the Picture rows show a style as an icon in
// them; the colour is an SS_FGNDRECT, filled with the control's foreground colour.
pm::DialogTemplate StyleTemplate()
{
    pm::DialogTemplate t{"", 0, 0, 0, 180, 150, {}};
    t.items = {
        Button(ids::kCmdStyleSymbol, "Symbol:", 6, 126, 50),
        {ids::kGraphSymbolPicture, WC_STATIC, WS_VISIBLE | SS_ICON, "", 62, 124, 16, 16},
        Button(ids::kCmdStyleLine, "Linie:", 6, 104, 50),
        {ids::kGraphLinePicture, WC_STATIC, WS_VISIBLE | SS_ICON, "", 62, 104, 24, 12},
        Button(ids::kCmdStyleColour, "Farbe:", 6, 84, 50),
        {ids::kStyleColourSwatch, WC_STATIC, WS_VISIBLE | SS_FGNDRECT, "", 62, 86, 24, 10},
        {2, WC_STATIC, WS_VISIBLE | SS_TEXT, "Liniendicke:", 6, 66, 50, 8},
        {ids::kStyleLineWidth, WC_SPINBUTTON, WS_VISIBLE | WS_TABSTOP | SPBS_NUMERICONLY, "", 62, 64, 40, 12},
        Button(ids::kCmdApplyGraphs, CP850("~Anwenden").c_str(), 6, 4, 50, WS_GROUP | BS_DEFAULT),
        Button(ids::kCmdOkGraphs, CP850("~Ok").c_str(), 62, 4, 50),
    };
    return t;
}

// ---- the text page: text 1 and its colour -------------------------------------------------------

constexpr page_kit::Row<AddTextRecord> kTextRows[] = {
    page_kit::Entry<&AddTextRecord::TEXT>(ids::kTextPageText, Scale::Text, 499),
    page_kit::Swatch<&AddTextRecord::TEXT_COLOUR>(ids::kTextPageColourSwatch),
};
// Bound to the first text: SetPage gets index 0 to match TEXTS[0], and the two must be changed
// together.
constexpr page_kit::PageTable<AddTextRecord> kTextTable{
    kTextRows,
    [](PlotControl& pc, AddTextRecord& v) { pc.TEXTS[0].GetPage(v); },
    [](PlotControl& pc, const AddTextRecord& v) { return pc.TEXTS[0].SetPage(0, v); },
};

KitPage<AddTextRecord, 1>& TextPage()
{
    static KitPage<AddTextRecord, 1> page(kTextTable);
    return page;
}

// The dialog writes to TEXT_COLOUR in the page's copy; kCmdApplyAnnotations then makes the page
// store it along with the text.
void OpenTextColour(HWND page, USHORT id)
{
    if (id == ids::kCmdTextPageColour)
        OpenStyleDialog(StyleDialog::Colour, page, TextPage().requests[0], &TextPage().record.values().TEXT_COLOUR,
                        ids::kTextPageColourSwatch, ids::kCmdApplyAnnotations,
                        CP850("QUENDAL: Beschriftungsfarbe").c_str());
}

constexpr page_kit::PageHandlers kTextHandlers{
    .notebook = page_protocol::kAnnotations,
    .keep = [](MPARAM init) { return TextPage().Keep(init); },
    .show = [](HWND page, MPARAM) { TextPage().record.Refresh(page); },
    .apply =
        [](HWND page, MPARAM mp1, MPARAM mp2) {
            // Unlike the other two kit pages, this one asks for kCommandRedrawAnnotations, so a
            // test of this page has to expect that command and not kCommandRedraw.
            TextPage().Apply(page, page_protocol::kAnnotations, mp1, mp2, kCommandRedrawAnnotations);
        },
    .control = nullptr,
    .command = OpenTextColour,
};

// The entry field sets no length of its own; the limit of 499 stands in kTextRows.
pm::DialogTemplate TextTemplate()
{
    pm::DialogTemplate t{"", 0, 0, 0, 180, 150, {}};
    t.items = {
        {ids::kTextPageText, WC_ENTRYFIELD, WS_VISIBLE | WS_TABSTOP, "", 6, 126, 168, 12},
        Button(ids::kCmdTextPageColour, "Farbe:", 6, 104, 50),
        {ids::kTextPageColourSwatch, WC_STATIC, WS_VISIBLE | SS_FGNDRECT, "", 62, 106, 24, 10},
        Button(ids::kCmdApplyAnnotations, CP850("~Anwenden").c_str(), 6, 4, 50, WS_GROUP | BS_DEFAULT),
        Button(ids::kCmdOkAnnotations, CP850("~Ok").c_str(), 62, 4, 50),
    };
    return t;
}

// A single label is enough, as tests of this page look at its messages; Recording names the same
// label id in its page description.
pm::DialogTemplate RecordingTemplate()
{
    return {"", 0, 0, 0, 180, 150, {{kRecordingLabel, WC_STATIC, WS_VISIBLE | SS_TEXT, "Seite", 6, 130, 100, 8}}};
}

} // namespace

// Call this before a notebook opens one of these pages. It also empties the event log, so that a
// test does not find messages from an earlier one.
void Register(PlotControl&)
{
    pm::RegisterDialogTemplate(kRecordingPage, RecordingTemplate());
    pm::RegisterDialogTemplate(kDisplayPage, DisplayTemplate());
    pm::RegisterDialogTemplate(kStylePage, StyleTemplate());
    pm::RegisterDialogTemplate(kTextPage, TextTemplate());
    ClearEvents();
}

// The description holds a pointer to control, which must outlive the notebook that uses the page;
// the same goes for Display, Style and Text.
NoteBookPage Recording(const char* tab, USHORT style, PlotControl& control, LONG skip, const char* status)
{
    return {RecordingPageProc, tab, status, kRecordingPage, kRecordingLabel, skip, style, &control};
}

NoteBookPage Display(PlotControl& control)
{
    return {page_kit::PageProcedure<kDisplayHandlers>,
            "~Darstellung",
            "",
            kDisplayPage,
            ids::kDisplayAxisRatio,
            0,
            BKA_MAJOR,
            &control};
}

// The tab style is a parameter here, whereas Display and Text are fixed to BKA_MAJOR.
NoteBookPage Style(PlotControl& control, USHORT style)
{
    return {page_kit::PageProcedure<kStyleHandlers>,
            "D~arstellung",
            "",
            kStylePage,
            ids::kStyleLineWidth,
            0,
            style,
            &control};
}

NoteBookPage Text(PlotControl& control)
{
    return {page_kit::PageProcedure<kTextHandlers>,
            "Text 1",
            "Text 1",
            kTextPage,
            ids::kTextPageText,
            0,
            BKA_MAJOR,
            &control};
}

// Returns a copy made under the lock, so a caller can go through it while pages are still adding
// events.
std::vector<PageEvent> Events()
{
    std::lock_guard lock(g_mutex);
    return g_events;
}

// A page of 0 matches events of all pages; the order of arrival is kept. Must not be called with
// g_mutex held, because Events locks it and a std::mutex cannot be locked twice by one thread.
std::vector<PageEvent> EventsOf(HWND page, ULONG msg)
{
    std::vector<PageEvent> found;
    for (const PageEvent& e : Events())
        if ((page == 0 || e.page == page) && e.msg == msg)
            found.push_back(e);
    return found;
}

void ClearEvents()
{
    std::lock_guard lock(g_mutex);
    g_events.clear();
}

} // namespace test_pages
