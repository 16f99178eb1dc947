/*
 * Checks how graphs of complex values are tested for a phase that can turn, turned step by step
 * and given a y axis that fits every step. The fixture writes small data files, points graph slots
 * at them and loads them through the coordinate system's setup, so a turn is judged by the values
 * shown. A test for optimal scaling can leave transforms switched to the magnitude; its result
 * must then go to ApplyOptimalScaling or RestoreSwitchedTransforms, which give them back. The last
 * two tests go through QUENDAL_PREPARE_ANIMATION and watch the run state and the messages caught
 * by the sink.
 */
#include "quendal/engine/output/animation_phase.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <memory>

#include "platform/os2/codepage850.h"
#include "quendal/engine/run/animation_export.h"
#include "quendal/engine/model/automatic_limits.h"
#include "quendal/engine/loading/display_transform.h"
#include "quendal/engine/support/keeping_message_sink.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/loading/plot_setup.h"
#include "tests/common/temporary_folder.h"

namespace {

// Little-endian float32 bytes.
void PutFloat(std::string& bytes, std::size_t offset, float value)
{
    // Shifting the bits gives the same byte order on every host: 3.0F is 0x40400000 and is stored
    // as 00 00 40 40.
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>(bits >> (8 * i) & 0xFF);
}

class AnimationPhase : public ::testing::Test {
protected:
    AnimationPhase() { control->MESSAGE_LOG->SetSink(&sink); }
    // The body runs before any member is destroyed, so the log lets go of the sink while both
    // still exist.
    ~AnimationPhase() override { control->MESSAGE_LOG->SetSink(nullptr); }

    // Graph `number` in slot `slot`: 8 complex64 values 3 + 4i shown by `transform`.
    Graph& AddComplexGraph(int slot, int number, int transform)
    {
        // Eight values of two 4-byte floats make 64 bytes; value i has its real part at 8 * i and
        // its imaginary part 4 bytes later.
        std::string bytes(64, '\0');
        for (int i = 0; i < 8; ++i) {
            PutFloat(bytes, 8 * i, 3.0F);
            PutFloat(bytes, 8 * i + 4, 4.0F);
        }
        const std::string name = "c" + std::to_string(slot) + ".bin";
        folder.Write(name, bytes);
        Graph& g = control->GRAPHS[slot];
        // The defaults come first, so that the settings below are the ones that last.
        g.SetDefaults(false, false, false, number);
        g.NUMBER = static_cast<std::int16_t>(number);
        g.HAS_DATA = -1;
        std::snprintf(g.record.Y_DIRECTORY, 255, "%s", folder.Folder().c_str());
        std::snprintf(g.record.Y_FILE, 255, "%s", name.c_str());
        // Type 2 marks the file as complex; the test with a real-valued graph changes this to 1.
        g.record.Y_TYPE = 2;
        g.record.BLOCK_SIZE = 8;
        g.record.TRANSFORM = static_cast<std::int16_t>(transform);
        // Graph numbers start at 0, so number 1 needs a count of 2; the maximum keeps the count
        // when a lower number is added later.
        control->GRAPH_COUNT = std::max(control->GRAPH_COUNT.load(), number + 1);
        return g;
    }
    // Marks the data as changed and runs the setup, so the value returned reflects the current
    // transform and phase.
    float FirstShown(int slot)
    {
        control->DATA_CHANGED = 1;
        EXPECT_EQ(QUENDAL_SETUP_COORDINATE_SYSTEM(control.get()), 0);
        return control->GRAPHS[slot].Y_VALUES.at(0);
    }

    TemporaryFolder folder;
    KeepingMessageSink sink;
    std::unique_ptr<PlotControl> control = std::make_unique<PlotControl>();
};

} // namespace

TEST_F(AnimationPhase, RealPartTurnsMagnitudeDoesNot)
{
    AddComplexGraph(0, 0, kTransformReal);
    EXPECT_TRUE(TestRotatableData(*control, false).canTurn);
    // The magnitude of 3 + 4i is 5 at every phase, so turning it would give a series of equal
    // frames.
    control->GRAPHS[0].record.TRANSFORM = kTransformMagnitude;
    const RotatableData magnitude = TestRotatableData(*control, true);
    EXPECT_FALSE(magnitude.canTurn);
    EXPECT_FALSE(magnitude.optimalScaling); // no transform changed
    // One graph that turns is enough.
    AddComplexGraph(1, 1, kTransformImaginary);
    EXPECT_TRUE(TestRotatableData(*control, false).canTurn);
}

TEST_F(AnimationPhase, MissingGraphNumberIsReportedAndSkipped)
{
    AddComplexGraph(0, 0, kTransformReal);
    // The count now promises a second graph, but no slot holds number 1; the message counts from
    // one and calls it number 2.
    control->GRAPH_COUNT = 2;
    EXPECT_TRUE(TestRotatableData(*control, false).canTurn);
    ASSERT_EQ(sink.Lines().size(), 1U);
    EXPECT_EQ(sink.Lines()[0], "Der Graph mit der Nummer 2 wurde nicht gefunden!?");
}

TEST_F(AnimationPhase, TurnsByTheStepAndBack)
{
    AddComplexGraph(0, 0, kTransformReal);
    EXPECT_NEAR(FirstShown(0), 3.0F, 1e-5);
    TurnPhase(*control, 90.0F);
    EXPECT_NEAR(FirstShown(0), 4.0F, 1e-5); // (3 + 4i) turned clockwise by 90 degrees: 4 - 3i
    TurnPhase(*control, 90.0F);
    // Steps add up: 4 - 3i turned by another 90 degrees is -3 - 4i.
    EXPECT_NEAR(FirstShown(0), -3.0F, 1e-5);
    // A negative step is no angle: it takes back the whole 180 degrees turned so far. A turn by
    // one degree would leave the value close to -3.
    TurnPhase(*control, -1.0F);
    EXPECT_EQ(control->GRAPHS[0].record.TRANSFORM, kTransformReal);
    EXPECT_NEAR(FirstShown(0), 3.0F, 1e-5);
}

