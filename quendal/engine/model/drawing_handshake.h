// The words of the hand-shake between the requesters and the drawing threads, and the rules that
// hold for them at every step of it.
#pragma once

#include <cstdint>

struct PlotControl;

// The hand-shake's words as read at one moment. Read them with the requests' mutex held: the
// two flags are set only under it.
struct HandshakeWords {
    std::int16_t command = 0;
    std::int16_t runMode = 0;
    std::int16_t savedUiState = 0;
    bool handedToNewThread = false;
    bool restartClaimed = false;
};

HandshakeWords HandshakeWordsOf(const PlotControl& control);

// True while the words keep the rules of the hand-shake:
//  - COMMAND is one of the drawing commands and RUN_MODE one of the run modes;
//  - the UI state that the dialog lock saved is a UI state, never the locked one itself;
//  - a restart claim and a job handed to a new thread never exist at once: each makes the
//    drawing busy for the other;
//  - while a job is handed to a new thread, COMMAND is that job (load, new window size, restart
//    or new window in place) or, once the thread has done it, none: no export and no other
//    request can have written it meanwhile.
bool HandshakeHolds(const HandshakeWords& words);
