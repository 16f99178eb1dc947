// The test pages: a recording page and three pages on the page kit.
#include "tests/ui/test_pages.h"

#include "platform/os2/codepage850.h"
#include "platform/pm/dialog.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/dialogs/style_dialogs.h"
#include "quendal/ui/notebooks/page_kit.h"
#include "quendal/ui/notebooks/page_protocol.h"
#include "quendal/ui/resources/ids.h"

#include <algorithm>

namespace test_pages {

namespace {

using page_kit::Scale;

std::mutex g_mutex;
std::vector<PageEvent> g_events;

void Note(HWND page, ULONG msg, USHORT id, MPARAM mp2)
{
    std::lock_guard lock(g_mutex);
    g_events.push_back({page, msg, id, mp2});
}

constexpr ULONG kPushButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr ULONG kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;

pm::DialogItem Button(ULONG id, const char* text, LONG x, LONG y, LONG cx, ULONG extra = 0)
{
    return {id, WC_BUTTON, kPushButton | extra, text, x, y, cx, 14};
}

// ---- the recording page -------------------------------------------------------------------------

MRESULT RecordingPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG: Note(page, msg, 0, mp2); return 0;
    case ids::kMsgRefreshPage: Note(page, msg, SHORT1FROMMP(mp1), mp2); return 0;
    case WM_COMMAND: Note(page, msg, SHORT1FROMMP(mp1), mp2); return 0;
    case WM_DESTROY: Note(page, msg, 0, 0); return 0;
    default: return WinDefDlgProc(page, msg, mp1, mp2);
    }
}

// ---- the display page: the coordinate system's display values -----------------------------------

constexpr page_kit::Row<DisplayPageValues> kDisplayRows[] = {
    page_kit::Spin<&DisplayPageValues::AXIS_RATIO>(kAxisRatio, 20, 180, Scale::Percent),
    page_kit::Radios<&DisplayPageValues::GRID>(kFirstGrid, 5),
    page_kit::Radios<&DisplayPageValues::ZERO_LINES>(kFirstZeroLine, 4),
    page_kit::Swatch<&DisplayPageValues::FOREGROUND_COLOUR>(kForegroundSwatch),
    page_kit::Swatch<&DisplayPageValues::BACKGROUND_COLOUR>(kBackgroundSwatch),
};
constexpr page_kit::PageTable<DisplayPageValues> kDisplayTable{
    kDisplayRows,
    [](PlotControl& pc, DisplayPageValues& v) { pc.COORDINATE_SYSTEM.GetDisplayPage(v); },
    [](PlotControl& pc, const DisplayPageValues& v) { return pc.COORDINATE_SYSTEM.SetDisplayPage(v); },
};

std::int16_t Redraw(const PlotControl&) { return kCommandRedraw; }
std::int16_t RedrawAnnotations(const PlotControl&) { return kCommandRedrawAnnotations; }

MRESULT DisplayPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    static page_kit::PageRecord<DisplayPageValues> record(kDisplayTable);
    static StyleRequest colour;
    if (msg == WM_INITDLG)
        colour.open = 0;
    if (msg == WM_COMMAND && (SHORT1FROMMP(mp1) == kForegroundButton || SHORT1FROMMP(mp1) == kBackgroundButton)) {
        const bool foreground = SHORT1FROMMP(mp1) == kForegroundButton;
        static constexpr auto kForeground = CP850("QUENDAL: Vordergrundfarbe");
        static constexpr auto kBackground = CP850("QUENDAL: Hintergrundfarbe");
        DisplayPageValues& v = record.values();
        OpenStyleDialog(StyleDialog::Colour, page, colour, foreground ? &v.FOREGROUND_COLOUR : &v.BACKGROUND_COLOUR,
                        foreground ? kForegroundSwatch : kBackgroundSwatch, ids::kCmdApplyCoordinates,
                        foreground ? kForeground.c_str() : kBackground.c_str());
        return 0;
    }
    if (const auto done = page_kit::HandleProtocol(record, page_protocol::kCoordinates, Redraw, page, msg, mp1, mp2,
                                                   [] { CloseStyleDialog(colour); }))
        return *done;
    return WinDefDlgProc(page, msg, mp1, mp2);
}

