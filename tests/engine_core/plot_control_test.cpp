// The control block as main creates it.
#include <gtest/gtest.h>

#include "platform/os2/event_semaphores.h"
#include "quendal/engine/model/plot_control.h"

namespace {

// Pins the values a new control block starts with, before any start-up code or settings file has
// changed them.
TEST(PlotControlTest, NewBlockHoldsWhatMainStores)
{
    PlotControl pc;
    EXPECT_EQ(pc.COMMAND, kCommandLoadAndDraw);
    EXPECT_EQ(pc.DRAW_RESULT, kDrawNoParameters);
    EXPECT_EQ(pc.RUN_MODE, kRunScreen);
    EXPECT_EQ(pc.UI_STATE, kUiIdle);
    EXPECT_EQ(pc.LOCK_STATE, kLockFree);
    EXPECT_EQ(pc.PLOT_WINDOW, 1u);
    EXPECT_EQ(pc.DPI, 300);
    EXPECT_EQ(pc.RELOAD_PARAMETERS, 1);
    EXPECT_EQ(pc.DATA_CHANGED, 1);
    EXPECT_EQ(pc.NEW_FILE_FLAG, 1);
    EXPECT_EQ(pc.PORTRAIT, 1);
    EXPECT_EQ(pc.WINDOW_X, -1);
    EXPECT_EQ(pc.WINDOW_Y, -1);
    EXPECT_EQ(pc.IMAGE_CX, 640);
    EXPECT_EQ(pc.IMAGE_CY, 480);
    for (int page : pc.NOTEBOOK_PAGE)
        EXPECT_EQ(page, -1);
    EXPECT_STREQ(pc.PARAMETER_FILE, "");
    ASSERT_NE(pc.MESSAGE_LOG, nullptr);
    // With SEM_IMMEDIATE_RETURN the wait gives NO_ERROR only if the semaphore is already posted
    // and a timeout error otherwise. Both must start posted, and they must be two separate
    // semaphores.
    EXPECT_EQ(DosWaitEventSem(pc.COMMAND_SEM, SEM_IMMEDIATE_RETURN), NO_ERROR);
    EXPECT_EQ(DosWaitEventSem(pc.UI_FREE_SEM, SEM_IMMEDIATE_RETURN), NO_ERROR);
    EXPECT_NE(pc.COMMAND_SEM, pc.UI_FREE_SEM);
}

} // namespace
