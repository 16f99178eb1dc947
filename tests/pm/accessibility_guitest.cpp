// What assistive tools read of the mirrored controls: roles, radio groups and names, through the
// QAccessible interfaces that Qt's bridge hands to a screen reader.
#include "platform/os2/codepage850.h"
#include "platform/pm/dialog.h"
#include "platform/pm/menu.h"
#include "platform/pm/testing.h"
#include "tests/pm/gui_fixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <vector>

namespace {

using pm_test::RunUntil;
using Accessibility = pm_test::GuiTest;

constexpr ULONG kRadioDialog = 4700;
constexpr ULONG kNamedDialog = 4701;
constexpr ULONG kArrowPointer = 4702;
constexpr ULONG kPopupMenu = 4703;

std::vector<USHORT> g_clicked;

MRESULT RecordingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_CONTROL && SHORT2FROMMP(mp1) == BN_CLICKED)
        g_clicked.push_back(SHORT1FROMMP(mp1));
    if (msg == WM_COMMAND)
        return 0;
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

QAccessibleInterface* Accessible(HWND control)
{
    QWidget* widget = pm::WidgetOfWindow(control);
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

QString NameOf(HWND control)
{
    QAccessibleInterface* accessible = Accessible(control);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<no widget>");
}

bool ShowsChecked(HWND control)
{
    QAccessibleInterface* accessible = Accessible(control);
    return accessible && accessible->state().checked;
}

HWND ShowDialog(ULONG id)
{
    const HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, RecordingProc, 0, id, nullptr);
    EXPECT_NE(dialog, 0u);
    EXPECT_TRUE(RunUntil([&] {
        QWidget* shown = pm::WidgetOfWindow(dialog);
        return shown && shown->isVisible();
    }));
    pm::FlushPresenter();
    return dialog;
}

// Two groups of radio buttons with a check box between them, as the export dialog's layouts.
void RegisterRadioDialog()
{
    constexpr ULONG kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
    pm::RegisterDialogTemplate(kRadioDialog,
                               pm::DialogTemplate{"Format",
                                                  FCF_TITLEBAR | FCF_DLGBORDER,
                                                  10,
                                                  10,
                                                  150,
                                                  90,
                                                  {
                                                      {10, WC_STATIC, WS_VISIBLE | SS_GROUPBOX, "Format", 4, 46, 70, 40},
                                                      {11, WC_BUTTON, kRadio | WS_GROUP, "Portrait", 8, 66, 60, 10},
                                                      {12, WC_BUTTON, kRadio, "Landscape", 8, 54, 60, 10},
                                                      {13, WC_BUTTON, kRadio, "Quadrat", 8, 42, 60, 10},
                                                      {20, WC_STATIC, WS_VISIBLE | SS_GROUPBOX, "Position", 78, 46, 70, 40},
                                                      {21, WC_BUTTON, kRadio | WS_GROUP, "oben", 82, 66, 60, 10},
                                                      {22, WC_BUTTON, kRadio, "unten", 82, 54, 60, 10},
                                                      {30, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX,
                                                       "optimal", 8, 20, 80, 10},
                                                      {DID_OK, WC_BUTTON, WS_VISIBLE | WS_GROUP | BS_PUSHBUTTON, "~OK",
                                                       8, 4, 40, 14},
                                                  },
                                                  WS_VISIBLE});
}

