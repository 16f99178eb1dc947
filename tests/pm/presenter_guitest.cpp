/*
 * Sets up PM windows, dialogs and menus and checks the Qt widgets that mirror them, then works the
 * widgets and checks what comes back to the model. The widgets follow the model with a delay, so
 * the tests poll for them and fetch the pointers inside the poll. Messages to a dialog or menu
 * owner are recorded in one shared list, which is cleared before the step under test. Calls that
 * block until the user answers run in a second thread with its own message queue, while the test's
 * thread keeps Qt going and gives the answer.
 */
#include "platform/os2/codepage850.h"
#include "platform/pm/bitmap.h"
#include "platform/pm/colour_dialog.h"
#include "platform/pm/dialog.h"
#include "platform/pm/menu.h"
#include "platform/pm/presenter.h"
#include "platform/pm/qt/qt_presenter.h"
#include "platform/pm/testing.h"
#include "tests/pm/every_control.h"
#include "tests/pm/gui_fixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QFontMetricsF>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

namespace {

// Two tests register the same template under this id; others use it plus 2 and plus 3, and the
// popup test's menu is 4301. A new template needs an id not yet taken.
constexpr ULONG kDialogId = 4300;

// For WM_CONTROL, id is the control and code its notification. For WM_COMMAND, id is the command,
// and code is just the high half of mp1.
struct Seen {
    ULONG msg;
    USHORT id;
    USHORT code;
};
// Outlives a single test, so whoever reads it by index must clear it first.
std::vector<Seen> g_seen;

MRESULT RecordingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_CONTROL || msg == WM_COMMAND)
        g_seen.push_back({msg, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1)});
    // The default dialog procedure would dismiss the dialog on a command, and the checks after the
    // OK click still need it.
    if (msg == WM_COMMAND)
        return 0; // the dialog stays for the picture
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

using pm_test::RunUntil;
using Presenter = pm_test::GuiTest;

