// The navigation dialog as a user drives it over a drawn plot: zoom steps and their memory, the
// refused step, shift, Reset back to automatic limits, Apply kept in the saved file, Cancel.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/os2/beep.h"
#include "quendal/engine/run/drawing_request.h"
#include "quendal/ui/dialogs/navigation/navigation_dialog.h"
#include "quendal/ui/dialogs/navigation/zoom_steps.h"
#include "quendal/ui/resources/ids.h"
#include "tests/ui/modeless_fixture.h"
#include "tests/ui/plot_files.h"

namespace {

using namespace ids;
using namespace std::chrono_literals;

struct Range {
    float min;
    float max;
};

TEST(ZoomSteps, InRepeatsSmallerStepsAndTheOtherDirectionUndoesTheLast)
{
    struct Case {
        bool in;
        Range expected;
    };
    const std::vector<Case> cases = {
        {true, {20, 80}},  {true, {30, 70}},    {false, {20, 80}},
        {false, {0, 100}}, {false, {-40, 140}}, {true, {0, 100}},
        {true, {20, 80}},  {true, {30, 70}},    {true, {36.6667F, 63.3333F}},
    };
    AxisZoom zoom;
    zoom.Restart(0, 100);
    zoom.base /= 5;
    Range r{0, 100};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (cases[i].in)
            EXPECT_TRUE(ZoomIn(zoom, r.min, r.max)) << i;
        else
            ZoomOut(zoom, r.min, r.max);
        EXPECT_NEAR(r.min, cases[i].expected.min, 1e-3) << "step " << i;
        EXPECT_NEAR(r.max, cases[i].expected.max, 1e-3) << "step " << i;
    }
}

TEST(ZoomSteps, AStepThatWouldLeaveNoRangeIsRefusedAndChangesNothing)
{
    AxisZoom zoom;
    zoom.Restart(0, 100);
    zoom.base /= 5;
    Range r{0, 100};
    for (int i = 0; i < 3; ++i)
        ZoomOut(zoom, r.min, r.max); // steps of 20, 40, 60: -120 .. 220
    ASSERT_EQ(zoom.n, 3);
    r = {0, 100};
    EXPECT_FALSE(ZoomIn(zoom, r.min, r.max)); // a step of 60 from each side crosses
    EXPECT_EQ(r.min, 0);
    EXPECT_EQ(r.max, 100);
    EXPECT_EQ(zoom.n, 3);
    EXPECT_EQ(zoom.d, 1);
    EXPECT_TRUE(ZoomIn(zoom, r.min, r.max)); // the next press takes 40
    EXPECT_EQ(r.min, 40);
}

class NavigationDialog : public ModelessFixture {
protected:
    void SetUp() override
    {
        ModelessFixture::SetUp();
        Draw(plot_files::WriteLinePlot(Folder()));
        // The dialog keeps its divisor and its zoom directions as long as the program runs: every
        // test starts after a zoom out with the divisor 5, left with Cancel.
        Open();
        pm::SetSpinValue(Item(kNavigationDivisor), 5);
        Step(kNavigationZoomOutX);
        Press(kCancelNavigation);
        ASSERT_TRUE(WaitIdle());
        Open();
    }
    void Open()
    {
        ChoosePopup(kPopNavigation);
        ASSERT_NE(OpenDialog(kDlgNavigation), 0U);
        EXPECT_EQ(pc_->LOCK_STATE, kLockNavigation);
    }

    // Presses a button and waits for the redraw it asked for.
    void Step(ULONG button)
    {
        Press(button);
        ASSERT_TRUE(WaitIdle());
    }
    Range Limits() { return {(*pc_).COORDINATE_SYSTEM.record.X_MIN, (*pc_).COORDINATE_SYSTEM.record.X_MAX}; }
    Range Plotted()
    {
        float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        int scaling = 0;
        (*pc_).COORDINATE_SYSTEM.GetPlotRanges(x0, x1, y0, y1, scaling);
        return {x0, x1};
    }
};

