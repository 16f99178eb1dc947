// The files page of a graph: the y, x and error-bar files, their types, record sizes, first
// records, counts and the count switch, Browse, "< leer >", "< alle >" and the 20-million limit;
// what an Apply stores is read from the saved parameter file.
#include "platform/os2/codepage850.h"
#include "platform/pm/dialog.h"
#include "platform/pm/testing.h"
#include "quendal/ui/resources/ids.h"
#include "tests/ui/graph_notebook_fixture.h"

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using namespace graph_test;
using ui_test::Pump;

// Enters files, types, record sizes and counts on the files page of a graph and compares the saved
// record with what the page shows. The two often differ: a count may be stored negative or
// multiplied by the step, and an empty name is shown as a text that is not stored. Buttons take
// effect through the message queue, so after a press the tests pump until the controls show the
// result, and press Apply after that. PLOT_TYPE decides whether x is computed, 0, or read from a
// file, 2.
constexpr int kFiles = 2;

class FilesPage : public GraphNotebookTest {
protected:
    void SetUp() override
    {
        GraphNotebookTest::SetUp();
        MakeGraphs(1);
    }
    void Show(const std::function<void(GraphDescriptor&)>& set_up) { ShowFirstGraph(kFiles, set_up); }
    std::string Saved() { return SavedGraph(0); }
    bool Enabled(ULONG id) { return IsEnabled(kFiles, id); }
    void Type(ULONG id, const std::string& text) { TypeInto(kFiles, id, text); }
    void Press(USHORT id) { pm::Click(Item(kFiles, id)); }
    void Choose(ULONG list, LONG position) { ChooseIn(kFiles, list, position); }
    std::string DataFile(const std::string& name, std::size_t bytes)
    {
        // Only the size of the file matters to the count, so zeros will do. The folder is returned
        // with a closing slash, the form in which the page stores directories.
        std::ofstream(folder_ / name, std::ios::binary) << std::string(bytes, '\0');
        return folder_.path().string() + "/";
    }
};

// 4000 bytes hold 1000 floats of 4 bytes. Taking the whole file stores the count as -1000,
// negative to mark "< alle >", and sets the first record from 3 back to 1. Switching back from
// element 11 leaves 1000 - 10 = 990 points.
TEST_F(FilesPage, TheCountSwitchTakesAllOfABinaryFileAndItsRecordSize)
{
    const std::string directory = DataFile("y.f32", 4000);
    Show([&](GraphDescriptor& r) {
        record_fields::CopyText(r.Y_DIRECTORY, directory.c_str());
        record_fields::CopyText(r.Y_FILE, "y.f32");
        r.Y_TYPE = 1;
        r.POINT_COUNT = 100;
        r.Y_FIRST_RECORD = 3;
    });
    EXPECT_EQ(Text(kFiles, ids::kFilesCount), "100");
    Press(ids::kCmdFilesCountSwitch);
    ASSERT_TRUE(Pump([&] {
        return Text(kFiles, ids::kFilesCount) == "< alle >" && !Enabled(ids::kFilesCount) &&
               !Enabled(ids::kFilesBlockSize);
    }));
    EXPECT_FALSE(Enabled(ids::kFilesCount));
    EXPECT_FALSE(Enabled(ids::kFilesBlockSize));
    EXPECT_EQ(Text(kFiles, ids::kFilesBlockSize), "32") << "4000 is divisible by 32, not by 64";
    EXPECT_EQ(Text(kFiles, ids::kFilesYRecord), "1");
    EXPECT_EQ(PressApply(kFiles), kCommandReloadData);
    const std::string saved = Saved();
    EXPECT_EQ(Int32At(saved, kPointCount), -1000);
    EXPECT_EQ(Int32At(saved, kBlockSize), 32);
    EXPECT_EQ(Int32At(saved, kYFirstRecord), 1);

    // Back to a number: what the file holds from the first element on.
    Type(ids::kFilesYElement, "11");
    Press(ids::kCmdFilesCountSwitch);
    // The page writes the count before it enables the count's controls.
    ASSERT_TRUE(Pump([&] {
        return Text(kFiles, ids::kFilesCount) == "990" && Enabled(ids::kFilesCount) && Enabled(ids::kFilesBlockSize);
    }));
    EXPECT_TRUE(Enabled(ids::kFilesCount));
    EXPECT_TRUE(Enabled(ids::kFilesBlockSize));
}