TEST_F(AnimationPhase, OptimalScalingIsSymmetricByTheMagnitude)
{
    AddComplexGraph(0, 0, kTransformReal);
    // These limits do not contain the data, so the checks below cannot pass on an axis left as it
    // was.
    control->COORDINATE_SYSTEM.record.Y_MIN = 1.0F;
    control->COORDINATE_SYSTEM.record.Y_MAX = 2.0F;
    const RotatableData test = TestRotatableData(*control, true);
    ASSERT_TRUE(test.canTurn);
    ASSERT_TRUE(test.optimalScaling);
    // Between the test and ApplyOptimalScaling the graph stands on the magnitude, whose largest
    // value bounds the real part at every phase.
    EXPECT_EQ(control->GRAPHS[0].record.TRANSFORM, kTransformMagnitude);
    ApplyOptimalScaling(*control, test);
    const auto& axes = control->COORDINATE_SYSTEM.record;
    // The magnitude is 5, so the real part moves between -5 and 5 during a full turn.
    EXPECT_GE(axes.Y_MAX, 5.0F);
    EXPECT_EQ(axes.Y_MIN, -axes.Y_MAX);
    EXPECT_EQ(control->GRAPHS[0].record.TRANSFORM, kTransformReal);
    // The value is read without FirstShown, so ApplyOptimalScaling itself must have loaded the
    // real part again.
    EXPECT_NEAR(control->GRAPHS[0].Y_VALUES.at(0), 3.0F, 1e-5); // the real part is shown again
}

TEST_F(AnimationPhase, OptimalScalingKeepsALogarithmicAxis)
{
    AddComplexGraph(0, 0, kTransformReal);
    auto& axes = control->COORDINATE_SYSTEM.record;
    // A range symmetric about zero has a negative lower limit, which a logarithmic axis cannot
    // show; the limits stay, but the transform must still come back.
    axes.AXIS_SCALING = 2;
    axes.Y_MIN = 1.0F;
    axes.Y_MAX = 10.0F;
    ApplyOptimalScaling(*control, TestRotatableData(*control, true));
    EXPECT_EQ(axes.Y_MIN, 1.0F);
    EXPECT_EQ(axes.Y_MAX, 10.0F);
    EXPECT_EQ(control->GRAPHS[0].record.TRANSFORM, kTransformReal);
}

TEST_F(AnimationPhase, AbandonedTestGivesBackSwitchedTransforms)
{
    // A real-valued graph cannot turn; the test switched it to the magnitude all the same.
    Graph& g = AddComplexGraph(0, 0, kTransformReal);
    g.record.Y_TYPE = 1;
    const RotatableData test = TestRotatableData(*control, true);
    EXPECT_FALSE(test.canTurn);
    // Data that cannot turn get no optimal scaling, so the transforms have to be given back by
    // this call.
    RestoreSwitchedTransforms(*control, test);
    EXPECT_EQ(g.record.TRANSFORM, kTransformReal);
}

TEST_F(AnimationPhase, TheDialogsTestLeavesARunningExportAlone)
{
    AddComplexGraph(0, 0, kTransformMagnitude);
    std::snprintf(control->EXPORT_FILE, kNameTextSize, "/s/pi000101.ppm");
    control->RUN_MODE = kRunSingleExport;
    control->COMMAND = kCommandExportFile;
    // With 0 as second argument the call only answers whether the data can turn: 0 for the
    // magnitude, 1 once the real part is shown, with no message and no change to the run.
    EXPECT_EQ(QUENDAL_PREPARE_ANIMATION(control.get(), 0), 0);
    EXPECT_EQ(control->RUN_MODE, kRunSingleExport);
    EXPECT_EQ(control->COMMAND, kCommandExportFile);
    EXPECT_TRUE(sink.Lines().empty());
    control->GRAPHS[0].record.TRANSFORM = kTransformReal;
    EXPECT_EQ(QUENDAL_PREPARE_ANIMATION(control.get(), 0), 1);
}

TEST_F(AnimationPhase, AFrameOfDataThatCannotTurnAbandonsTheSeries)
{
    AddComplexGraph(0, 0, kTransformMagnitude);
    std::snprintf(control->EXPORT_FILE, kNameTextSize, "/s/pi000101.ppm");
    control->RUN_MODE = kRunFrameSeries;
    control->COMMAND = kCommandExportFrame;
    // The first frame without optimal scaling goes on untested.
    EXPECT_EQ(QUENDAL_PREPARE_ANIMATION(control.get(), 1), 1);
    // From frame 02 on the phase has to turn, so the same data that passed as frame 01 now end the
    // series.
    std::snprintf(control->EXPORT_FILE, kNameTextSize, "/s/pi000102.ppm");
    EXPECT_EQ(QUENDAL_PREPARE_ANIMATION(control.get(), 1), 0);
    // Ending the series also resets the mode, the command and the user interface state, so no
    // further frame is asked for.
    EXPECT_EQ(control->RUN_MODE, kRunScreen);
    EXPECT_EQ(control->COMMAND, kCommandNone);
    EXPECT_EQ(control->UI_STATE, kUiIdle);
    const auto lines = sink.Lines();
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[2], cp850::FromUtf8("Die Erstellung der FLI-Animation wird abgebrochen."));
}
