// Dialog 100: the control dialog in the client of the menu window, with the message log.
#include "platform/pm/dialog.h"
#include "quendal/ui/resources/dialog_layout.h"
#include "quendal/ui/resources/ids.h"
#include "quendal/ui/resources/resources.h"

namespace resources {

void RegisterControlDialogTemplate()
{
    using layout::kControlDialogHeight;
    using layout::kControlDialogWidth;
    pm::RegisterDialogTemplate(
        ids::kDlgControl,
        pm::DialogTemplate{"",
                           0,
                           0,
                           0,
                           kControlDialogWidth,
                           kControlDialogHeight,
                           {
                               // The label of the log comes right before it: it names the log.
                               {ids::kDropLabel, WC_STATIC, WS_VISIBLE | SS_TEXT, "Drop files here ->",
                                kControlDialogWidth - 96, kControlDialogHeight - 12, 92, 9},
                               {ids::kMessagesLabel, WC_STATIC, WS_VISIBLE | SS_TEXT, "Messages:", 4,
                                kControlDialogHeight - 12, 100, 9},
                               {ids::kMessageField, WC_MLE, WS_VISIBLE | MLS_READONLY, "", 4, 4,
                                kControlDialogWidth - 8, kControlDialogHeight - 18},
                           },
                           WS_VISIBLE});
}

} // namespace resources
