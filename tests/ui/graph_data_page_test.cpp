// The data page of a graph: factors and offsets, the transform of complex data, phase angles, the
// equidistant x range and applying one axis to all graphs.
#include "platform/os2/codepage850.h"
#include "platform/pm/dialog.h"
#include "platform/pm/testing.h"
#include "quendal/ui/resources/ids.h"
#include "tests/ui/graph_notebook_fixture.h"

#include <functional>

namespace {

using namespace graph_test;
using ui_test::Pump;

// Drives the data page of a graph through its controls and checks what an Apply stores. Show fills
// the first graph's record and opens the page, Type enters a text, PressApply gives back the
// redraw request, and Saved() returns the first graph's record as bytes, from which values are
// read by offset. An angle is entered as a number with a degree sign; its mark is kept in
// TRANSFORM for y and in X_TYPE for x.
constexpr int kData = 3;
const std::string kDegrees = "\xF8"; // "°" in code page 850

class DataPage : public GraphNotebookTest {
protected:
    void SetUp() override
    {
        GraphNotebookTest::SetUp();
        MakeGraphs(2);
    }
    void Show(const std::function<void(GraphDescriptor&)>& set_up) { ShowFirstGraph(kData, set_up); }
    void Type(ULONG id, const std::string& text) { TypeInto(kData, id, text); }
    std::string Saved() { return SavedGraph(0); }
    // An Apply that stores: its request, and whether the graph changed.
    bool AppliedAChange()
    {
        // Cleared first, because an earlier Apply leaves it set. The request is a reload either
        // way, so this flag alone tells a change from a repeated Apply.
        pc().PARAMETERS_CHANGED = 0;
        EXPECT_EQ(PressApply(kData), kCommandReloadData);
        return pc().PARAMETERS_CHANGED != 0;
    }
};

// The angle itself is stored as the factor, and 10 is added to the transform to mark it: 1 for
// "Realteil" becomes 11. The second Apply must find the mark and leave it, not count up to 21.
TEST_F(DataPage, AnAngleOnComplexDataTurnsThemAndApplyingAgainChangesNothing)
{
    Show([](GraphDescriptor& r) { r.Y_TYPE = 2; });
    EXPECT_EQ(Text(kData, ids::kDataTransform), "Realteil");
    Type(ids::kDataYFactor, "45" + kDegrees);
    EXPECT_TRUE(AppliedAChange());
    EXPECT_EQ(FloatAt(Saved(), kYFactor), 45.0F);
    EXPECT_EQ(Int16At(Saved(), kTransform), 11);
    EXPECT_FALSE(AppliedAChange()) << "a second Apply";
    EXPECT_EQ(Int16At(Saved(), kTransform), 11);

    Show([](GraphDescriptor&) {});
    EXPECT_EQ(Text(kData, ids::kDataYFactor), "45" + kDegrees);
    EXPECT_EQ(Text(kData, ids::kDataTransform), "Realteil");
    // Without the sign the number is a factor again.
    Type(ids::kDataYFactor, "45");
    EXPECT_TRUE(AppliedAChange());
    EXPECT_EQ(Int16At(Saved(), kTransform), 1);
    EXPECT_EQ(FloatAt(Saved(), kYFactor), 45.0F);
}

// X_TYPE holds the data type, its sign the part and an added 10 the angle. Complex type 2 goes to
// 12 with the angle, to -12 with the other part, and to -2 once the factor has no degree sign.
TEST_F(DataPage, AnAngleOnComplexXKeepsItsPartAndItsRotationOnce)
{
    Show([](GraphDescriptor& r) {
        r.PLOT_TYPE = 2;
        r.X_TYPE = 2;
    });
    EXPECT_EQ(Text(kData, ids::kDataXPart), "Realteil") << "the loader reads the real part of a positive type";
    EXPECT_TRUE(WinIsWindowEnabled(Item(kData, ids::kDataXPart)));
    Type(ids::kDataXFactor, "30" + kDegrees);
    EXPECT_TRUE(AppliedAChange());
    EXPECT_EQ(Int16At(Saved(), kXType), 12);
    EXPECT_FALSE(AppliedAChange());
    EXPECT_EQ(Int16At(Saved(), kXType), 12) << "never 22";
    pm::ChooseListItem(Item(kData, ids::kDataXPart), 1);
    EXPECT_TRUE(AppliedAChange());
    EXPECT_EQ(Int16At(Saved(), kXType), -12);
    Type(ids::kDataXFactor, "2");
    EXPECT_TRUE(AppliedAChange());
    EXPECT_EQ(Int16At(Saved(), kXType), -2);
}

// One refused field stops the whole Apply: the offset 7 typed beside the angle is not stored
// either, and the angle's entry goes back to "1".
TEST_F(DataPage, AnAngleOnDataThatAreNotComplexIsRefused)
{
    struct Case {
        ULONG entry;
        const char* message;
    };
    for (const Case c : {Case{ids::kDataYFactor, "y-Datentypen"}, Case{ids::kDataXFactor, "x-Datentypen"}}) {
        Show([](GraphDescriptor& r) {
            r.Y_TYPE = 1;
            r.Y_OFFSET = 0;
        });
        script().Box("QUENDAL Information", c.message, MBID_OK);
        Type(c.entry, "30" + kDegrees);
        Type(ids::kDataYOffset, "7");
        pc().PARAMETERS_CHANGED = 0;
        pm::Click(Item(kData, ids::kCmdApplyGraphs));
        ASSERT_TRUE(Pump([&] { return Text(kData, c.entry) == "1"; })) << c.message;
        ui_test::PumpFor(std::chrono::milliseconds(50));
        EXPECT_EQ(TakeRequest(), 0) << "nothing stored, no drawing";
        EXPECT_EQ(pc().GRAPHS[0].record.Y_OFFSET, 0.0F);
        EXPECT_EQ(pc().PARAMETERS_CHANGED, 0);
    }
}

// A stored transform that does not fit falls back: 3 on real data shows "Realteil" and is stored
// as 1, and so is "Phase" chosen for real data. A text that is no entry at all keeps the stored
// value, here 5.
TEST_F(DataPage, TheTransformListFitsTheData)
{
    struct Case {
        std::int16_t y_type, stored;
        const char* shown;
        const char* chosen;
        std::int16_t applied;
    };
    static constexpr auto kImaginary = CP850("Imaginärteil");
    for (const Case c : {Case{1, 3, "Realteil", "Realteil", 1}, Case{2, 1, "Realteil", "Phase mit Unwrapping", 4},
                         Case{6, 0, kImaginary.c_str(), "dB20 (SPL)", 8}, Case{1, 2, "Betrag", "Phase", 1},
                         Case{2, 5, "dB10", "kein Eintrag", 5}}) {
        Show([&](GraphDescriptor& r) {
            r.Y_TYPE = c.y_type;
            r.TRANSFORM = c.stored;
        });
        EXPECT_EQ(Text(kData, ids::kDataTransform), c.shown) << c.stored;
        Type(ids::kDataTransform, c.chosen);
        PressApply(kData);
        EXPECT_EQ(Int16At(Saved(), kTransform), c.applied) << c.chosen;
    }
}

TEST_F(DataPage, TheAutomaticRangeSwitchesTheEquidistantRange)
{
    Show([](GraphDescriptor& r) {
        r.X_START = 2.0F;
        r.X_END = 8.0F;
    });
    EXPECT_EQ(Text(kData, ids::kDataXStart), "2");
    pm::Click(Item(kData, ids::kDataAutoRange));
    ASSERT_TRUE(Pump([&] { return !WinIsWindowEnabled(Item(kData, ids::kDataXStart)); }));
    PressApply(kData);
    // Both kinds of range are read at offset 1700, where X_START lies: the automatic one is marked
    // there by 0x00800000, the bits of the smallest normal float, and a typed start replaces it.
    EXPECT_EQ(Int32At(Saved(), 1700), 0x00800000);
    pm::Click(Item(kData, ids::kDataAutoRange));
    ASSERT_TRUE(Pump([&] { return WinIsWindowEnabled(Item(kData, ids::kDataXStart)) != 0; }));
    Type(ids::kDataXStart, "0.5");
    Type(ids::kDataXEnd, "4");
    PressApply(kData);
    EXPECT_EQ(FloatAt(Saved(), 1700), 0.5F);
    EXPECT_EQ(FloatAt(Saved(), 1704), 4.0F);

    Show([](GraphDescriptor& r) { r.PLOT_TYPE = 2; });
    EXPECT_FALSE(WinIsWindowEnabled(Item(kData, ids::kDataAutoRange))) << "x from a file has no range";
}

// Graph 1 has float x data and graph 0 complex ones. The box passes on the factor but not the
// type, so graph 1 must keep X_TYPE 1. Both boxes clear themselves, or the next Apply would
// overwrite the other graphs again.
TEST_F(DataPage, ABoxAppliesOneAxisToEveryGraphAndSwitchesOff)
{
    pc().GRAPHS[1].record.PLOT_TYPE = 2;
    pc().GRAPHS[1].record.X_TYPE = 1;
    Show([](GraphDescriptor& r) {
        r.PLOT_TYPE = 2;
        r.X_TYPE = -6;
    });
    Type(ids::kDataErrorFactor, "2");
    Type(ids::kDataXFactor, "3");
    for (const ULONG box : {ids::kDataErrorToAll, ids::kDataXToAll})
        pm::Click(Item(kData, box));
    PressApply(kData);
    for (int n = 0; n < 2; ++n) {
        EXPECT_EQ(FloatAt(SavedGraph(n), kErrorFactor), 2.0F) << n;
        EXPECT_EQ(FloatAt(SavedGraph(n), 1044), 3.0F) << n;
    }
    EXPECT_EQ(Int16At(SavedGraph(1), kXType), 1) << "a float x file stays one";
    EXPECT_EQ(WinSendMsg(Item(kData, ids::kDataErrorToAll), BM_QUERYCHECK, 0, 0), 0u);
    EXPECT_EQ(WinSendMsg(Item(kData, ids::kDataXToAll), BM_QUERYCHECK, 0, 0), 0u);
}

TEST_F(DataPage, APolarPlotCallsItsAxesRAndPhi)
{
    // Set before Show, so that the page already finds the polar kind when it names its groups.
    pc().PLOT_KIND = kPlotPolarGraphs;
    Show([](GraphDescriptor&) {});
    EXPECT_EQ(Text(kData, ids::kDataYGroup), "Daten (R-Achse)");
    EXPECT_EQ(Text(kData, ids::kDataXGroup), "Daten (Phi-Achse)");
}

} // namespace
