// Messages and questions of the control dialog (code page 850).
#pragma once

#include "platform/os2/codepage850.h"

namespace control_texts {

// German texts of the control dialog, kept as code page 850 constants; this one is asked only
// while PARAMETERS_CHANGED is set.
inline constexpr auto kAskNewFileDespiteChanges =
    CP850("Die Änderungen im aktuellen Parameterfile wurden möglicherweise noch nicht gespeichert. Wollen Sie "
          "trotzdem ein neues Parameterfile erstellen?");
// Also logged when the dropped item lacks a folder or a name.
inline constexpr auto kNotAParameterFile = CP850("Das Drag&Drop-File ist kein QUENDAL Parameterfile!");
// Shown for a history entry whose file is gone, before the entry is removed.
inline constexpr auto kFileMissing = CP850("Das File existiert nicht!");
// %s: file name, folder.
inline constexpr auto kSaved = CP850("Das File %s wurde im Directory %s gespeichert.");
inline constexpr auto kAskSaveBinary =
    CP850("Die angewählte Funktion funktioniert nur korrekt mit binären Parameterfiles (*.bpr). Wollen Sie das "
          "aktuelle Parameterfile jetzt binär speichern?");

} // namespace control_texts
