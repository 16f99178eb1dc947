// The rules of the hand-shake between the requesters and the drawing threads, on states that a
// run passes through and on states that only a fault can make.
#include <gtest/gtest.h>

#include "quendal/engine/model/drawing_handshake.h"
#include "quendal/engine/model/plot_control.h"

namespace {

// Runs hand-built sets of the five hand-shake words through HandshakeHolds and compares the
// verdict with the one noted in each row. A second test fills a PlotControl, reads it with
// HandshakeWordsOf and passes the result to the same check, so that the reading and the rules are
// tested together. Nothing here starts a thread; the states are plain values.
struct HandshakeCase {
    const char* name;
    HandshakeWords words;
    bool holds;
};

// command, run mode, saved UI state, handed to a new thread, restart claimed
constexpr HandshakeCase kCases[] = {
    {"a new block", {kCommandLoadAndDraw, kRunScreen, kUiIdle, false, false}, true},
    {"idle screen thread", {kCommandNone, kRunScreen, kUiIdle, false, false}, true},
    {"posted redraw", {kCommandRedraw, kRunScreen, kUiIdle, false, false}, true},
    {"start-up message", {kCommandNoFontFile, kRunBatchOrShutdown, kUiIdle, false, false}, true},
    {"export beside the idle screen", {kCommandExportFile, kRunSingleExport, kUiIdle, false, false}, true},
    {"frame series under the dialog lock", {kCommandExportFrame, kRunFrameSeries, kUiNotebooksOpen, false, false},
     true},
    {"restart handed over", {kCommandRestartInPlace, kRunScreen, kUiIdle, true, false}, true},
    {"window size handed over", {kCommandNewWindowSize, kRunReplaced, kUiIdle, true, false}, true},
    {"handed-over job done, not yet announced", {kCommandNone, kRunScreen, kUiIdle, true, false}, true},
    {"restart claimed", {kCommandNone, kRunScreen, kUiMovingVector, false, true}, true},
    {"claim beside a dead thread's command", {kCommandLoadAndDraw, kRunScreen, kUiIdle, false, true}, true},

    {"unused command 7", {7, kRunScreen, kUiIdle, false, false}, false},
    {"unused command 14", {14, kRunScreen, kUiIdle, false, false}, false},
    {"command past the last", {kCommandNewWindowInPlace + 1, kRunScreen, kUiIdle, false, false}, false},
    {"negative command", {-1, kRunScreen, kUiIdle, false, false}, false},
    {"run mode past the last", {kCommandNone, kRunBatchOrShutdown + 1, kUiIdle, false, false}, false},
    {"negative run mode", {kCommandNone, -1, kUiIdle, false, false}, false},
    {"lock saved itself", {kCommandNone, kRunScreen, kUiLocked, false, false}, false},
    {"saved UI state zero", {kCommandNone, kRunScreen, 0, false, false}, false},
    {"saved UI state past the last", {kCommandNone, kRunScreen, kUiMovingVector + 1, false, false}, false},
    {"claim and hand-over at once", {kCommandRestartInPlace, kRunScreen, kUiIdle, true, true}, false},
    {"export over a handed-over job", {kCommandExportFile, kRunSingleExport, kUiIdle, true, false}, false},
    {"redraw over a handed-over job", {kCommandRedraw, kRunScreen, kUiIdle, true, false}, false},
    {"start-up message handed over", {kCommandShowUsage, kRunScreen, kUiIdle, true, false}, false},
};

// The rows show that a range check is not enough: commands 7 and 14 lie inside the range and are
// still refused. A handed-over job goes with no command, a restart in place or a new window size,
// but not with an export, a redraw or a start-up message. A claim and a hand-over exclude each
// other, and kUiLocked is refused as a saved state.
TEST(DrawingHandshake, KnowsTheStatesOfARunFromFaultyOnes)
{
    // A failed row does not stop the loop; its name in the message tells which one it was.
    for (const HandshakeCase& c : kCases)
        EXPECT_EQ(HandshakeHolds(c.words), c.holds) << c.name;
}

TEST(DrawingHandshake, ReadsTheControlBlocksWords)
{
    PlotControl pc;
    // A block must be in a valid state as soon as it is built, before anything is set.
    EXPECT_TRUE(HandshakeHolds(HandshakeWordsOf(pc)));
    pc.COMMAND = kCommandNewWindowInPlace;
    pc.RUN_MODE = kRunReplaced;
    pc.SAVED_UI_STATE = kUiPlacingText;
    pc.HANDED_TO_NEW_THREAD = true;
    const HandshakeWords words = HandshakeWordsOf(pc);
    EXPECT_EQ(words.command, kCommandNewWindowInPlace);
    EXPECT_EQ(words.runMode, kRunReplaced);
    EXPECT_EQ(words.savedUiState, kUiPlacingText);
    EXPECT_TRUE(words.handedToNewThread);
    // Only the hand-over flag was set, so this also shows that the two flags are not mixed up in
    // the reading.
    EXPECT_FALSE(words.restartClaimed);
    EXPECT_TRUE(HandshakeHolds(words));
    // The only change since the check that held, so the refusal comes from the claim meeting the
    // hand-over. The words have to be read again, as the earlier ones were taken before it.
    pc.RESTART_CLAIMED = true;
    EXPECT_FALSE(HandshakeHolds(HandshakeWordsOf(pc)));
}

} // namespace