TEST_F(Presenter, DialogWithEveryControlIsShownDrivenAndGrabbed)
{
    pm::RegisterDialogTemplate(kDialogId, pm_test::EveryControl());
    const HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, RecordingProc, 0, kDialogId, nullptr);
    ASSERT_NE(dialog, 0u);
    auto item = [&](ULONG id) { return WinWindowFromID(dialog, id); };
    WinSendDlgItemMsg(dialog, 11, BM_SETCHECK, 1, 0);
    // The upper limit comes first, then the lower. The range is set before the value so that -3
    // already lies within it.
    WinSendDlgItemMsg(dialog, 19, SPBM_SETLIMITS, MPFROMLONG(30), MPFROMLONG(-5));
    WinSendDlgItemMsg(dialog, 19, SPBM_SETCURRENTVALUE, MPFROMLONG(-3), 0);
    // LIT_END is a negative index; the cast keeps its low 16 bits for the message parameter.
    for (const char* text : {"Linear", "Logarithmisch"})
        WinSendDlgItemMsg(dialog, 20, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(text));
    WinSendDlgItemMsg(dialog, 21, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP("Graph 1"));
    // A lone \r and a \r\n pair must both count as one line end, giving three lines in the widget.
    WinSetDlgItemText(dialog, 18, "Meldungen:\rZeile 2\r\nZeile 3"); // the message log's line ends
    const HWND book = item(23);
    const MRESULT first = WinSendMsg(book, BKM_INSERTPAGE, 0, MPFROM2SHORT(BKA_MAJOR, BKA_LAST));
    const MRESULT second = WinSendMsg(book, BKM_INSERTPAGE, 0, MPFROM2SHORT(BKA_MAJOR, BKA_LAST));
    WinSendMsg(book, BKM_SETTABTEXT, first, MPFROMP("~Achsen"));
    WinSendMsg(book, BKM_SETTABTEXT, second, MPFROMP("~Gitter"));

    // Filling the controls can itself cause notifications; dropping them makes entry 0 the click
    // below.
    g_seen.clear();
    QWidget* shown = nullptr;
    QListWidget* major_tabs = nullptr; // a classic notebook has its major tabs down the right side
    // The notebook's two tabs are awaited as well as the dialog, because row 1 is selected further
    // down.
    ASSERT_TRUE(RunUntil([&] {
        shown = pm::WidgetOfWindow(dialog);
        QWidget* notebook = pm::WidgetOfWindow(book);
        major_tabs = notebook ? notebook->findChild<QListWidget*>() : nullptr;
        return shown && shown->isVisible() && major_tabs && major_tabs->count() == 2;
    }));
    EXPECT_EQ(shown->windowTitle(), QString::fromUtf8("Alle Steuerelemente: Übersicht"));
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(pm::WidgetOfWindow(item(18)))->toPlainText(),
              QLatin1String("Meldungen:\nZeile 2\nZeile 3"));

    // A click on the widget and typing through the model give the dialog's messages.
    auto* check = qobject_cast<QCheckBox*>(pm::WidgetOfWindow(item(13)));
    ASSERT_NE(check, nullptr);
    // The four steps from here to the OK click must be recorded in this order. Typing counts as
    // one entry: the whole text gives a single EN_CHANGE at index 1, since index 2 is already the
    // notebook's page turn.
    check->click();
    pm::TypeText(item(17), "Zeit [s]");
    major_tabs->setCurrentRow(1);
    qobject_cast<QAbstractButton*>(pm::WidgetOfWindow(item(DID_OK)))->click();
    // At least four, as later messages would do no harm to the first four checked.
    ASSERT_TRUE(RunUntil([&] { return g_seen.size() >= 4; }));
    EXPECT_EQ(g_seen[0].msg, WM_CONTROL);
    EXPECT_EQ(g_seen[0].id, 13);
    EXPECT_EQ(g_seen[0].code, BN_CLICKED);
    EXPECT_EQ(g_seen[1].code, EN_CHANGE);
    EXPECT_EQ(g_seen[2].id, 23);
    EXPECT_EQ(g_seen[2].code, BKN_PAGESELECTED);
    EXPECT_EQ(g_seen[3].msg, WM_COMMAND);
    EXPECT_EQ(g_seen[3].id, DID_OK);
    // The click on the Qt widget must have changed the model's check state too, not just sent a
    // notification.
    EXPECT_EQ(WinSendDlgItemMsg(dialog, 13, BM_QUERYCHECK, 0, 0), 1u);
    // The text was typed into the model, so here the widget is the side that lags and has to be
    // polled.
    ASSERT_TRUE(RunUntil([&] {
        auto* edit = qobject_cast<QLineEdit*>(pm::WidgetOfWindow(item(17)));
        return edit && edit->text() == QLatin1String("Zeit [s]");
    }));

    // A box asked by another thread is shown and answered through the model.
    std::atomic<ULONG> answer{0};
    // WinMessageBox returns only when the box is answered. In the test's own thread it would leave
    // nobody to find the box and answer it.
    std::thread asker([&] {
        HMQ q = WinCreateMsgQueue(1, 0);
        answer = WinMessageBox(HWND_DESKTOP, dialog, CP850("Überschreiben?").c_str(), "QUENDAL Warnung", 0,
                               MB_YESNO | MB_ICONQUESTION);
        WinDestroyMsgQueue(q);
    });
    QMessageBox* box = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (box = pm_test::ShownTopLevel<QMessageBox>()) != nullptr; }));
    EXPECT_EQ(box->text(), QString::fromUtf8("Überschreiben?"));
    // It holds its owner's input while it is open.
    EXPECT_EQ(box->window()->parentWidget(), shown);
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    QStringList labels;
    for (QAbstractButton* button : box->buttons())
        labels << button->text();
    EXPECT_TRUE(labels.contains(QLatin1String("&Ja")) && labels.contains(QLatin1String("&Nein")));
    // Exactly one box may be open, otherwise the front serial could belong to another one.
    ASSERT_EQ(pm::OpenBoxSerials().size(), 1u);
    EXPECT_TRUE(pm::AnswerBox(pm::OpenBoxSerials().front(), MBID_NO));
    // Join only after the answer: until then the asker is held in WinMessageBox, and this thread
    // would wait for it without end.
    asker.join();
    EXPECT_EQ(answer.load(), MBID_NO);

    pm_test::SavePicture(pm::GrabWindowPicture(item(17)), "pm_every_control"); // any window shows its dialog
    WinDestroyWindow(dialog);
}

