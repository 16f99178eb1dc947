// Where the drawing routines write their lines for the user: the log that the drawing of the
// current page on this thread names (the control block's message log), or nowhere.
#pragma once

#include "quendal/engine/support/load_log.h"

// Names `log` as this thread's drawing log while it lives, and puts the previous one back when
// it ends; the log must outlive the scope.
class DrawLogScope {
public:
    explicit DrawLogScope(LoadLog& log);
    ~DrawLogScope();
    DrawLogScope(const DrawLogScope&) = delete;
    DrawLogScope& operator=(const DrawLogScope&) = delete;

private:
    LoadLog* previous_;
};

// Formats one line (format in code page 850) and writes it in the given mode into this thread's
// drawing log; without one the line goes nowhere.
void DrawLog(LogMode mode, const char* format, ...) __attribute__((format(printf, 2, 3)));
