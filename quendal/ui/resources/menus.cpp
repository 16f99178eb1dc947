// Menu 99 of the menu window and popup menu 1000 of the graph window.
#include "platform/os2/codepage850.h"
#include "platform/pm/menu.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/resources/ids.h"
#include "quendal/ui/resources/resources.h"

namespace resources {

namespace {

using pm::MenuTemplateItem;

// Separators carry an empty text and id 0, so they have no command of their own and cannot be told
// apart by id. A new item is built on each call, which lets the menu lists below call this
// wherever a group ends.
MenuTemplateItem Separator() { return MenuTemplateItem{"", 0, MIS_SEPARATOR}; }

// The id belongs to the entry that opens the submenu, not to its children, which bring their own.
// Because the result is itself a MenuTemplateItem, submenus nest to any depth, as the history list
// inside the file menu does.
MenuTemplateItem Submenu(const char* text, USHORT id, std::vector<MenuTemplateItem> items)
{
    // The fields are filled by position, so the 0 has to stay to put the children in the fifth
    // one. Moving the by-value parameter saves a second copy of the whole subtree.
    return MenuTemplateItem{text, id, MIS_TEXT, 0, std::move(items)};
}

// Six free history slots; the menu window gives them the texts of the list when it opens.
std::vector<MenuTemplateItem> HistoryItems(USHORT first)
{
    std::vector<MenuTemplateItem> items;
    // Slot ids run without gaps from first to first + kHistorySlots - 1; with six slots and first
    // = 200 that is 200 to 205. That range must stay free of other commands. All slots start with
    // the same text, so only the id tells them apart. The sum is an int after promotion, and the
    // cast is needed because braces reject a narrowing conversion.
    for (USHORT slot = 0; slot < kHistorySlots; ++slot)
        items.push_back({kEmptyHistorySlot, static_cast<USHORT>(first + slot)});
    return items;
}

// A tilde marks the next letter as the mnemonic, and siblings here use different letters:
// "K~oordinatensystem & Graph(en)" takes the o because "~Koordinatensystem" already has the K.
// Check the neighbours before adding or renaming an entry.
std::vector<MenuTemplateItem> MainMenu()
{
    // Texts with umlauts go through CP850 to get the code page of the menu; plain ASCII texts need
    // no conversion. A new text with an umlaut needs the same wrapping.
    return {
        Submenu("~Datei", ids::kSubmenuFile,
                {{"~Neu", ids::kCmdNew},
                 {"~Laden", ids::kCmdLoad},
                 Submenu("~History", ids::kCmdHistory, HistoryItems(ids::kCmdHistoryFirst)),
                 {"~Speichern", ids::kCmdSave},
                 {"Speichern ~unter", ids::kCmdSaveAs},
                 Separator(),
                 {"File-E~xport/Drucken", ids::kCmdExport},
                 Separator(),
                 {"Programm~ende", ids::kCmdExit}}),
        Submenu("~Bearbeiten", ids::kSubmenuEdit,
                {{"~Koordinatensystem", ids::kCmdCoordinateSystem},
                 {"~Graph(en)", ids::kCmdGraphs},
                 {"Z-~Legende", ids::kCmdLegend},
                 {"K~oordinatensystem & Graph(en)", ids::kCmdCoordinateSystemAndGraphs},
                 {"~Wahlfreie Beschriftung/Vektoren", ids::kCmdAnnotations}}),
        Submenu("~Extras", ids::kSubmenuTools,
                {{"~Monitor", ids::kCmdDataMonitor}, {"~Navigation", ids::kCmdNavigation}}),
        Submenu("~Optionen", ids::kSubmenuOptions,
                {{"~Standardpfade", ids::kCmdDefaultPaths},
                 {"~Programmaufrufe", ids::kCmdProgramCalls},
                 {"Pfade und Aufrufe neu ~einlesen", ids::kCmdRereadSettings},
                 Separator(),
                 {"~Dateninfo", ids::kCmdDataInfo},
                 {"~Infos anzeigen", ids::kCmdShowInfos},
                 {"~Cursormodus", ids::kCmdCursorMode},
                 {std::string(CP850("Vor dem Überschreiben ~warnen")), ids::kCmdWarnOverwrite},
                 {std::string(CP850("Menüfenster ~automatisch schließen")), ids::kCmdAutoClose},
                 {"Notebooks mit ~Reitern", ids::kCmdTabbedNotebooks}}),
        Submenu("Dar~stellung", ids::kSubmenuView,
                {{"~Layout", ids::kCmdLayoutMode}, {"An ~Fenster anpassen", ids::kCmdFitToWindow}}),
        Submenu("~Hilfe", ids::kSubmenuHelp,
                {{"F1 ~HTML-Handbuch", ids::kCmdManual},
                 {"F2 ~Postscript-Preview", ids::kCmdPreview},
                 Separator(),
                 {std::string(CP850("~Über QUENDAL")), ids::kCmdAbout}}),
    };
}

// Entries that also exist in the main menu mostly have their own kPop ids here, so a command
// handler has to know both constants. The window submenu's children and the two help entries use
// kCmd ids instead. The history slots count from kPopHistoryFirst, apart from the main menu's
// range.
std::vector<MenuTemplateItem> PopupMenu()
{
    // F1 and F2 in the last two labels are only text; the template binds no key to them.
    return {
        Submenu("~Datei", ids::kPopFile,
                {{"~Neu", ids::kPopNew},
                 {"~Laden", ids::kPopLoad},
                 Submenu("~History", ids::kPopHistory, HistoryItems(ids::kPopHistoryFirst)),
                 {"~Speichern", ids::kPopSave},
                 {"Speichern ~unter", ids::kPopSaveAs},
                 Separator(),
                 {"File-E~xport/Drucken", ids::kPopExport},
                 Separator(),
                 {"Programm~ende", ids::kPopExit}}),
        Submenu("~Bearbeiten", ids::kPopEdit,
                {{"~Koordinatensystem", ids::kPopCoordinateSystem},
                 {"~Graph(en)", ids::kPopGraphs},
                 {"~Legende", ids::kPopLegend},
                 {"K~oordinatensystem & Graph(en)", ids::kPopCoordinateSystemAndGraphs},
                 {"~Wahlfreie Beschriftung/Vektoren", ids::kPopAnnotations}}),
        Submenu("~Fenster", ids::kPopWindow,
                {{"~Datenfiles neu laden", ids::kCmdReloadData},
                 {"~Parameter & Datenfiles neu laden", ids::kCmdReloadParameters},
                 {"~Skalieren", ids::kCmdScaleWindow},
                 {"~Aktualisieren", ids::kCmdRedraw},
                 {"~Klonen", ids::kCmdClone},
                 {"~Hauptmenu anzeigen", ids::kCmdShowMenuWindow}}),
        {"~Monitor", ids::kPopDataMonitor},
        {"~Navigation", ids::kPopNavigation},
        Submenu("~Optionen", ids::kPopOptions,
                {{"~Dateninfo", ids::kPopDataInfo},
                 {"~Infos anzeigen", ids::kPopShowInfos},
                 {"~Cursormodus", ids::kPopCursorMode},
                 {std::string(CP850("Vor dem Überschreiben ~warnen")), ids::kPopWarnOverwrite},
                 {std::string(CP850("Menüfenster ~automatisch schließen")), ids::kPopAutoClose},
                 {"Notebooks mit ~Reitern", ids::kPopTabbedNotebooks},
                 Separator(),
                 {"~Standardpfade", ids::kPopDefaultPaths},
                 {"~Programmaufrufe", ids::kPopProgramCalls},
                 {"Pfade und Aufrufe neu ~einlesen", ids::kPopRereadSettings}}),
        Submenu("Dar~stellung", ids::kPopView,
                {{"~Layout", ids::kPopLayoutMode}, {"An ~Fenster anpassen", ids::kPopFitToWindow}}),
        Separator(),
        {"F1 ~HTML-Handbuch", ids::kCmdManual},
        {"F2 ~Postscript-Preview", ids::kCmdPreview},
    };
}

} // namespace

// Both trees are built afresh on each call and passed on as temporaries, so nothing is kept here.
// The call has to come before a menu is looked up by either id.
void RegisterMenus()
{
    // The two registrations share no data, so their order does not matter.
    pm::RegisterMenu(ids::kMenuMain, MainMenu());
    pm::RegisterMenu(ids::kMenuPopup, PopupMenu());
}

} // namespace resources
