// Popup menu 300 of the legend page; the coordinate-system pages' templates come from their rows.
#include "platform/pm/menu.h"
#include "quendal/ui/resources/coordinate_texts.h"
#include "quendal/ui/resources/ids.h"
#include "quendal/ui/resources/page_templates.h"

#include <string>

namespace resources {

namespace {

namespace texts = coordinate_texts;

std::vector<pm::MenuTemplateItem> LegendPopup()
{
    return {{std::string(texts::kLegendFromFile.c_str()), ids::kCmdLegendFromFile},
            {std::string(texts::kLegendDefaults.c_str()), ids::kCmdLegendDefaults}};
}

} // namespace

void RegisterCoordinatePagePopup() { pm::RegisterMenu(ids::kMenuLegendPopup, LegendPopup()); }

} // namespace resources
