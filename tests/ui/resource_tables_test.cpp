// Every dialog and menu of the program's resource tables, as a keyboard user and a screen reader
// meet them: radio buttons announced as radio buttons, a name for every button and field, and no
// two mnemonics alike where one Alt+letter would have to choose between them; and as the presenter
// lays them out: no control of a group reaching up into the line of the group's title.
#include "platform/os2/codepage850.h"
#include "platform/pm/dialog.h"
#include "platform/pm/menu.h"
#include "quendal/ui/notebooks/page_templates.h"
#include "quendal/ui/resources/ids.h"
#include "quendal/ui/resources/modeless_dialog_templates.h"
#include "quendal/ui/resources/resources.h"
#include "tests/pm/gui_fixture.h"

#include <QAccessible>
#include <QGroupBox>
#include <QImage>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

namespace {

using pm_test::RunUntil;
using ResourceTables = pm_test::GuiTest;

void RegisterEverything()
{
    resources::RegisterAll();
    notebook_pages::RegisterTemplates();
    resources::RegisterExportDialogTemplate();
    resources::RegisterDataMonitorTemplate();
    resources::RegisterNavigationTemplate();
}

// The mnemonic of a text in lower case ("~Über" gives "ü"), or empty.
std::string Mnemonic(const std::string& cp850_text)
{
    const auto tilde = cp850_text.find('~');
    if (tilde == std::string::npos || tilde + 1 >= cp850_text.size())
        return {};
    return QString::fromUtf8(cp850::ToUtf8(cp850_text.substr(tilde + 1, 1))).toLower().toStdString();
}

// Texts of one menu level that share a mnemonic, as "letter: text, text".
void AddClashes(const std::vector<std::string>& texts, const std::string& where, std::vector<std::string>& clashes)
{
    std::map<std::string, std::vector<std::string>> by_letter;
    for (const std::string& text : texts)
        if (const std::string letter = Mnemonic(text); !letter.empty())
            by_letter[letter].push_back(cp850::ToUtf8(text));
    for (const auto& [letter, shared] : by_letter) {
        if (shared.size() < 2)
            continue;
        std::string line = where + " \"" + letter + "\":";
        for (const std::string& text : shared)
            line += " \"" + text + "\"";
        clashes.push_back(line);
    }
}

void MenuClashes(const std::vector<pm::MenuTemplateItem>& items, const std::string& where,
                 std::vector<std::string>& clashes)
{
    std::vector<std::string> texts;
    for (const pm::MenuTemplateItem& item : items) {
        texts.push_back(item.text);
        if (!item.submenu.empty())
            MenuClashes(item.submenu, where + " > " + cp850::ToUtf8(item.text), clashes);
    }
    AddClashes(texts, where, clashes);
}

TEST_F(ResourceTables, NoMenuLevelAndNoDialogHasTwoControlsWithOneMnemonic)
{
    RegisterEverything();
    std::vector<std::string> clashes;
    const auto menus = pm::RegisteredMenus();
    ASSERT_FALSE(menus.empty());
    for (const auto& [id, items] : menus)
        MenuClashes(items, "menu " + std::to_string(id), clashes);
    const auto dialogs = pm::RegisteredDialogTemplates();
    ASSERT_FALSE(dialogs.empty());
    for (const auto& [id, dialog] : dialogs) {
        std::vector<std::string> texts;
        for (const pm::DialogItem& item : dialog.items)
            texts.push_back(item.text);
        AddClashes(texts, "dialog " + std::to_string(id), clashes);
    }
    for (const std::string& clash : clashes)
        ADD_FAILURE() << clash;
}

bool IsControlAUserOperates(const pm::DialogItem& item)
{
    const std::string cls = item.class_name;
    return cls == WC_BUTTON || cls == WC_ENTRYFIELD || cls == WC_SPINBUTTON || cls == WC_COMBOBOX ||
           cls == WC_LISTBOX || cls == WC_MLE || cls == WC_VALUESET;
}

// Controls whose text, or the text before them, does not say what they are.
struct ExpectedName {
    ULONG dialog, control;
    const char* name;
};
constexpr ExpectedName kExpectedNames[] = {
    {ids::kDlgControl, ids::kMessageField, "Messages:"}, // the log, not the drop target's label before it
    {ids::kDlgNavigation, ids::kNavigationShiftUp, "nach oben"},
    {ids::kDlgNavigation, ids::kNavigationShiftDown, "nach unten"},
    {ids::kDlgOptions, ids::kOptionsFirstEntry, "Parameterfiles:"}, // the group box the field is in
    {ids::kDlgOptions, ids::kOptionsFirstEntry + 3 * ids::kOptionsRowStep, "FLI-Animationen:"},
    {ids::kDlgColour, ids::kIdColourFirst, "Schwarz"},
    {ids::kDlgColour, ids::kIdColourFirst + 15, "Weiß"},
    {ids::kPageContourStyle2, ids::kContourFirstPoint + 1, "Farbton 1"},
};

// Each template loaded as it stands, with the default dialog procedure: what a reader hears of the
// controls before any program code has named them.
TEST_F(ResourceTables, EveryRadioButtonIsOneAndEveryButtonAndFieldHasAName)
{
    RegisterEverything();
    const auto dialogs = pm::RegisteredDialogTemplates();
    for (const auto& [id, dialog] : dialogs) {
        const HWND loaded = WinLoadDlg(HWND_DESKTOP, 0, WinDefDlgProc, 0, id, nullptr);
        ASSERT_NE(loaded, 0u) << id;
        std::vector<HWND> controls;
        for (const pm::DialogItem& item : dialog.items)
            controls.push_back(IsControlAUserOperates(item) ? WinWindowFromID(loaded, item.id) : 0);
        ASSERT_TRUE(RunUntil([&] {
            for (HWND control : controls)
                if (control && !pm::WidgetOfWindow(control))
                    return false;
            return true;
        })) << "dialog "
            << id;
        pm::FlushPresenter();
        for (std::size_t k = 0; k < dialog.items.size(); ++k) {
            if (!controls[k])
                continue;
            const pm::DialogItem& item = dialog.items[k];
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(pm::WidgetOfWindow(controls[k]));
            ASSERT_NE(accessible, nullptr);
            const std::string where = "dialog " + std::to_string(id) + " control " + std::to_string(item.id);
            const ULONG kind = item.style & BS_PRIMARYSTYLES;
            if (std::string(item.class_name) == WC_BUTTON && (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON)) {
                EXPECT_EQ(accessible->role(), QAccessible::RadioButton) << where;
            }
            const QString name = accessible->text(QAccessible::Name);
            EXPECT_FALSE(name.trimmed().isEmpty())
                << where << " (" << item.class_name << " \"" << cp850::ToUtf8(item.text) << "\") has no name";
            for (const ExpectedName& expected : kExpectedNames) {
                if (expected.dialog == id && expected.control == item.id) {
                    EXPECT_EQ(name, QString::fromUtf8(expected.name)) << where;
                }
            }
        }
        WinDestroyWindow(loaded);
    }
}

// The row of a group box's picture where its frame's top line runs: the first row that differs from
// the background near the right-hand side, which a title seldom reaches (-1 when none does).
int FrameTopRow(QGroupBox* group)
{
    const QImage picture = group->grab().toImage();
    const int x = picture.width() - 8;
    if (x < 0)
        return -1;
    const QColor background = picture.pixelColor(x, 0);
    for (int y = 1; y < picture.height(); ++y) {
        const QColor c = picture.pixelColor(x, y);
        if (std::abs(c.lightness() - background.lightness()) > 12)
            return y;
    }
    return -1;
}

// What a control shows, for messages.
std::string Shown(QWidget* w)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
    const QString name = accessible ? accessible->text(QAccessible::Name) : QString();
    return std::string(w->metaObject()->className()) + " \"" + name.toStdString() + "\"";
}