// Without a file there is no size to count from, so the switch gives 100 points, neither the
// stored 7 nor "< alle >", and the entry stays open for typing.
TEST_F(FilesPage, ACountSwitchWithoutAFileFallsBackToAHundredPoints)
{
    Show([](GraphDescriptor& r) {
        record_fields::CopyText(r.Y_FILE, "fehlt.f32");
        r.Y_TYPE = 1;
        r.POINT_COUNT = 7;
    });
    Press(ids::kCmdFilesCountSwitch);
    ASSERT_TRUE(Pump([&] { return Text(kFiles, ids::kFilesCount) == "100" && Enabled(ids::kFilesCount); }));
    EXPECT_TRUE(Enabled(ids::kFilesCount));
}

// A step equal to the 128 floats in a record takes one point from each record. The last point
// needs no further step, so 640 is 5 x 128 and shows as 5 + 1 = 6, and an entered 10 is stored as
// 9 x 128 = 1152. The conversions both ways have to agree, or the count would drift with every
// Apply.
TEST_F(FilesPage, ColumnWiseDataCountOneRecordPerPoint)
{
    Show([](GraphDescriptor& r) {
        r.Y_TYPE = 1;
        r.BLOCK_SIZE = 512;
        r.STEP = 128;
        r.POINT_COUNT = 640;
    });
    EXPECT_EQ(WinSendMsg(Item(kFiles, ids::kFilesColumnWise), BM_QUERYCHECK, 0, 0), 1u);
    EXPECT_EQ(Text(kFiles, ids::kFilesCount), "6");
    Type(ids::kFilesCount, "10");
    EXPECT_EQ(PressApply(kFiles), kCommandReloadData);
    EXPECT_EQ(Int32At(Saved(), kPointCount), 9 * 128);
    EXPECT_EQ(Int16At(Saved(), kStep), 128);
    EXPECT_EQ(Text(kFiles, ids::kFilesCount), "10");

    // A larger record of the same data: the step follows, one record per point.
    Type(ids::kFilesBlockSize, "1024");
    EXPECT_EQ(PressApply(kFiles), kCommandReloadData);
    EXPECT_EQ(Int16At(Saved(), kStep), 256);
    EXPECT_EQ(Int32At(Saved(), kPointCount), 9 * 256);
    EXPECT_EQ(Text(kFiles, ids::kFilesCount), "10");
}

// 0 is a multiple of 128 as well, so it needs a case of its own: the box stays clear and the count
// of 50 is stored without conversion.
TEST_F(FilesPage, AStepOfZeroIsNoColumnWiseReading)
{
    Show([](GraphDescriptor& r) {
        r.Y_TYPE = 1;
        r.BLOCK_SIZE = 512;
        r.STEP = 0;
        r.POINT_COUNT = 50;
    });
    EXPECT_EQ(WinSendMsg(Item(kFiles, ids::kFilesColumnWise), BM_QUERYCHECK, 0, 0), 0u);
    EXPECT_EQ(PressApply(kFiles), kCommandReloadData);
    EXPECT_EQ(Int32At(Saved(), kPointCount), 50);
    EXPECT_EQ(Int16At(Saved(), kStep), 0);
}

