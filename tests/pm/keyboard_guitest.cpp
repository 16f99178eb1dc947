/*
 * Drives a dialog of the layer through Qt's keyboard handling and checks where the focus goes and
 * which commands come back. Both tests register the same template, load it with AxesProc and look
 * up the Qt widgets behind its windows. The widgets follow the windows as messages are pumped, so
 * a test waits with RunUntil, flushes the presenter and activates the window before it asks Qt for
 * the focus. WM_COMMAND messages gather in g_commands.
 */
#include "platform/os2/codepage850.h"
#include "platform/pm/dialog.h"
#include "tests/pm/gui_fixture.h"

#include <QAccessible>
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <vector>

namespace {

using pm_test::RunUntil;
using Keyboard = pm_test::GuiTest;

constexpr ULONG kAxesDialog = 4600;
std::vector<USHORT> g_commands;

// Commands are recorded and go no further: WinDefDlgProc would dismiss the dialog on DID_OK, and
// the test still reads its check box and takes its picture afterwards.
MRESULT AxesProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_COMMAND) {
        g_commands.push_back(SHORT1FROMMP(mp1));
        return 0;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// The order of the rows matters: each text stands right before the control it labels, 11 before
// 12, 13 before 14 and 15 before 16, and the mnemonics test relies on it.
void RegisterAxesDialog()
{
    pm::RegisterDialogTemplate(
        kAxesDialog,
        pm::DialogTemplate{
            CP850("Achsen: Größe und Überschrift").c_str(),
            FCF_TITLEBAR | FCF_DLGBORDER,
            20,
            20,
            200,
            110,
            {
                {10, WC_STATIC, WS_VISIBLE | SS_GROUPBOX, "~Ticks", 4, 40, 120, 64},
                {11, WC_STATIC, WS_VISIBLE | SS_TEXT, "Ma~jor:", 10, 80, 40, 8},
                {12, WC_ENTRYFIELD, WS_VISIBLE | WS_TABSTOP, "", 54, 78, 60, 10},
                {13, WC_STATIC, WS_VISIBLE | SS_TEXT, "Mi~nor:", 10, 62, 40, 8},
                {14, WC_SPINBUTTON, WS_VISIBLE | WS_TABSTOP, "", 54, 60, 60, 12},
                {15, WC_STATIC, WS_VISIBLE | SS_TEXT, CP850("Ü~berschrift:").c_str(), 4, 24, 60, 8},
                {16, WC_ENTRYFIELD, WS_VISIBLE | WS_TABSTOP, "", 66, 22, 120, 10},
                {17, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, CP850("~Gitter über alles").c_str(), 130, 80,
                 66, 10},
                {DID_OK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_DEFAULT, "~Ok", 4, 4, 40, 14},
                {DID_CANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "~Abbrechen", 50, 4, 50, 14},
            },
            WS_VISIBLE});
}

// Without an accessible interface the result is an empty name, so a comparison fails instead of
// dereferencing null.
QString AccessibleName(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// A program focuses a control of a window that is hidden, as a notebook focuses its first page
// before its frame shows: the keys typed once it shows go to that control.
TEST_F(Keyboard, TheFocusGivenToAHiddenWindowIsTheFocusOnceItShows)
{
    RegisterAxesDialog();
    const HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, AxesProc, 0, kAxesDialog, nullptr);
    ASSERT_NE(dialog, 0u);
    const HWND heading = WinWindowFromID(dialog, 16); // not the first control in the tab order
    WinShowWindow(dialog, FALSE);
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, heading));
    ASSERT_TRUE(RunUntil([&] { return pm::WidgetOfWindow(heading) != nullptr; }));
    pm::FlushPresenter();
    ASSERT_FALSE(pm::WidgetOfWindow(dialog)->isVisible());
    WinShowWindow(dialog, TRUE);
    QWidget* shown = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (shown = pm::WidgetOfWindow(dialog)) && shown->isVisible(); }));
    pm::FlushPresenter();
    // QApplication::focusWidget() is null while no window of the application is active, so
    // activation must come first.
    shown->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
    EXPECT_EQ(QApplication::focusWidget(), pm::WidgetOfWindow(heading));
    WinDestroyWindow(dialog);
}

TEST_F(Keyboard, MnemonicsAreUnderlinedWorkWithAltAndNameTheControlsTheyLabel)
{
    RegisterAxesDialog();
    // The list is shared by the whole file, so commands of an earlier test must go.
    g_commands.clear();
    const HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, AxesProc, 0, kAxesDialog, nullptr);
    ASSERT_NE(dialog, 0u);
    auto widget = [&](ULONG id) { return pm::WidgetOfWindow(WinWindowFromID(dialog, id)); };
    QWidget* shown = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (shown = pm::WidgetOfWindow(dialog)) && shown->isVisible() && widget(16); }));
    pm::FlushPresenter();
    shown->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown));

    // A text before a control is its label: the screen reader's name and Alt+letter's target.
    struct Label {
        ULONG label, control;
        const char* name;
        Qt::Key key;
    };
    for (const Label& l : {Label{11, 12, "Major:", Qt::Key_J}, Label{13, 14, "Minor:", Qt::Key_N},
                           Label{15, 16, "Überschrift:", Qt::Key_B}}) {
        auto* label = qobject_cast<QLabel*>(widget(l.label));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->buddy(), widget(l.control)) << l.name;
        EXPECT_EQ(AccessibleName(widget(l.control)), QString::fromUtf8(l.name));
        QTest::keyClick(shown, l.key, Qt::AltModifier);
        // A widget with a focus proxy hands the focus on, so the proxy is then the one Qt reports.
        EXPECT_EQ(QApplication::focusWidget(),
                  widget(l.control)->focusProxy() ? widget(l.control)->focusProxy() : widget(l.control))
            << l.name;
    }
    // A group's mnemonic goes to the first control inside it, past its texts.
    EXPECT_EQ(qobject_cast<QGroupBox*>(widget(10))->focusProxy(), widget(12));
    // The loop left the focus in control 16, so finding it in 12 shows that Alt+T moved it; text
    // 11 also lies in the group but is passed over.
    QTest::keyClick(shown, Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), widget(12));
    EXPECT_EQ(AccessibleName(widget(17)), QString::fromUtf8("Gitter über alles"));

    // Alt+letter of a button clicks it; of a check box toggles it.
    QTest::keyClick(shown, Qt::Key_G, Qt::AltModifier);
    QTest::keyClick(shown, Qt::Key_O, Qt::AltModifier);
    ASSERT_TRUE(RunUntil([] { return !g_commands.empty(); }));
    // The check box was toggled first, so DID_OK at the front also shows that toggling it sent no
    // command.
    EXPECT_EQ(g_commands.front(), DID_OK);
    EXPECT_EQ(WinSendDlgItemMsg(dialog, 17, BM_QUERYCHECK, 0, 0), 1u);
    // The layer marks a mnemonic with ~ and Qt with &, so "~Abbrechen" arrives as "&Abbrechen".
    EXPECT_EQ(qobject_cast<QAbstractButton*>(widget(DID_CANCEL))->text(), QLatin1String("&Abbrechen"));
    pm::FlushPresenter();
    pm_test::SavePicture(pm::GrabWindowPicture(dialog), "pm_mnemonics_dialog");
    WinDestroyWindow(dialog);
}

} // namespace