// Each template as the presenter lays it out: a group's controls stand below the line its title
// sits on (where the title's text ends), and the frames of two groups neither overlap nor cross
// (one may hold the other).
TEST_F(ResourceTables, EveryControlStandsInsideTheFrameOfItsGroup)
{
    RegisterEverything();
    const auto dialogs = pm::RegisteredDialogTemplates();
    for (const auto& [id, dialog] : dialogs) {
        const HWND loaded = WinLoadDlg(HWND_DESKTOP, 0, WinDefDlgProc, 0, id, nullptr);
        ASSERT_NE(loaded, 0u) << id;
        QList<QWidget*> controls;
        ASSERT_TRUE(RunUntil([&] {
            QWidget* top = pm::WidgetOfWindow(loaded);
            if (!top)
                return false;
            controls = top->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            return controls.size() >= static_cast<qsizetype>(dialog.items.size());
        })) << "dialog "
            << id;
        pm::FlushPresenter();
        for (QWidget* widget : controls) {
            auto* group = qobject_cast<QGroupBox*>(widget);
            if (!group || group->isHidden() || group->title().isEmpty())
                continue;
            const QRect box = group->geometry();
            const int row = FrameTopRow(group);
            ASSERT_GE(row, 0) << "dialog " << id << " " << Shown(group);
            const int line = box.top() + row;
            for (QWidget* control : controls) {
                if (control == group || control->isHidden())
                    continue;
                const QRect r = control->geometry();
                const std::string where =
                    "dialog " + std::to_string(id) + " " + Shown(group) + " and " + Shown(control);
                if (qobject_cast<QGroupBox*>(control)) {
                    const bool nested = box.contains(r) || r.contains(box);
                    EXPECT_TRUE(nested || !box.intersects(r)) << where << ": frames overlap";
                } else if (box.contains(r.center())) {
                    // A field's own border may cover the line; one dialog unit more and the line runs
                    // through the control's text.
                    EXPECT_GE(r.top(), line - pm::kDialogUnitY)
                        << where << ": the control reaches " << line - r.top() << " pixels above the line";
                }
            }
        }
        WinDestroyWindow(loaded);
    }
}

} // namespace
