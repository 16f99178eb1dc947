// The rules of the hand-shake between the requesters and the drawing threads.
#include "quendal/engine/model/drawing_handshake.h"

#include "quendal/engine/model/plot_control.h"

namespace {

// Copies the hand-shake state out of PlotControl and judges the copy without changing anything.
// HandshakeHolds checks the command and run mode first, then the saved UI state, and last the two
// flags against each other and against the command.
bool IsCommand(int command)
{
    // Three runs of codes count as commands; a new code outside them fails the check until it is
    // added here.
    return (command >= kCommandNone && command <= kCommandDeviceUnfit) ||
           (command >= kCommandLoadAndDraw && command <= kCommandExportFrame) ||
           (command >= kCommandRedrawAnnotations && command <= kCommandNewWindowInPlace);
}

bool IsRunMode(int mode) { return mode >= kRunScreen && mode <= kRunBatchOrShutdown; }

bool IsHandedOverCommand(int command)
{
    return command == kCommandNone || command == kCommandLoadAndDraw || command == kCommandNewWindowSize ||
           command == kCommandRestartInPlace || command == kCommandNewWindowInPlace;
}

} // namespace

HandshakeWords HandshakeWordsOf(const PlotControl& control)
{
    // The values follow the member order of HandshakeWords; swapping the two flags would still
    // compile.
    return {control.COMMAND, control.RUN_MODE, control.SAVED_UI_STATE, control.HANDED_TO_NEW_THREAD,
            control.RESTART_CLAIMED};
}

bool HandshakeHolds(const HandshakeWords& words)
{
    if (!IsCommand(words.command) || !IsRunMode(words.runMode))
        return false;
    if (words.savedUiState < kUiIdle || words.savedUiState > kUiMovingVector || words.savedUiState == kUiLocked)
        return false;
    if (words.handedToNewThread && words.restartClaimed)
        return false;
    return !words.handedToNewThread || IsHandedOverCommand(words.command);
}
