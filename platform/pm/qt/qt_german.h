// German texts for the dialogs that Qt itself builds (colour and file dialogs, standard buttons):
// the program's user interface is German, and no Qt translations are installed.
#pragma once

namespace pm {

// Installs the texts once for the running QApplication.
void InstallGermanDialogTexts();

} // namespace pm