TEST_F(Presenter, BitmapIsPaintedBottomRowFirstAndScaled)
{
    WinRegisterClass(1, "BitmapClient", WinDefWindowProc, 0, 4);
    ULONG flags = FCF_TITLEBAR;
    HWND client = 0;
    const HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "BitmapClient", "Bild", 0, 0, 1, &client);
    // The 2 x 2 bitmap is stretched over the window, so at 40 x 20 one bitmap pixel covers 20 x
    // 10.
    WinSetWindowPos(frame, 0, 0, 0, 40, 20, SWP_SIZE | SWP_MOVE | SWP_SHOW);
    // 2 x 2 pixels: bottom row red, top row blue.
    const std::uint16_t pixels[4] = {0xF800, 0xF800, 0x001F, 0x001F};
    // The pixels are 5-6-5 colours: 0xF800 has the five red bits set, 0x001F the five blue ones.
    // The first two values are the bottom row, as in PM bitmaps.
    ASSERT_TRUE(pm::AttachBitmap(client, pixels, 2, 2, 2));
    QWidget* shown = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        shown = pm::WidgetOfWindow(client);
        return shown && shown->isVisible();
    }));
    const QImage image = shown->grab().toImage();
    ASSERT_EQ(image.width(), 40);
    // QImage counts rows from the top, so y = 15 is in the lower half. Five full bits must widen
    // to 255; a bare shift would give 31 * 8 = 248.
    EXPECT_EQ(QColor(image.pixel(20, 15)).red(), 255); // lower half
    EXPECT_EQ(QColor(image.pixel(20, 4)).blue(), 255); // upper half
    pm::DetachBitmap(client);
    WinDestroyWindow(frame);
}

TEST_F(Presenter, PopupMenuShowsTheModelsItemsAndPostsTheChoice)
{
    // Needed because the wait below ends as soon as the list is not empty, and an earlier test's
    // entries would end it at once.
    g_seen.clear();
    pm::RegisterMenu(4301, {{"~Graph(en)", 1027}, {"Gesperrt", 1028}});
    WinRegisterClass(1, "PopupOwner", RecordingProc, 0, 4);
    // An object window is not on the screen; it is there to receive the command.
    const HWND owner = WinCreateWindow(HWND_OBJECT, "PopupOwner", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 1, nullptr, nullptr);
    const HWND menu = WinLoadMenu(owner, 0, 4301);
    // The second parameter is mask and value: the disabled bit is the one to change, and it is
    // set.
    WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(1028, TRUE), MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED));
    // The call returns while the menu is still open; the choice arrives later as a WM_COMMAND to
    // the owner.
    ASSERT_TRUE(WinPopupMenu(HWND_DESKTOP, owner, menu, 10, 10, 0, PU_KEYBOARD | PU_MOUSEBUTTON1));
    QMenu* popup = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (popup = pm_test::ShownTopLevel<QMenu>()) != nullptr; }));
    ASSERT_EQ(popup->actions().size(), 2);
    EXPECT_EQ(popup->actions()[0]->text(), QLatin1String("&Graph(en)"));
    EXPECT_FALSE(popup->actions()[1]->isEnabled());
    popup->actions()[0]->trigger();
    ASSERT_TRUE(RunUntil([] { return !g_seen.empty(); }));
    EXPECT_EQ(g_seen[0].msg, WM_COMMAND);
    EXPECT_EQ(g_seen[0].id, 1027);
    popup->close();
    WinDestroyWindow(owner);
}

// Where each line's text after its tabs begins, in pixels, as Qt lays the text out.
std::vector<qreal> ColumnStarts(QPlainTextEdit* edit)
{
    std::vector<qreal> starts;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        // The last tab counts, so a run such as \t\t\t is one gap, and tab + 1 is the first
        // character of the second column. Lines without a tab are skipped.
        const int tab = static_cast<int>(block.text().lastIndexOf(QLatin1Char('\t')));
        // A block that Qt has not laid out yet has no lines and is left out, so the caller must
        // check how many starts it got.
        if (tab >= 0 && block.layout() && block.layout()->lineCount() > 0)
            starts.push_back(block.layout()->lineAt(0).cursorToX(tab + 1));
    }
    return starts;
}

