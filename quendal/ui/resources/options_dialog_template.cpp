// Dialog 2300: four rows of a label, an entry field and "Browse", for the default paths or the
// program calls.
#include "platform/pm/dialog.h"
#include "quendal/ui/resources/ids.h"
#include "quendal/ui/resources/resources.h"

namespace resources {

// Builds the options dialog in a loop, one group box, entry field and button for each of four
// rows, then adds the two closing buttons and registers the result. Control ids follow the rows:
// each is the first id of its kind plus row times kOptionsRowStep.
void RegisterOptionsDialogTemplate()
{
    constexpr LONG kWidth = 280;
    constexpr LONG kRowHeight = 30;
    constexpr LONG kFirstRowTop = 152;
    static const char* const kGroupTexts[] = {"Parameterfiles:", "Datenfiles:", "Export-Files:", "FLI-Animationen:"};
    pm::DialogTemplate dialog{
        "Optionen: Standardpfade", FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER, 0, 0, kWidth, kFirstRowTop + 6, {}};
    for (ULONG row = 0; row < 4; ++row) {
        // Rows are laid out from the top down although y grows upward: row 0 starts at 152 - 30 =
        // 122 and row 3 at 152 - 120 = 32, above the closing buttons, which end at 20.
        const LONG bottom = kFirstRowTop - static_cast<LONG>(row + 1) * kRowHeight;
        const ULONG step = row * ids::kOptionsRowStep;
        dialog.items.push_back({ids::kOptionsFirstGroup + step, WC_STATIC, WS_VISIBLE | SS_GROUPBOX, kGroupTexts[row],
                                6, bottom, kWidth - 12, kRowHeight - 2});
        // The field ends at 12 + 198 = 210, 6 units before the button at 216.
        dialog.items.push_back({ids::kOptionsFirstEntry + step, WC_ENTRYFIELD, WS_VISIBLE | WS_TABSTOP, "", 12,
                                bottom + 6, kWidth - 82, 12});
        dialog.items.push_back({ids::kOptionsFirstBrowse + step, WC_BUTTON, WS_VISIBLE | BS_PUSHBUTTON, "Browse",
                                kWidth - 64, bottom + 5, 52, 14});
    }
    // Both buttons lie 10 units from the middle, at 80 to 130 and 150 to 200.
    dialog.items.push_back({ids::kOptionsOk, WC_BUTTON, WS_VISIBLE | BS_PUSHBUTTON | BS_DEFAULT | WS_GROUP, "~Ok",
                            kWidth / 2 - 60, 6, 50, 14});
    dialog.items.push_back(
        {ids::kOptionsCancel, WC_BUTTON, WS_VISIBLE | BS_PUSHBUTTON, "~Cancel", kWidth / 2 + 10, 6, 50, 14});
    pm::RegisterDialogTemplate(ids::kDlgOptions, std::move(dialog));
}

} // namespace resources