TEST_F(Accessibility, RadioButtonsAreAnnouncedAsRadioButtonsAndChooseOnlyWithinTheirGroup)
{
    RegisterRadioDialog();
    const HWND dialog = ShowDialog(kRadioDialog);
    auto item = [&](ULONG id) { return WinWindowFromID(dialog, id); };
    for (ULONG id : {11u, 12u, 13u, 21u, 22u}) {
        ASSERT_NE(Accessible(item(id)), nullptr) << id;
        EXPECT_EQ(Accessible(item(id))->role(), QAccessible::RadioButton) << id;
    }
    EXPECT_EQ(Accessible(item(30))->role(), QAccessible::CheckBox);
    EXPECT_EQ(Accessible(item(DID_OK))->role(), QAccessible::Button);

    // The program's choices show in both groups at once.
    WinSendDlgItemMsg(dialog, 11, BM_SETCHECK, 1, 0);
    WinSendDlgItemMsg(dialog, 22, BM_SETCHECK, 1, 0);
    pm::FlushPresenter();
    EXPECT_TRUE(ShowsChecked(item(11)));
    EXPECT_TRUE(ShowsChecked(item(22)));

    // A click chooses within its own group and leaves the other group's choice alone.
    g_clicked.clear();
    QTest::mouseClick(pm::WidgetOfWindow(item(12)), Qt::LeftButton);
    ASSERT_TRUE(RunUntil([] { return !g_clicked.empty(); }));
    pm::FlushPresenter();
    EXPECT_EQ(WinSendDlgItemMsg(dialog, 12, BM_QUERYCHECK, 0, 0), 1u);
    EXPECT_EQ(WinSendDlgItemMsg(dialog, 11, BM_QUERYCHECK, 0, 0), 0u);
    EXPECT_EQ(WinSendDlgItemMsg(dialog, 22, BM_QUERYCHECK, 0, 0), 1u);
    EXPECT_FALSE(ShowsChecked(item(11)));
    EXPECT_TRUE(ShowsChecked(item(12)));
    EXPECT_TRUE(ShowsChecked(item(22)));

    // The arrow keys move the choice to the next button of the same group.
    g_clicked.clear();
    QWidget* landscape = pm::WidgetOfWindow(item(12));
    landscape->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(landscape->window()));
    landscape->setFocus();
    QTest::keyClick(landscape, Qt::Key_Down);
    ASSERT_TRUE(RunUntil([] { return !g_clicked.empty(); }));
    EXPECT_EQ(g_clicked.front(), 13);
    EXPECT_EQ(WinSendDlgItemMsg(dialog, 13, BM_QUERYCHECK, 0, 0), 1u);
    EXPECT_EQ(WinSendDlgItemMsg(dialog, 22, BM_QUERYCHECK, 0, 0), 1u);

    // A group the program leaves without a choice shows none, though Qt's groups keep one.
    WinSendDlgItemMsg(dialog, 13, BM_SETCHECK, 0, 0);
    pm::FlushPresenter();
    for (ULONG id : {11u, 12u, 13u})
        EXPECT_FALSE(ShowsChecked(item(id))) << id;
    EXPECT_TRUE(ShowsChecked(item(22)));
    WinDestroyWindow(dialog);
}

// Controls that show no text of their own, or only a sign: a colour choice, an arrow, a field
// inside a titled group, a field after its label.
void RegisterNamedDialog()
{
    pm::RegisterPointer(kArrowPointer, pm::PointerImage{8, 8, std::vector<std::uint32_t>(64, 0xFF000000u)});
    pm::DialogItem colour{11, WC_BUTTON, WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, "", 8, 66, 12, 12};
    colour.name = CP850("Weiß");
    pm::DialogItem arrow{12, WC_BUTTON, WS_VISIBLE | WS_GROUP | BS_PUSHBUTTON | BS_ICON,
                         "#" + std::to_string(kArrowPointer), 30, 66, 28, 14};
    arrow.name = "nach oben";
    pm::DialogItem labelled{31, WC_ENTRYFIELD, WS_VISIBLE | WS_TABSTOP, "", 60, 10, 60, 12};
    labelled.name = "Breite in Pixel";
    pm::RegisterDialogTemplate(kNamedDialog,
                               pm::DialogTemplate{"Namen",
                                                  FCF_TITLEBAR | FCF_DLGBORDER,
                                                  10,
                                                  10,
                                                  160,
                                                  90,
                                                  {
                                                      colour,
                                                      arrow,
                                                      {20, WC_STATIC, WS_VISIBLE | SS_GROUPBOX, "Datenfiles:", 4, 30, 150,
                                                       28},
                                                      {21, WC_ENTRYFIELD, WS_VISIBLE | WS_TABSTOP, "", 8, 36, 90, 12},
                                                      {22, WC_BUTTON, WS_VISIBLE | BS_PUSHBUTTON, "Browse", 100, 35, 40,
                                                       14},
                                                      {30, WC_STATIC, WS_VISIBLE | SS_TEXT, "~Breite:", 8, 10, 40, 10},
                                                      labelled,
                                                  },
                                                  WS_VISIBLE});
}

