// Popup menu 150 of the graph pages; the pages' templates come from their rows.
#include "platform/pm/menu.h"
#include "quendal/ui/resources/ids.h"
#include "quendal/ui/resources/page_templates.h"

#include <vector>

namespace resources {

namespace {

// Builds the rows of popup menu 150. "Replace" starts with one child row, for a new graph, and
// "swap" with an empty submenu. Rows for single graphs are not in the template: ids.h reserves 156
// + k and 220 + k for them, so swapping with graph 3 is command 223.
std::vector<pm::MenuTemplateItem> GraphPopup()
{
    using pm::MenuTemplateItem;
    // Shared by both dividing lines; it has no text and the number 0.
    const MenuTemplateItem separator{"", 0, MIS_SEPARATOR};
    return {
        {"Graph 10 ~ersetzen durch", ids::kPopGraphReplace, MIS_TEXT, 0, {{"neuen Graph", ids::kCmdGraphNew}}},
        {"Graph 10 ~tauschen mit", ids::kPopGraphSwap, MIS_TEXT | MIS_SUBMENU, 0, {}},
        {"~Datenfiles von Graph 10 neu laden", ids::kCmdGraphReload},
        separator,
        {"Alle Daten~pfade an Graph 10 (Y-Achse) angleichen", ids::kCmdGraphSameDirectories},
        {"Alle Daten~filenamen an Graph 10 (Y-Achse) angleichen", ids::kCmdGraphSameNames},
        separator,
        {"~Alle absoluten Datenpfade in relative umwandeln", ids::kCmdGraphRelativePaths},
    };
}

} // namespace

void RegisterGraphPagePopup() { pm::RegisterMenu(ids::kMenuGraphPopup, GraphPopup()); }

} // namespace resources
