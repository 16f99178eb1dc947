// Where the drawing routines write their lines for the user: page drawing points it at the
// program's message log, tests at a log that keeps the lines.
#pragma once

#include "quendal/engine/support/load_log.h"

// The log of the drawing in progress; null: the lines go nowhere.
void SetDrawLog(LoadLog* log);

// Formats one line (format in code page 850) and writes it in the given mode.
void DrawLog(LogMode mode, const char* format, ...) __attribute__((format(printf, 2, 3)));