TEST_F(NavigationDialog, ZoomStepsRedrawResetGivesBackAutomaticLimitsAndApplyIsSaved)
{
    Picture(Dialog(), "navigation_dialog");
    const Range automatic = Limits();
    EXPECT_EQ(automatic.min, automatic.max); // equal limits: taken from the data
    EXPECT_FLOAT_EQ(Plotted().min, 0);
    EXPECT_FLOAT_EQ(Plotted().max, 100);

    const std::vector<std::pair<ULONG, Range>> steps = {
        {kNavigationZoomInX, {20, 80}},  {kNavigationZoomInX, {30, 70}},    {kNavigationZoomOutX, {20, 80}},
        {kNavigationZoomOutX, {0, 100}}, {kNavigationZoomOutX, {-40, 140}},
    };
    for (const auto& [button, expected] : steps) {
        Step(button);
        EXPECT_FLOAT_EQ(Limits().min, expected.min);
        EXPECT_FLOAT_EQ(Limits().max, expected.max);
        EXPECT_FLOAT_EQ(Plotted().min, expected.min) << "drawn";
        EXPECT_FLOAT_EQ(Plotted().max, expected.max) << "drawn";
        if (expected.min == 30)
            Picture(pc_->PLOT_WINDOW, "navigation_graph_window_zoomed");
    }
    Picture(Dialog(), "navigation_dialog_zoomed");
    Step(kNavigationReset);
    EXPECT_EQ(Limits().min, automatic.min);
    EXPECT_EQ(Limits().max, automatic.max);
    EXPECT_FLOAT_EQ(Plotted().min, 0);
    EXPECT_FLOAT_EQ(Plotted().max, 100);
    // Reset starts the counters again and keeps the direction: going on outwards takes 2 x 20.
    Step(kNavigationZoomOutX);
    EXPECT_FLOAT_EQ(Limits().min, -40);
    EXPECT_FLOAT_EQ(Limits().max, 140);

    Press(kNavigationApply);
    EXPECT_EQ((*pc_).PARAMETERS_CHANGED, 1);
    EXPECT_NE(Dialog(), 0U); // without close after apply the dialog stays

    // Saved, the file holds the applied range (X_MIN and X_MAX behind the 16-byte tag).
    ChoosePopup(kPopSave);
    const std::string bytes = FileBytes(File("line.bpr"));
    ASSERT_GE(bytes.size(), 16U + 16U);
    float xMin = 0, xMax = 0;
    std::memcpy(&xMin, bytes.data() + 16 + 8, 4);
    std::memcpy(&xMax, bytes.data() + 16 + 12, 4);
    EXPECT_FLOAT_EQ(xMin, -40);
    EXPECT_FLOAT_EQ(xMax, 140);

    // After Apply the steps start afresh from the applied range: turning inwards, a whole step of
    // 180 / 5.
    Step(kNavigationZoomInX);
    EXPECT_FLOAT_EQ(Limits().min, -4);
    EXPECT_FLOAT_EQ(Limits().max, 104);
}

TEST_F(NavigationDialog, ReopenedTheZoomGoesOnInItsDirectionAndCancelUndoesEveryStep)
{
    Step(kNavigationZoomInX); // 20..80
    Step(kNavigationZoomInX); // 30..70: the dialog remembers zooming in
    Press(kCancelNavigation);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Dialog(), 0U);
    EXPECT_EQ((*pc_).LOCK_STATE, kLockFree);
    EXPECT_FLOAT_EQ(Plotted().min, 0);
    EXPECT_FLOAT_EQ(Plotted().max, 100);

    // The direction outlives the dialog: zooming in again goes on with half a step of 100 / 5.
    Open();
    Step(kNavigationZoomInX);
    EXPECT_FLOAT_EQ(Limits().min, 10);
    EXPECT_FLOAT_EQ(Limits().max, 90);
    Step(kNavigationShiftRight); // a fifth of the span: 16
    EXPECT_FLOAT_EQ(Limits().min, 26);
    EXPECT_FLOAT_EQ(Limits().max, 106);
    // Zooming out first after reopening repeats a whole step, as a change of direction does.
    Press(kCancelNavigation);
    ASSERT_TRUE(WaitIdle());
    Open();
    Step(kNavigationZoomOutX);
    EXPECT_FLOAT_EQ(Limits().min, -20);
    EXPECT_FLOAT_EQ(Limits().max, 120);
}

TEST_F(NavigationDialog, ApplyTitlesTheGraphWithTheFileAloneAndEveryButtonTakesTheDivisor)
{
    const auto title = [&] { return WinQueryWindowString(pc_->PLOT_WINDOW); };
    Step(kNavigationZoomInX);
    ASSERT_TRUE(RunUntil([&] { return title().rfind("QUENDAL Datennavigation: line.bpr", 0) == 0; }, 5000)) << title();
    Press(kNavigationApply);
    EXPECT_TRUE(RunUntil([&] { return title().rfind("QUENDAL: line.bpr*  (", 0) == 0; }, 5000)) << title();

    // A divisor typed and then left by Cancel (or Apply, or Reset) is the one the next opening shows.
    pm::SetSpinValue(Item(kNavigationDivisor), 10);
    Press(kCancelNavigation);
    ASSERT_TRUE(WaitIdle());
    Open();
    EXPECT_EQ(Spin(kNavigationDivisor), 10);
    Step(kNavigationZoomInX); // zooming in goes on: half of a tenth of the applied 20..80
    EXPECT_FLOAT_EQ(Limits().min, 23);
    EXPECT_FLOAT_EQ(Limits().max, 77);
}

TEST_F(NavigationDialog, AZoomPastTheMiddleIsRefusedWithABeepAndKeepsTheLimits)
{
    // Steps of 20, 10, 6.67, 5, 4 and 3.33 from each side leave 49 .. 51; the seventh would cross.
    for (int i = 0; i < 6; ++i)
        Step(kNavigationZoomInX);
    EXPECT_NEAR(Limits().min, 49, 1e-3);
    EXPECT_NEAR(Limits().max, 51, 1e-3);
    BeepRecorder beeps;
    Press(kNavigationZoomInX);
    EXPECT_EQ(beeps.beeps(), (std::vector<std::pair<ULONG, ULONG>>{{500, 30}}));
    EXPECT_NEAR(Limits().min, 49, 1e-3);
    EXPECT_NEAR(Limits().max, 51, 1e-3);
    EXPECT_FALSE(QUENDAL_DRAWING_BUSY(&(*pc_))); // nothing was asked of the drawing
}

} // namespace