TEST_F(Accessibility, ControlsWithoutATextOfTheirOwnAreNamedByTheProgramTheirLabelOrTheirGroup)
{
    RegisterNamedDialog();
    const HWND dialog = ShowDialog(kNamedDialog);
    auto item = [&](ULONG id) { return WinWindowFromID(dialog, id); };

    EXPECT_EQ(NameOf(item(11)), QString::fromUtf8("Weiß"));
    // The arrow shows its picture, not the resource reference of its text.
    auto* arrow = qobject_cast<QPushButton*>(pm::WidgetOfWindow(item(12)));
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->text().isEmpty());
    EXPECT_FALSE(arrow->icon().isNull());
    EXPECT_EQ(NameOf(item(12)), QLatin1String("nach oben"));
    // The group's title names the field that opens it; a button with a text keeps its own.
    EXPECT_EQ(NameOf(item(21)), QLatin1String("Datenfiles:"));
    EXPECT_EQ(NameOf(item(22)), QLatin1String("Browse"));
    // The program's own name outranks the label before the field.
    EXPECT_EQ(NameOf(item(31)), QLatin1String("Breite in Pixel"));

    // Names follow the program: a new colour, a retitled group, a name taken back.
    WinSetControlName(item(11), "Rot");
    WinSetDlgItemText(dialog, 20, "Ghostview");
    WinSetControlName(item(31), "");
    pm::FlushPresenter();
    EXPECT_EQ(NameOf(item(11)), QLatin1String("Rot"));
    EXPECT_EQ(NameOf(item(21)), QLatin1String("Ghostview"));
    EXPECT_EQ(NameOf(item(31)), QLatin1String("Breite:"));
    pm_test::SavePicture(pm::GrabWindowPicture(dialog), "pm_named_controls");
    WinDestroyWindow(dialog);
}

// Qt lists no popup window among the application's windows: a reader walking the tree from the
// application would never find a popup menu that opens beside no menu bar.
TEST_F(Accessibility, AnOpenPopupMenuIsAWindowOfTheApplicationWithItsItems)
{
    pm::RegisterMenu(kPopupMenu, {{"~Datei", 1012, MIS_TEXT, 0, {{"~Neu", 1013}}}, {"~Monitor", 1025}});
    WinRegisterClass(1, "PopupOwner", RecordingProc, 0, 4);
    const HWND owner = WinCreateWindow(HWND_OBJECT, "PopupOwner", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 1, nullptr, nullptr);
    const HWND menu = WinLoadMenu(owner, 0, kPopupMenu);
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    ASSERT_NE(application, nullptr);
    // The places among the application's windows where `object` is listed.
    auto listed = [&](QObject* object) {
        std::vector<int> at;
        for (int k = 0; k < application->childCount(); ++k)
            if (QAccessibleInterface* window = application->child(k); window && window->object() == object)
                at.push_back(k);
        return at;
    };

    ASSERT_TRUE(WinPopupMenu(HWND_DESKTOP, owner, menu, 10, 10, 0, PU_KEYBOARD | PU_MOUSEBUTTON1));
    QMenu* popup = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (popup = pm_test::ShownTopLevel<QMenu>()) != nullptr; }));
    const std::vector<int> at = listed(popup);
    ASSERT_EQ(at.size(), 1u) << "the open popup is listed once";
    QAccessibleInterface* shown = application->child(at.front());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->role(), QAccessible::PopupMenu);
    EXPECT_EQ(application->indexOfChild(shown), at.front());
    EXPECT_EQ(shown->parent(), application); // the tree reads the same upwards
    QStringList items;
    for (int k = 0; k < shown->childCount(); ++k)
        items << shown->child(k)->text(QAccessible::Name);
    EXPECT_EQ(items, (QStringList{QStringLiteral("Datei"), QStringLiteral("Monitor")}));

    QPointer<QMenu> closing(popup);
    popup->close();
    ASSERT_TRUE(RunUntil([&] { return !closing || listed(closing).empty(); }));
    WinDestroyWindow(owner);
}

} // namespace
