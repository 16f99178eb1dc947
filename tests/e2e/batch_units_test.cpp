// The small rules under the batch run: program calls split into words, relative paths, the
// window's axis ratio, export device names, and the drawing request's hand-shake.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "platform/os2/event_semaphores.h"
#include "quendal/engine/run/drawing_request.h"
#include "quendal/engine/support/outside_programs.h"
#include "quendal/engine/output/output_stream.h"
#include "quendal/engine/support/path_utilities.h"
#include "quendal/engine/model/plot_control.h"
#include "tests/common/recording_host.h"

// Calls the helpers directly, without starting the program. The first tests pass strings and
// numbers in and compare what comes back. The DrawingRequest tests each make a fresh PlotControl,
// in which COMMAND and COMMAND_SEM together tell whether the drawing is busy, and LOCK_STATE and
// UI_STATE tell who holds the dialogs. A new PlotControl counts as busy, so a test that needs an
// idle drawing first resets the semaphore and clears COMMAND.
TEST(ProgramCall, SplitsLikeShellWordsWithoutExpanding)
{
    using Words = std::vector<std::string>;
    // Two blanks in a row separate words once and make no empty word.
    EXPECT_EQ(*SplitProgramCall("gv  -scale 2"), (Words{"gv", "-scale", "2"}));
    EXPECT_EQ(*SplitProgramCall("'/opt/my tools/view' \"a b\" c\\ d"), (Words{"/opt/my tools/view", "a b", "c d"}));
    // Shell signs stay plain text, and blanks inside $(...) still split, so the substitution
    // becomes three words.
    EXPECT_EQ(*SplitProgramCall("print $(rm -rf x) ; `id` *"), (Words{"print", "$(rm", "-rf", "x)", ";", "`id`", "*"}));
    // Neighbouring pieces join into one word: 'it', an escaped quote and 's' give it's.
    EXPECT_EQ(*SplitProgramCall("a 'it'\\''s'"), (Words{"a", "it's"}));
    // An empty call is valid and has no words, whereas the open quote below gives no value at all.
    EXPECT_TRUE(SplitProgramCall("")->empty());
    EXPECT_FALSE(SplitProgramCall("view 'open").has_value());
}

TEST(ProgramCall, FindsNamesWithAFolderOnlyThere)
{
    // Only the first word is looked up; the arguments behind it do not matter.
    EXPECT_EQ(QUENDAL_FIND_PROGRAM("sh -c"), 1);
    EXPECT_EQ(QUENDAL_FIND_PROGRAM("/bin/sh -c"), 1);
    // sh is found by its bare name above, so a 0 here shows that a name with a folder does not
    // fall back to the search path.
    EXPECT_EQ(QUENDAL_FIND_PROGRAM("/nonexistent-folder/sh"), 0);
    EXPECT_EQ(QUENDAL_FIND_PROGRAM(""), 0);
}

TEST(RelativePath, AgainstARootFolder)
{
    struct Case {
        const char* path;
        const char* root;
        const char* relative;
    };
    // From /data/plots/ one step up reaches /data, hence ../run1/x.dat; /other shares no folder
    // with it, hence two steps. A file below the root gets "./", and a path that is already
    // relative stays as it is.
    const Case cases[] = {
        {"/data/run1/x.dat", "/data/plots/", "../run1/x.dat"},
        {"/data/run1/x.dat", "/data/", "./run1/x.dat"},
        {"/data/x.dat", "/data/", "./x.dat"},
        {"run1/x.dat", "/data/", "run1/x.dat"},
        {"/other/x.dat", "/data/plots/", "../../other/x.dat"},
    };
    for (const Case& c : cases) {
        std::string path = c.path;
        // The path is rewritten in place; 0 is returned even when nothing had to change.
        EXPECT_EQ(QUENDAL_MAKE_RELATIVE_PATH(path, c.root), 0);
        EXPECT_EQ(path, c.relative) << c.path << " against " << c.root;
    }
}