// Lines counted with tabs for one font: the columns after the tabs line up in the presenter's
// proportional font only when the tab stops follow the widths of the cells.
TEST_F(Presenter, TabSeparatedColumnsOfAReadOnlyTextLineUpAndAnEditedOneKeepsItsTabs)
{
    // Code page 850 text. The e after \xe1 is written as \x65 because a hex escape takes in all
    // hex digits that follow, and a plain e would become part of it. The heading has no tab; the
    // other four lines have 3, 1, 1 and 3.
    const char* const lines = "Optionen:\r\n"
                              "  -dpi N\t\t\tAufl\x94sung [dpi]\r\n"
                              "  -geom(etry) nxm\tGrafikfenstergr\x94\xe1\x65\r\n"
                              "  -dm+ Intervall N\tDatenmonitor\r\n"
                              "  -cursor\t\t\tCursormodus einschalten";
    // Both fields get the same text; they differ in MLS_READONLY, which decides whether the
    // columns are aligned.
    pm::RegisterDialogTemplate(kDialogId + 3,
                               pm::DialogTemplate{"Meldungen",
                                                  FCF_TITLEBAR,
                                                  10,
                                                  10,
                                                  200,
                                                  120,
                                                  {
                                                      {11, WC_MLE, WS_VISIBLE | MLS_READONLY, "", 2, 62, 196, 56},
                                                      {12, WC_MLE, WS_VISIBLE, "", 2, 2, 196, 56},
                                                  },
                                                  WS_VISIBLE});
    const HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, RecordingProc, 0, kDialogId + 3, nullptr);
    WinSetDlgItemText(dialog, 11, lines);
    WinSetDlgItemText(dialog, 12, lines);
    QPlainTextEdit* log = nullptr;
    QPlainTextEdit* edited = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        log = qobject_cast<QPlainTextEdit*>(pm::WidgetOfWindow(WinWindowFromID(dialog, 11)));
        edited = qobject_cast<QPlainTextEdit*>(pm::WidgetOfWindow(WinWindowFromID(dialog, 12)));
        return log && edited && log->isVisible() && !log->toPlainText().isEmpty() && !edited->toPlainText().isEmpty();
    }));
    // The poll proves only that the text has arrived. The positions are read after this flush.
    pm::FlushPresenter();
    const std::vector<qreal> starts = ColumnStarts(log);
    // Five lines less the heading. A line not laid out would be missing here and make the
    // comparison below pass on too few.
    ASSERT_EQ(starts.size(), 4u);
    for (qreal start : starts)
        EXPECT_DOUBLE_EQ(start, starts.front()) << "the columns after the tabs start at different places";
    // The widest first column still ends before the second begins.
    const QFontMetricsF metrics(log->font());
    EXPECT_GT(starts.front(), metrics.horizontalAdvance(QStringLiteral("  -dm+ Intervall N")));
    // 3 + 1 + 1 + 3: in the field the user can edit, no tab may be lost.
    EXPECT_EQ(edited->toPlainText().count(QLatin1Char('\t')), 8);
    pm_test::SavePicture(pm::GrabWindowPicture(dialog), "pm_aligned_columns");
    WinDestroyWindow(dialog);
}

TEST_F(Presenter, ColourDialogStandsOverItsOwnerAndGivesTheChosenColourOrCancelled)
{
    pm::RegisterDialogTemplate(kDialogId + 2,
                               pm::DialogTemplate{"Darstellung", FCF_TITLEBAR, 10, 10, 120, 80, {}, WS_VISIBLE});
    const HWND page = WinLoadDlg(HWND_DESKTOP, 0, WinDefDlgProc, 0, kDialogId + 2, nullptr);
    // The page has to be on the screen first, as the colour dialog is checked to be its child.
    ASSERT_TRUE(RunUntil([&] { return pm::WidgetOfWindow(page) && pm::WidgetOfWindow(page)->isVisible(); }));
    // One round per way of closing the dialog.
    struct Case {
        bool accept;
        LONG expected;
    };
    for (const Case c : {Case{true, 0x123456}, Case{false, CLRDLG_CANCELLED}}) {
        // Fresh for each round. The start value 0 and the colour offered, 0x00A0FF, both differ
        // from 0x123456, so neither can pass for the chosen one.
        std::atomic<LONG> chosen{0};
        std::atomic<bool> answered{false};
        std::thread notebook([&] {
            HMQ q = WinCreateMsgQueue(1, 0);
            chosen = WinColourDlg(page, 0x00A0FF);
            // Set after the result is stored, so whoever sees it true also finds the result there.
            answered = true;
            WinDestroyMsgQueue(q);
        });
        QColorDialog* dialog = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (dialog = pm_test::ShownTopLevel<QColorDialog>()) != nullptr; }));
        // The long is 0x00RRGGBB: 0x00A0FF is red 0, green 0xA0, blue 0xFF.
        EXPECT_EQ(dialog->currentColor(), QColor(0x00, 0xA0, 0xFF));
        EXPECT_EQ(dialog->window()->parentWidget(), pm::WidgetOfWindow(page));
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        if (c.accept) {
            pm_test::SavePicture(dialog->grab().toImage(), "pm_colour_dialog");
            dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
            dialog->accept();
        } else {
            dialog->reject();
        }
        // Waiting this way keeps Qt running until the call has returned in the other thread; going
        // straight to join would stop it.
        ASSERT_TRUE(RunUntil([&] { return answered.load(); }));
        notebook.join();
        EXPECT_EQ(chosen.load(), c.expected);
    }
    WinDestroyWindow(page);
}