// The entered size is rounded down to a multiple of the unit, but to no less than one unit: with a
// unit of 16 bytes, 100 becomes 96 and 5 becomes 16; with 2 bytes, -40 becomes 2. The x type
// counts when PLOT_TYPE is 2, so an 8-byte x beside an ASCII y turns 3 into 8.
TEST_F(FilesPage, TheRecordSizeIsAWholeNumberOfTheLargestElement)
{
    struct Case {
        std::int16_t y_type, x_type, plot_type;
        const char* entered;
        std::int32_t stored;
    };
    // An ASCII y adds nothing to the unit: an x file of three 2-byte values a record keeps 6.
    for (const Case c :
         {Case{4, 3, 0, "100", 100}, Case{6, 3, 0, "100", 96}, Case{6, 3, 0, "5", 16}, Case{3, 5, 2, "3", 8},
          Case{3, 0, 2, "3", 2}, Case{3, 0, 2, "6", 6}, Case{0, 3, 0, "-40", 2}}) {
        Show([&](GraphDescriptor& r) {
            r.Y_TYPE = c.y_type;
            r.X_TYPE = c.x_type;
            r.PLOT_TYPE = c.plot_type;
            r.POINT_COUNT = 10;
        });
        Type(ids::kFilesBlockSize, c.entered);
        EXPECT_EQ(PressApply(kFiles), kCommandReloadData);
        EXPECT_EQ(Int32At(Saved(), kBlockSize), c.stored) << c.y_type << " " << c.entered;
        EXPECT_EQ(Text(kFiles, ids::kFilesBlockSize), std::to_string(c.stored));
    }
}

// The rows build on one another: "abc" and "0" keep the 20 million left by the first row. A
// fraction is cut, 12.9 to 12, and 1e400, too large for a double, counts as above the limit.
TEST_F(FilesPage, ACountAbove20MillionIsCutWithAMessageAndNoCountKeepsTheLastOne)
{
    struct Case {
        const char* entered;
        bool message;
        std::int32_t stored;
    };
    for (const Case c : {Case{"30000000", true, 20'000'000}, Case{"abc", false, 20'000'000},
                         Case{"0", false, 20'000'000}, Case{"12.9", false, 12}, Case{"1e400", true, 20'000'000}}) {
        if (c.message)
            script().Box("QUENDAL Information", CP850("Es können maximal 20 Millionen Daten eingelesen werden!"),
                         MBID_OK);
        // Keeps the count of the row before when it is positive; a fixed value here would hide
        // which count an unusable entry falls back to.
        Show([](GraphDescriptor& r) { r.POINT_COUNT = r.POINT_COUNT > 0 ? r.POINT_COUNT : 100; });
        Type(ids::kFilesCount, c.entered);
        EXPECT_EQ(PressApply(kFiles), kCommandReloadData) << c.entered;
        EXPECT_EQ(Int32At(Saved(), kPointCount), c.stored) << c.entered;
    }
}

TEST_F(FilesPage, AGraphThatGetsItsFirstDataFileIsShownAndEmptyNamesReadLeer)
{
    Show([](GraphDescriptor& r) {
        r.ERROR_BARS = 1;
        record_fields::CopyText(r.Y_FILE, "NEW_FILE.ASC");
    });
    // Cleared after the page is shown, so that the 1 found below comes from the Apply that stored
    // the first file name.
    pc().GRAPHS[0].HAS_DATA = 0;
    EXPECT_EQ(Text(kFiles, ids::kFilesYName), "NEW_FILE.ASC");
    EXPECT_EQ(Text(kFiles, ids::kFilesXName), CP850("< leer >").view());
    EXPECT_EQ(Text(kFiles, ids::kFilesErrorName), CP850("< leer >").view());
    Type(ids::kFilesYName, "messung.asc");
    Type(ids::kFilesErrorName, "fehler.asc");
    EXPECT_EQ(PressApply(kFiles), kCommandReloadData);
    EXPECT_EQ(pc().GRAPHS[0].HAS_DATA, 1);
    EXPECT_EQ(TextAt(Saved(), kYFile), "messung.asc");
    EXPECT_EQ(TextAt(Saved(), kXFile), "") << "not the text \"< leer >\"";
    EXPECT_EQ(TextAt(Saved(), kErrorFile), "fehler.asc");
}