TEST(OutputStream, WindowAspectFlattensWideWindows)
{
    EXPECT_FLOAT_EQ(QUENDAL_WINDOW_ASPECT(400, 300), 0.75F);
    // Height over width would be 0.5 here, but the wide window gets a smaller ratio, unlike the
    // 400 by 300 one, which keeps its plain 0.75.
    EXPECT_NEAR(QUENDAL_WINDOW_ASPECT(1000, 500), 0.47F, 1e-6);
    EXPECT_GT(QUENDAL_WINDOW_ASPECT(0, 300), 0.0F);
}

TEST(OutputStream, ExportDevicesByTypeOrientationAndPlacement)
{
    // The second argument picks landscape (0) or portrait (1). Placement adds a letter to the
    // portrait PostScript names, with the bounding box sharing the "t" of the top, but not to the
    // landscape or JPEG names here.
    EXPECT_STREQ(ExportDeviceName(kExportColourPostScript, 0, kPageTop), "pscl");
    EXPECT_STREQ(ExportDeviceName(kExportColourPostScript, 1, kPageBottom), "pscpb");
    EXPECT_STREQ(ExportDeviceName(kExportColourPostScript, 1, kPageBoundingBox), "pscpt");
    EXPECT_STREQ(ExportDeviceName(kExportMonoPostScript, 1, kPageTop), "psmpt");
    EXPECT_STREQ(ExportDeviceName(kExportMonoPostScript, 0, kPageTop), "psml");
    EXPECT_STREQ(ExportDeviceName(kExportColourJpeg, 1, kPageBottom), "pscp");
    EXPECT_STREQ(ExportDeviceName(kExportMonoJpeg, 0, kPageTop), "psml");
    EXPECT_STREQ(ExportDeviceName(kExportPpm, 1, kPageTop), "pbm");
}

TEST(DrawingRequest, BusyWhileACommandWaitsAndPendingKindIsConfirmed)
{
    auto pc = std::make_unique<PlotControl>();
    // Posted (as at start): a command waits or runs.
    EXPECT_EQ(QUENDAL_REQUEST_DRAWING(pc.get(), kCommandReloadData), 0);
    SetEventSemReset(pc->COMMAND_SEM);
    pc->COMMAND = kCommandNone;
    // A negative kind is one still pending; the accepted request turns it positive.
    pc->PLOT_KIND = -kPlotPolarContour;
    EXPECT_EQ(QUENDAL_REQUEST_DRAWING(pc.get(), kCommandReloadData), 1);
    EXPECT_EQ(pc->COMMAND, kCommandReloadData);
    EXPECT_EQ(pc->PLOT_KIND, kPlotPolarContour);
    // The posted job makes the next request find the drawing busy.
    EXPECT_EQ(QUENDAL_REQUEST_DRAWING(pc.get(), kCommandRedraw), 0);
    // The refused request must leave the waiting command untouched.
    EXPECT_EQ(pc->COMMAND, kCommandReloadData);
}

TEST(DrawingRequest, DialogLockRefusesExceptForTheDataMonitorAndRestoresTheSavedState)
{
    auto pc = std::make_unique<PlotControl>();
    RecordingHost host;
    SetEventSemReset(pc->COMMAND_SEM);
    pc->COMMAND = kCommandNone;
    QUENDAL_LOCK_DIALOGS(pc.get(), 1);
    EXPECT_EQ(pc->LOCK_STATE, kLockDialog);
    // The lock also answers 1, as an accepted request does, since 0 means busy; only COMMAND tells
    // the two apart.
    EXPECT_EQ(QUENDAL_REQUEST_DRAWING(pc.get(), kCommandRedraw), 1);
    EXPECT_EQ(pc->COMMAND, kCommandNone); // refused
    ASSERT_EQ(host.Boxes().size(), 1U);
    EXPECT_EQ(host.Boxes()[0].text, "Diese Funktion ist momentan gesperrt!");
    QUENDAL_LOCK_DIALOGS(pc.get(), 0);
    EXPECT_EQ(pc->LOCK_STATE, kLockFree);

    pc->LOCK_STATE = kLockExportDialog;
    pc->UI_STATE = kUiNotebooksOpen;
    QUENDAL_LOCK_DIALOGS(pc.get(), 1);
    EXPECT_EQ(pc->UI_STATE, kUiLocked);
    // If this call saved the state again, it would store kUiLocked and the release below could not
    // bring back the open notebooks.
    QUENDAL_LOCK_DIALOGS(pc.get(), 1); // one level only
    QUENDAL_LOCK_DIALOGS(pc.get(), 0);
    EXPECT_EQ(pc->UI_STATE, kUiNotebooksOpen);
    EXPECT_EQ(pc->LOCK_STATE, kLockExportDialog);

    pc->LOCK_STATE = kLockDataMonitor;
    pc->UI_STATE = kUiLocked;
    EXPECT_EQ(QUENDAL_REQUEST_DRAWING(pc.get(), kCommandRedraw), 1);
    EXPECT_EQ(pc->COMMAND, kCommandRedraw);
}

