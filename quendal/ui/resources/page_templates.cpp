// What the notebook pages' templates share.
#include "quendal/ui/resources/page_templates.h"

namespace resources {

// Returns a frameless page template with two buttons along the bottom edge, whose ids the caller
// chooses, and registers nothing, so the caller can still add items above them, from y = 18
// upward, before registering it.
pm::DialogTemplate ProtocolPageTemplate(USHORT apply, USHORT ok)
{
    constexpr ULONG kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    return pm::DialogTemplate{"",
                              0,
                              0,
                              0,
                              kCoordinatePageWidth,
                              kCoordinatePageHeight,
                              {
                                  {apply, WC_BUTTON, kButton | BS_DEFAULT | WS_GROUP, "~Anwenden", 6, 4, 56, 14},
                                  {ok, WC_BUTTON, kButton, "~Ok", 68, 4, 56, 14},
                              }};
}

} // namespace resources