// One entry serves for the name and the directory, so switching has to keep the text typed for the
// one shown until then. The directory typed here survives the switch back and is saved by the
// Apply.
TEST_F(FilesPage, TheEntryShowsTheNameOrTheDirectoryAndTheGroupSaysWhich)
{
    Show([](GraphDescriptor& r) { record_fields::CopyText(r.Y_DIRECTORY, "/daten/"); });
    Press(ids::kCmdFilesYMode);
    ASSERT_TRUE(Pump([&] { return Text(kFiles, ids::kFilesYName) == "/daten/"; }));
    EXPECT_EQ(Text(kFiles, ids::kFilesYGroup), "Datenpfad (Y-Achse)");
    Type(ids::kFilesYName, "/messungen/juni");
    Press(ids::kCmdFilesYMode);
    ASSERT_TRUE(Pump([&] { return Text(kFiles, ids::kFilesYName) == "g0.asc"; }));
    EXPECT_EQ(Text(kFiles, ids::kFilesYGroup), "Datenfile (Y-Achse)");
    EXPECT_EQ(PressApply(kFiles), kCommandReloadData);
    EXPECT_EQ(TextAt(Saved(), kYDirectory), "/messungen/juni/") << "a directory ends in its separator";
}

TEST_F(FilesPage, BrowseStartsInTheDataFolderAndTakesTheChosenFile)
{
    const std::string data = folder_.path().string() + "/daten";
    std::filesystem::create_directory(data);
    record_fields::CopyText(pc().DEFAULT_PATHS[kPathDataFiles], (data + "/").c_str());
    Show([](GraphDescriptor&) {});
    script().File(CP850("QUENDAL: Datenfile (Y-Achse) auswählen"), data + "/spannung.asc");
    Press(ids::kCmdFilesYBrowse);
    ASSERT_TRUE(Pump([&] { return Text(kFiles, ids::kFilesYName) == "spannung.asc"; }));
    ASSERT_EQ(script().Asked().size(), 1u);
    EXPECT_EQ(script().Asked()[0].text, data + "/*") << "started in the data folder";
    EXPECT_EQ(PressApply(kFiles), kCommandReloadData);
    EXPECT_EQ(TextAt(Saved(), kYDirectory), data + "/");
    EXPECT_EQ(TextAt(Saved(), kYFile), "spannung.asc");

    script().FileCancelled(CP850("QUENDAL: Datenfile (X-Achse) auswählen"));
    Choose(ids::kFilesXType, 4); // a float32 x file
    Press(ids::kCmdFilesXBrowse);
    // A cancelled dialog changes nothing on the page to wait for, so the wait watches the script.
    ASSERT_TRUE(Pump([&] { return script().Asked().size() == 2; }));
    EXPECT_EQ(PressApply(kFiles), kCommandReloadData);
    EXPECT_EQ(TextAt(Saved(), kXDirectory), "") << "a cancelled dialog leaves the directory empty";
}

// The position in a list is not the stored type: entry 6 of the y list is saved as Y_TYPE 2. A
// computed x is saved as PLOT_TYPE 0 with the automatic range in place of the 0.5, while X_TYPE 5
// is kept for a later Copy Y.
TEST_F(FilesPage, TheTypeListsChooseTheSourcesAndTheControlsThatApply)
{
    Show([](GraphDescriptor& r) {
        r.PLOT_TYPE = 2;
        r.X_TYPE = 5;
        r.X_START = 0.5F;
    });
    EXPECT_TRUE(Enabled(ids::kFilesXName));
    EXPECT_EQ(Text(kFiles, ids::kFilesXRecordLabel), "Blk-Nr.:");
    Choose(ids::kFilesXType, 0); // "äquid. berechnet"
    for (const ULONG id : {ids::kFilesXName, ids::kFilesXRecord, ids::kFilesXElement})
        EXPECT_FALSE(Enabled(id)) << id;
    Choose(ids::kFilesYType, 6); // complex64
    EXPECT_EQ(Text(kFiles, ids::kFilesYRecordLabel), "Blk-Nr.:");
    EXPECT_EQ(WinQueryPresParamColour(Item(kFiles, ids::kFilesYRecordLabel), PP_FOREGROUNDCOLOR, 0), 0xFF0000u);
    EXPECT_TRUE(Enabled(ids::kFilesColumnWise));
    EXPECT_EQ(PressApply(kFiles), kCommandReloadData);
    const std::string saved = Saved();
    EXPECT_EQ(Int16At(saved, 1692), 0) << "PLOT_TYPE";
    EXPECT_EQ(Int32At(saved, 1700), 0x00800000) << "automatic x range";
    EXPECT_EQ(Int16At(saved, 1696), 2) << "Y_TYPE";

    // Copy Y: the y file becomes an x file of the x type the graph kept ("Float (8 Byte binär)").
    // The page writes the name before it enables the x file's controls for its type.
    Press(ids::kCmdFilesCopy);
    ASSERT_TRUE(Pump([&] { return Text(kFiles, ids::kFilesXName) == "g0.asc" && Enabled(ids::kFilesXRecord); }));
    EXPECT_TRUE(Enabled(ids::kFilesXRecord));
    EXPECT_EQ(PressApply(kFiles), kCommandReloadData);
    EXPECT_EQ(Int16At(Saved(), 1692), 2);
    EXPECT_EQ(Int16At(Saved(), kXType), 5);
    EXPECT_EQ(TextAt(Saved(), kXFile), "g0.asc");
}