TEST(DrawingRequest, AnExportHoldsTheCommandWordAgainstEveryRequest)
{
    auto pc = std::make_unique<PlotControl>();
    SetEventSemReset(pc->COMMAND_SEM);
    pc->COMMAND = kCommandNone;
    EXPECT_FALSE(QUENDAL_DRAWING_BUSY(pc.get()));
    // An export thread runs while the screen thread waits idle (semaphore reset).
    pc->COMMAND = kCommandExportFile;
    // The semaphore is still reset, so the command word alone must count as busy.
    EXPECT_TRUE(QUENDAL_DRAWING_BUSY(pc.get()));
    EXPECT_EQ(QUENDAL_REQUEST_DRAWING(pc.get(), kCommandReloadData), 0);
    EXPECT_EQ(QUENDAL_START_EXPORT(pc.get(), kCommandExportFile), ExportStart::Busy);
    EXPECT_EQ(pc->COMMAND, kCommandExportFile);
    // A timeout of 0 only polls: ERROR_TIMEOUT shows that the refused calls did not post the
    // semaphore.
    EXPECT_EQ(DosWaitEventSem(pc->COMMAND_SEM, 0), ERROR_TIMEOUT);
    // A posted job keeps an export from starting.
    pc->COMMAND = kCommandNone;
    SetEventSemPosted(pc->COMMAND_SEM);
    EXPECT_EQ(QUENDAL_START_EXPORT(pc.get(), kCommandExportFrame), ExportStart::Busy);
    EXPECT_EQ(pc->COMMAND, kCommandNone);
}

TEST(DrawingRequest, TwoThreadsTakingTheDialogLockAtOnceLeaveOneHolder)
{
    auto pc = std::make_unique<PlotControl>();
    // Whether the two calls really overlap is up to the scheduler, so the race is tried many
    // times.
    for (int round = 0; round < 500; ++round) {
        pc->LOCK_STATE = kLockExportDialog;
        pc->UI_STATE = kUiNotebooksOpen;
        std::atomic<int> ready{0};
        auto take = [&] {
            ++ready;
            // Each thread spins until both have arrived, which brings the two lock calls as close
            // together as possible.
            while (ready < 2) { }
            QUENDAL_LOCK_DIALOGS(pc.get(), 1);
        };
        std::thread main(take), notebook(take);
        // Both threads are joined before the assertions, because a failed ASSERT returns, and
        // destroying a joinable std::thread ends the process.
        main.join();
        notebook.join();
        ASSERT_EQ(pc->UI_STATE, kUiLocked);
        ASSERT_NE(DosWaitEventSem(pc->UI_FREE_SEM, 0), NO_ERROR) << "the user interface is locked";
        QUENDAL_LOCK_DIALOGS(pc.get(), 0);
        ASSERT_EQ(pc->UI_STATE, kUiNotebooksOpen) << "the one release gives back the state before the lock";
        ASSERT_EQ(pc->LOCK_STATE, kLockExportDialog);
    }
}
