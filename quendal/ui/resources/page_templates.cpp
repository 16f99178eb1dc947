// The notebook pages' templates.
#include "quendal/ui/resources/page_templates.h"

#include "quendal/ui/resources/ids.h"

namespace resources {

namespace {

// The page areas of the notebooks (dialog units): a page fills its notebook.
struct PageSize {
    LONG width;
    LONG height;
};
constexpr PageSize kCoordinatePage{180, 176};
constexpr PageSize kAnnotationPage{180, 156};

void RegisterProtocolPages(std::initializer_list<ULONG> dialogs, PageSize size, USHORT apply, USHORT ok)
{
    for (ULONG dialog : dialogs) {
        pm::DialogTemplate page = ProtocolPageTemplate(apply, ok);
        page.cx = size.width;
        page.cy = size.height;
        pm::RegisterDialogTemplate(dialog, std::move(page));
    }
}

} // namespace

pm::DialogTemplate ProtocolPageTemplate(USHORT apply, USHORT ok)
{
    constexpr ULONG kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    return pm::DialogTemplate{"",
                              0,
                              0,
                              0,
                              kCoordinatePage.width,
                              kCoordinatePage.height,
                              {
                                  {apply, WC_BUTTON, kButton | BS_DEFAULT | WS_GROUP, "~Anwenden", 6, 4, 56, 14},
                                  {ok, WC_BUTTON, kButton, "~Ok", 68, 4, 56, 14},
                              }};
}

void RegisterCoordinatePageTemplates()
{
    RegisterProtocolPages({ids::kPageXYAxes, ids::kPageZAxis, ids::kPageCoordinateDisplay, ids::kPageAxisText,
                           ids::kPageLegend, ids::kPageZLegend},
                          kCoordinatePage, ids::kCmdApplyCoordinates, ids::kCmdOkCoordinates);
}

void RegisterAnnotationPageTemplates()
{
    RegisterProtocolPages({ids::kPageText, ids::kPageVector}, kAnnotationPage, ids::kCmdApplyAnnotations,
                          ids::kCmdOkAnnotations);
}

} // namespace resources
