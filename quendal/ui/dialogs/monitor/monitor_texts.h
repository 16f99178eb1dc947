// The texts of the data monitor (code page 850).
#pragma once

#include "platform/os2/codepage850.h"

namespace monitor_texts {

// %ld the return code, %d the trigger number, %s the semaphore's name.
inline constexpr auto kCannotOpenTrigger = CP850("Fehler %ld beim Öffnen des Trigger-Semaphors %d (%s).");
// %ld the return code, %d the trigger number.
inline constexpr auto kTriggerFailed = CP850("Fehler %ld beim Zugriff auf Trigger-Semaphors %d.");
// %d the trigger number, %s the semaphore's name.
inline constexpr auto kProducerGone =
    CP850("Der Datenerzeuger des Trigger-Semaphors %d (%s) ist nicht mehr da; der Monitor wartet auf seinen Neustart.");
inline constexpr auto kProducerBack =
    CP850("Der Trigger-Semaphor %d (%s) ist wieder da; der Monitor bedient den neuen Datenerzeuger.");
inline constexpr auto kAskCaption = CP850("Quendal Nachfrage");
inline constexpr auto kAskAnimation =
    CP850("Soll aus den exportierten PPM-Files jetzt automatisch eine FLI-Animation erstellt werden?");
inline constexpr auto kMaking = CP850("Die Animation %s wird erstellt.\nBitte etwas Geduld.");
inline constexpr auto kNotMade = CP850("Die Animation %s konnte nicht erstellt werden!");
inline constexpr auto kNotStarted = CP850("Das Programm '%s' konnte nicht gestartet werden!");
inline constexpr auto kPlayCaption = CP850("QUENDAL Nachfrage");
inline constexpr auto kAskPlay = CP850("Wollen Sie die neue Animation jetzt abspielen?");

// The trigger semaphore of number n: the last character is the digit.
inline constexpr char kTriggerName[] = "\\SEM32\\QUENDAL_TRIGGER1";
// The first frame of the series: with the trigger number, or "_" in interval mode.
inline constexpr char kTriggerFrame[] = "dm%dexp00.ppm";
inline constexpr char kIntervalFrame[] = "dm_exp00.ppm";

} // namespace monitor_texts