// Whether a widget mirrors the model window, found among all widgets: asking the presenter for it
// would have it make the window at once.
bool Made(HWND hwnd)
{
    const QWidgetList all = QApplication::allWidgets();
    // A widget without the property reads as 0, so a handle of 0 would match unrelated widgets.
    // Pass the handle of a real window.
    return std::any_of(all.begin(), all.end(), [hwnd](QWidget* widget) {
        return widget->property("pmWindow").toULongLong() == static_cast<qulonglong>(hwnd);
    });
}

// Records whether the controls of a window existed when its widget was first shown.
class ShowWatch : public QObject {
public:
    // The filter sits on the application, so it sees the events of widgets that do not exist yet.
    // The frame's widget may be made after the watch.
    ShowWatch(HWND frame, HWND control) : frame_(frame), control_(control) { qApp->installEventFilter(this); }
    ~ShowWatch() override { qApp->removeEventFilter(this); }
    bool shown = false;
    // Stays false when the control was missing at the first show, even if it is made later.
    bool whole = false;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // Only the first show counts, and the control is looked for at that very moment. Asking
        // after the show could find a control made too late.
        if (event->type() == QEvent::Show && !shown &&
            object->property("pmWindow").toULongLong() == static_cast<qulonglong>(frame_)) {
            shown = true;
            whole = Made(control_);
        }
        // The event goes on to its widget; the watch only looks.
        return false;
    }

private:
    HWND frame_, control_;
};

// At the start the controls of hidden windows (the menu window's) are made only once the first
// window on the screen has been painted, so the first plot waits for none of them; a hidden window
// that is shown meanwhile shows with all its controls.
TEST_F(Presenter, HiddenWindowsAreMadeOnlyAfterTheFirstPaintAndShowWhole)
{
    WinRegisterClass(1, "HeldClient", WinDefWindowProc, 0, 4);
    ULONG flags = FCF_TITLEBAR;
    HWND menu_client = 0;
    const HWND menu = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "HeldClient", "Menü", 0, 0, 1, &menu_client);
    pm::RegisterDialogTemplate(kDialogId, pm_test::EveryControl());
    // The dialog hangs under the menu window, which is never shown in this test, so its controls
    // stay hidden whatever their own style says.
    const HWND dialog = WinLoadDlg(menu_client, menu_client, RecordingProc, 0, kDialogId, nullptr);
    ASSERT_NE(dialog, 0u);
    const HWND check = WinWindowFromID(dialog, 13);
    HWND graph_client = 0;
    const HWND graph = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "HeldClient", "Bild", 0, 0, 1, &graph_client);
    // Visible by its style, but its frame is still hidden.
    const HWND button = WinCreateWindow(graph_client, WC_BUTTON, "Knopf", WS_VISIBLE, 0, 0, 30, 10, graph_client,
                                        HWND_TOP, 7, nullptr, nullptr);
    ASSERT_NE(button, 0u);
    int rounds = 0;
    // The result does not matter: the condition turns true on its 11th call, which gives the
    // presenter several rounds in which it could wrongly make the controls.
    RunUntil([&] { return ++rounds > 10; });
    EXPECT_FALSE(Made(check)) << "a control of a hidden window was made before any window showed";
    EXPECT_FALSE(Made(button));

    // Must exist before the frame is shown, or it would miss the first show event.
    const ShowWatch watch(graph, button);
    WinSetWindowPos(graph, 0, 0, 0, 60, 40, SWP_SIZE | SWP_MOVE | SWP_SHOW);
    // The second half waits for the other side of the rule: once a window is on the screen, the
    // hidden dialog's controls are made without being asked for.
    ASSERT_TRUE(RunUntil([&] { return watch.shown && Made(check); }));
    EXPECT_TRUE(watch.whole) << "the window showed before its controls were made";
    WinDestroyWindow(graph);
    WinDestroyWindow(menu);
}

} // namespace