pm::DialogTemplate DisplayTemplate()
{
    pm::DialogTemplate t{"", 0, 0, 0, 180, 150, {}};
    t.items = {
        {1, WC_STATIC, WS_VISIBLE | SS_TEXT, CP850("Achsenverhältnis (100*y/x): ").c_str(), 6, 132, 110, 8},
        {kAxisRatio, WC_SPINBUTTON, WS_VISIBLE | WS_TABSTOP | SPBS_NUMERICONLY, "", 120, 130, 40, 12},
        Button(kForegroundButton, CP850("Vordergrundfarbe:").c_str(), 6, 110, 80),
        {kForegroundSwatch, WC_STATIC, WS_VISIBLE | SS_FGNDRECT, "", 92, 112, 24, 10},
        Button(kBackgroundButton, CP850("Hintergrundfarbe:").c_str(), 6, 92, 80),
        {kBackgroundSwatch, WC_STATIC, WS_VISIBLE | SS_FGNDRECT, "", 92, 94, 24, 10},
    };
    const char* grids[] = {"kein Gitter", "Major xy-Tics", "Minor x, Major y", "Major x, Minor y", "Minor xy-Tics"};
    for (ULONG k = 0; k < 5; ++k)
        t.items.push_back({kFirstGrid + k, WC_BUTTON, kRadio | (k == 0 ? WS_GROUP : 0), grids[k], 6,
                           74 - 12 * static_cast<LONG>(k), 84, 10});
    const char* lines[] = {"keine Nulllinien", "y = 0", "x = 0", "beide"};
    for (ULONG k = 0; k < 4; ++k)
        t.items.push_back({kFirstZeroLine + k, WC_BUTTON, kRadio | (k == 0 ? WS_GROUP : 0), lines[k], 96,
                           74 - 12 * static_cast<LONG>(k), 80, 10});
    t.items.push_back(Button(ids::kCmdApplyCoordinates, CP850("~Anwenden").c_str(), 6, 4, 50, WS_GROUP | BS_DEFAULT));
    t.items.push_back(Button(ids::kCmdOkCoordinates, CP850("~Ok").c_str(), 62, 4, 50));
    return t;
}

// ---- the style page: graph 1's colour, symbol and line style -------------------------------------

constexpr page_kit::Row<GraphStylePageValues> kStyleRows[] = {
    page_kit::Swatch<&GraphStylePageValues::COLOUR>(kGraphColourSwatch),
    page_kit::Picture<&GraphStylePageValues::SYMBOL>(kSymbolPicture, Scale::Symbol),
    page_kit::Picture<&GraphStylePageValues::LINE_STYLE>(kLinePicture, Scale::LineStyle),
    page_kit::Spin<&GraphStylePageValues::LINE_WIDTH>(kLineWidth, 3, 20),
};
constexpr page_kit::PageTable<GraphStylePageValues> kStyleTable{
    kStyleRows,
    [](PlotControl& pc, GraphStylePageValues& v) { pc.GRAPHS[0].GetStylePage(v); },
    [](PlotControl& pc, const GraphStylePageValues& v) { return pc.GRAPHS[0].SetStylePage(v); },
};

MRESULT StylePageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    static page_kit::PageRecord<GraphStylePageValues> record(kStyleTable);
    static StyleRequest colour, symbol, line;
    if (msg == WM_INITDLG)
        colour.open = symbol.open = line.open = 0;
    if (msg == WM_COMMAND) {
        GraphStylePageValues& v = record.values();
        switch (SHORT1FROMMP(mp1)) {
        case kSymbolButton:
            OpenStyleDialog(v.BAR_CHART == 1 ? StyleDialog::FillPattern : StyleDialog::Symbol, page, symbol, &v.SYMBOL,
                            kSymbolPicture, ids::kCmdApplyGraphs);
            return 0;
        case kLineButton:
            OpenStyleDialog(StyleDialog::LineStyle, page, line, &v.LINE_STYLE, kLinePicture, ids::kCmdApplyGraphs);
            return 0;
        case kGraphColourButton:
            OpenStyleDialog(StyleDialog::Colour, page, colour, &v.COLOUR, kGraphColourSwatch, ids::kCmdApplyGraphs,
                            CP850("QUENDAL: Farbe des Graphen").c_str());
            return 0;
        default: break;
        }
    }
    if (const auto done = page_kit::HandleProtocol(record, page_protocol::kGraphs, Redraw, page, msg, mp1, mp2, [] {
            for (StyleRequest* request : {&colour, &symbol, &line})
                CloseStyleDialog(*request);
        }))
        return *done;
    return WinDefDlgProc(page, msg, mp1, mp2);
}