// Copying brings back the kept type where the x list can show it. 7 falls back to ASCII type 3,
// and -12 loses both its sign and the 10 of its angle and becomes 2.
TEST_F(FilesPage, CopyYMakesAnXFileOfTheXTypeTheGraphKept)
{
    struct Case {
        std::int16_t kept;   // X_TYPE while x is computed
        const char* shown;   // UTF-8
        std::int16_t stored; // X_TYPE after Apply
    };
    for (const Case c : {Case{3, "ASCII-Tab.(Real)", 3}, Case{7, "ASCII-Tab.(Real)", 3},
                         Case{-12, "Complex (8 Byte binär)", 2}, Case{0, "Integer (2 Byte binär)", 0}}) {
        SCOPED_TRACE(c.kept);
        Show([&](GraphDescriptor& r) {
            r.PLOT_TYPE = 0;
            r.X_TYPE = c.kept;
            r.Y_TYPE = 1;
        });
        Press(ids::kCmdFilesCopy);
        ASSERT_TRUE(Pump([&] { return Text(kFiles, ids::kFilesXName) == "g0.asc" && Enabled(ids::kFilesXRecord); }));
        // The window's text is in code page 850 and the table in UTF-8, so the expected text is
        // converted first; the "ä" differs between them.
        EXPECT_EQ(Text(kFiles, ids::kFilesXType), cp850::FromUtf8(c.shown));
        EXPECT_EQ(PressApply(kFiles), kCommandReloadData);
        EXPECT_EQ(Int16At(Saved(), 1692), 2) << "PLOT_TYPE: x from a file";
        EXPECT_EQ(Int16At(Saved(), kXType), c.stored);
    }
}

TEST_F(FilesPage, APolarPlotCallsItsAxesRAndPhi)
{
    pc().PLOT_KIND = kPlotPolarGraphs;
    Show([](GraphDescriptor&) {});
    const struct {
        ULONG id;
        const char* text;
    } expected[] = {{ids::kFilesYGroup, "Datenfile (R-Achse)"},
                    {ids::kFilesXGroup, "Datenfile (Phi-Achse)"},
                    {ids::kFilesErrorGroup, "Datenfile (Fehlerbalken)"},
                    {ids::kCmdFilesCopy, "Copy R"},
                    {ids::kFilesColumnWise, "R-Daten spaltenw."}};
    for (const auto& e : expected)
        EXPECT_EQ(Text(kFiles, e.id), e.text);

    // Another notebook turns the plot Cartesian while the page is open: the page's next store
    // shows the new names.
    pc().PLOT_KIND = kPlotGraphs;
    // The second parameter tells the page that the Apply comes from elsewhere: it stores its
    // values and renames its groups but posts no request, so this notebook adds no drawing of its
    // own.
    WinSendMsg(book(1).PageWindow(kFiles), WM_COMMAND, MPFROMSHORT(ids::kCmdApplyGraphs), ids::kApplyFromOtherNotebook);
    ASSERT_TRUE(Pump([&] { return Text(kFiles, ids::kFilesYGroup) == "Datenfile (Y-Achse)"; }));
    EXPECT_EQ(TakeRequest(), 0) << "another notebook's Apply only stores";
}

} // namespace