pm::DialogTemplate StyleTemplate()
{
    pm::DialogTemplate t{"", 0, 0, 0, 180, 150, {}};
    t.items = {
        Button(kSymbolButton, "Symbol:", 6, 126, 50),
        {kSymbolPicture, WC_STATIC, WS_VISIBLE | SS_ICON, "", 62, 124, 16, 16},
        Button(kLineButton, "Linie:", 6, 104, 50),
        {kLinePicture, WC_STATIC, WS_VISIBLE | SS_ICON, "", 62, 104, 24, 12},
        Button(kGraphColourButton, "Farbe:", 6, 84, 50),
        {kGraphColourSwatch, WC_STATIC, WS_VISIBLE | SS_FGNDRECT, "", 62, 86, 24, 10},
        {2, WC_STATIC, WS_VISIBLE | SS_TEXT, "Liniendicke:", 6, 66, 50, 8},
        {kLineWidth, WC_SPINBUTTON, WS_VISIBLE | WS_TABSTOP | SPBS_NUMERICONLY, "", 62, 64, 40, 12},
        Button(ids::kCmdApplyGraphs, CP850("~Anwenden").c_str(), 6, 4, 50, WS_GROUP | BS_DEFAULT),
        Button(ids::kCmdOkGraphs, CP850("~Ok").c_str(), 62, 4, 50),
    };
    return t;
}

// ---- the text page: text 1 and its colour -------------------------------------------------------

constexpr page_kit::Row<AddTextRecord> kTextRows[] = {
    page_kit::Entry<&AddTextRecord::TEXT>(kText, Scale::Text, 499),
    page_kit::Swatch<&AddTextRecord::TEXT_COLOUR>(kTextColourSwatch),
};
constexpr page_kit::PageTable<AddTextRecord> kTextTable{
    kTextRows,
    [](PlotControl& pc, AddTextRecord& v) { pc.TEXTS[0].GetPage(v); },
    [](PlotControl& pc, const AddTextRecord& v) { return pc.TEXTS[0].SetPage(0, v); },
};

MRESULT TextPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    static page_kit::PageRecord<AddTextRecord> record(kTextTable);
    static StyleRequest colour;
    if (msg == WM_INITDLG)
        colour.open = 0;
    if (msg == WM_COMMAND && SHORT1FROMMP(mp1) == kTextColourButton) {
        OpenStyleDialog(StyleDialog::Colour, page, colour, &record.values().TEXT_COLOUR, kTextColourSwatch,
                        ids::kCmdApplyAnnotations, CP850("QUENDAL: Beschriftungsfarbe").c_str());
        return 0;
    }
    if (const auto done = page_kit::HandleProtocol(record, page_protocol::kAnnotations, RedrawAnnotations, page, msg,
                                                   mp1, mp2, [] { CloseStyleDialog(colour); }))
        return *done;
    return WinDefDlgProc(page, msg, mp1, mp2);
}

pm::DialogTemplate TextTemplate()
{
    pm::DialogTemplate t{"", 0, 0, 0, 180, 150, {}};
    t.items = {
        {kText, WC_ENTRYFIELD, WS_VISIBLE | WS_TABSTOP, "", 6, 126, 168, 12},
        Button(kTextColourButton, "Farbe:", 6, 104, 50),
        {kTextColourSwatch, WC_STATIC, WS_VISIBLE | SS_FGNDRECT, "", 62, 106, 24, 10},
        Button(ids::kCmdApplyAnnotations, CP850("~Anwenden").c_str(), 6, 4, 50, WS_GROUP | BS_DEFAULT),
        Button(ids::kCmdOkAnnotations, CP850("~Ok").c_str(), 62, 4, 50),
    };
    return t;
}

pm::DialogTemplate RecordingTemplate()
{
    return {"", 0, 0, 0, 180, 150, {{kRecordingLabel, WC_STATIC, WS_VISIBLE | SS_TEXT, "Seite", 6, 130, 100, 8}}};
}

} // namespace

void Register(PlotControl&)
{
    pm::RegisterDialogTemplate(kRecordingPage, RecordingTemplate());
    pm::RegisterDialogTemplate(kDisplayPage, DisplayTemplate());
    pm::RegisterDialogTemplate(kStylePage, StyleTemplate());
    pm::RegisterDialogTemplate(kTextPage, TextTemplate());
    ClearEvents();
}

NoteBookPage Recording(const char* tab, USHORT style, PlotControl& control, LONG skip, const char* status)
{
    return {RecordingPageProc, tab, status, kRecordingPage, kRecordingLabel, skip, style, &control};
}

NoteBookPage Display(PlotControl& control)
{
    return {DisplayPageProc, "~Darstellung", "", kDisplayPage, kAxisRatio, 0, BKA_MAJOR, &control};
}

NoteBookPage Style(PlotControl& control, USHORT style)
{
    return {StylePageProc, "D~arstellung", "", kStylePage, kLineWidth, 0, style, &control};
}

NoteBookPage Text(PlotControl& control)
{
    return {TextPageProc, "Text 1", "Text 1", kTextPage, kText, 0, BKA_MAJOR, &control};
}

std::vector<PageEvent> Events()
{
    std::lock_guard lock(g_mutex);
    return g_events;
}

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
