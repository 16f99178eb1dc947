// The legend page: legend texts typed, automatic or read from a legend file, the legend's place
// (a corner or a click in the graph window) and its look, and popup menu 300.
#include "platform/os2/codepage850.h"
#include "platform/pm/menu.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/notebooks/coordinate/legend_file.h"
#include "quendal/ui/resources/ids.h"
#include "tests/common/record_offsets.h"
#include "tests/common/temporary_folder.h"
#include "tests/ui/page_fixture.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace page_test;

namespace cs = record_offsets::coordinate_system;
// Each offset adds a field's place within the coordinate system record to that record's start in
// the saved file. The tests read position and style as 16-bit integers, the font as a 32-bit one,
// and box length and font size as floats, so the reader chosen has to match the field.
constexpr std::size_t kLegendPosition = kCoordinateSystemAt + cs::kLegendPosition;
constexpr std::size_t kLegendStyle = kCoordinateSystemAt + cs::kLegendStyle;
constexpr std::size_t kLegendBoxLength = kCoordinateSystemAt + cs::kLegendBoxLength;
constexpr std::size_t kLegendFontSize = kCoordinateSystemAt + cs::kLegendFontSize;
constexpr std::size_t kLegendFont = kCoordinateSystemAt + cs::kLegendFont;

// Control ids of the four visible rows, three apart, with a row's number field one above its text
// entry. The index is the row on screen, not the graph: once the rows have scrolled, index 0
// belongs to graph 5.
constexpr ULONG kEntry[] = {502, 505, 508, 511};
constexpr ULONG kNumber[] = {503, 506, 509, 512};

// A line is first cut into pieces of 108 bytes, and each piece is then shortened to 99, so bytes
// 99 to 107 of a full piece are lost. 150 characters give 108 + 42 and come out as 99 and 42; 300
// give 108 + 108 + 84 and come out as 99, 99 and 84.
TEST(LegendFile, LongLinesArePiecesOf108AndEveryPieceKeeps99CharactersWithoutTrailingBlanks)
{
    struct Case {
        std::string bytes;
        // Upper limit on the texts returned, counted in pieces rather than lines; whatever follows
        // in the input is dropped.
        std::size_t most;
        std::vector<std::string> texts;
    };
    const std::string line150(150, 'a');
    // The second case stops after three texts: the carriage return and the trailing blanks go, but
    // the empty line counts as a text of its own, so "drei" is not reached. The third shows that a
    // last line without a line end is still taken.
    const Case cases[] = {
        {line150 + "\n", 5, {std::string(99, 'a'), std::string(42, 'a')}},
        {"eins\r\nzwei  \n\ndrei\t\nvier\nfünf\n", 3, {"eins", "zwei", ""}},
        {"ohne Zeilenende", 2, {"ohne Zeilenende"}},
        {std::string(300, 'b'), 5, {std::string(99, 'b'), std::string(99, 'b'), std::string(84, 'b')}},
        {"", 5, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(legend_file::ParseLegendTexts(c.bytes, c.most), c.texts) << c.bytes.substr(0, 20);
}

// Starts each test with three graphs that have data and typed legend texts, and with the legend at
// position 6. A test that needs another starting state changes the record or calls Graphs again
// before Open, so that the page is filled from it.
class LegendPage : public PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        Graphs(3);
        Record().LEGEND_POSITION = 6;
        pc().DATA_CHANGED = 0;
    }
    // Fills the graphs from the first one on, so a second call with a larger count also resets the
    // earlier ones, including HAS_DATA. NUMBER counts from 0 while file names and texts count from
    // 1: n = 0 gives "messung1.asc" and "Text 1". The file name returns in the automatic text
    // "messung1.asc, Sp.2".
    void Graphs(int count)
    {
        pc().GRAPH_COUNT = count;
        for (int n = 0; n < count; ++n) {
            Graph& graph = pc().GRAPHS[n];
            graph.NUMBER = static_cast<std::int16_t>(n);
            graph.HAS_DATA = 1;
            const std::string file = "messung" + std::to_string(n + 1) + ".asc";
            std::strcpy(graph.record.Y_FILE, file.c_str());
            graph.record.Y_TYPE = 3;
            graph.record.Y_FIRST_RECORD = 2;
            std::strcpy(graph.record.LEGEND_TEXT, ("Text " + std::to_string(n + 1)).c_str());
        }
    }
    HWND Open()
    {
        OpenCoordinates(Layout::Graphs, 4);
        return Page(0, 4);
    }
    // Waits for the request that Apply raises as well as pressing the button, so a caller that
    // reads the record or the saved file afterwards sees the applied state, and a later wait does
    // not meet this request.
    void ApplyAndTake(HWND page, std::int16_t command = kCommandRedraw)
    {
        Press(page, ids::kCmdApplyCoordinates);
        EXPECT_EQ(WaitForRequest(), command);
    }
    // The legend text of graph number n in the saved file.
    std::string SavedText(const std::string& saved, int n)
    {
        // n counts from 0, so n = 2 skips two whole graph records before the text's own offset is
        // added. The 100 bytes leave room for the 99 characters a legend text keeps and its
        // terminator.
        return TextAt(
            saved, kFirstGraphAt + kGraphSize * static_cast<std::size_t>(n) + record_offsets::graph::kLegendText, 100);
    }
    // The popup menu opened with the right mouse button (or Shift+F10), and one of its items chosen.
    void ChooseFromPopup(HWND page, USHORT item, bool keyboard = false)
    {
        if (keyboard)
            pm::PressKey(page, KC_VIRTUALKEY | KC_SHIFT, 0, VK_F10);
        else
            pm::ClickAt(page, 2, 40, 40);
        // The fatal assertion below leaves just this helper when no popup shows; the calling test
        // runs on and reports its own failures after it.
        const HWND popup = ui_test::ShownPopup(page, ids::kMenuLegendPopup);
        ASSERT_NE(popup, 0u) << "the popup did not show";
        pm::ChooseMenuItem(popup, item);
    }
    std::string WriteFile(const std::string& bytes) { return files_.Write("legend_page_test.leg", bytes); }
    CoordinateSystemRecord& Record() { return pc().COORDINATE_SYSTEM.record; }

    TemporaryFolder files_;
};

TEST_F(LegendPage, ALegendFileGivesTheGraphsTheirTextsByNumberAfterTheUserAgreed)
{
    // The first line alone fills two graphs, with 99 and 42 characters, so the second line lands
    // on graph 3 and the remaining three lines find no graph to go to.
    const std::string path = WriteFile(std::string(150, 'x') + "\nzweite Zeile\ndritte\nvierte\nfünfte\n");
    const HWND page = Open();
    script()
        .Box("QUENDAL: Warnung", CP850("Legendeneinträge überschreiben"), MBID_YES)
        .File("ASCII-Legendefile laden", path);
    ChooseFromPopup(page, ids::kCmdLegendFromFile);
    // The page's thread fills the rows in turn: the third is filled after the first two.
    ASSERT_TRUE(Until([&] { return Text(page, kEntry[2]) == "zweite Zeile"; })) << "three graphs take three texts";
    EXPECT_EQ(Text(page, kEntry[0]), std::string(99, 'x'));
    EXPECT_EQ(Text(page, kEntry[1]), std::string(42, 'x'));
    // Checked before Apply: reading the file is enough to mark the parameters as changed.
    EXPECT_EQ(pc().PARAMETERS_CHANGED, 1);
    ApplyAndTake(page);
    const std::string saved = Saved();
    EXPECT_EQ(SavedText(saved, 0), std::string(99, 'x'));
    EXPECT_EQ(SavedText(saved, 1), std::string(42, 'x'));
    EXPECT_EQ(SavedText(saved, 2), "zweite Zeile");
}

TEST_F(LegendPage, ALegendFileThatCannotBeReadIsNamedAndNothingChanges)
{
    const std::string path = files_ / "no_such_legend.leg";
    const HWND page = Open();
    script()
        .Box("QUENDAL: Warnung", CP850("Legendeneinträge überschreiben"), MBID_YES)
        .File("ASCII-Legendefile laden", path)
        .Box("QUENDAL Information", "Das Legende-File " + path + " konnte nicht gefunden werden.", MBID_OK);
    ChooseFromPopup(page, ids::kCmdLegendFromFile);
    // Three questions are expected: the overwrite warning, the file dialog and the message that
    // names the file. Answering No to the second attempt adds just the warning, which makes four.
    ASSERT_TRUE(Until([&] { return script().Asked().size() == 3; }));
    EXPECT_STREQ(pc().GRAPHS[0].record.LEGEND_TEXT, "Text 1");

    script().Box("QUENDAL: Warnung", CP850("Legendeneinträge überschreiben"), MBID_NO);
    ChooseFromPopup(page, ids::kCmdLegendFromFile);
    ASSERT_TRUE(Until([&] { return script().Asked().size() == 4; }));
    // The wait above ends as soon as the fourth question is counted. Pumping on gives a file
    // dialog that wrongly follows the No time to appear, without which the next check could pass
    // too early.
    ui_test::PumpFor(std::chrono::milliseconds(100));
    EXPECT_EQ(script().Asked().size(), 4u) << "no file dialog after No";
}

// Only an ordinary file of a legend file's size is read: a FIFO would block the page for ever,
// and a device or a huge sparse file would give every graph an empty text. Each is named and
// changes nothing; a file just at the limit is read.
TEST_F(LegendPage, OnlyAnOrdinaryFileOfALegendFilesSizeIsRead)
{
    TemporaryFolder folder;
    const std::string fifo = folder / "pipe.leg";
    // Nothing ever opens the pipe for writing, so a plain blocking open for reading would hang
    // here instead of failing.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string sparse = folder.Write("sparse.leg", "");
    // Extends the empty file to 2 GiB without writing its contents. The shift is done in
    // std::uintmax_t because 2 << 30 does not fit a 32-bit int.
    std::filesystem::resize_file(sparse, std::uintmax_t{2} << 30);
    // Five bytes over the limit: "eins" and its line end come on top of kMostFileBytes blanks.
    const std::string tooLarge = folder.Write("large.leg", "eins\n" + std::string(legend_file::kMostFileBytes, ' '));
    std::filesystem::create_directory(folder / "folder.leg");
    struct Case {
        std::string path;
        const char* says;
    };
    // Case keeps bare pointers into these converted texts, so they are named objects that outlive
    // the table; a pointer into a temporary would dangle once its initializer ends.
    static constexpr auto kNotAFile =
        CP850("ist keine gewöhnliche Datei (Gerät, Pipe oder Verzeichnis) und wird nicht gelesen.");
    static constexpr auto kLarger = CP850("ist größer, als ein Legende-File sein kann.");
    const Case cases[] = {
        {folder / "missing.leg", "konnte nicht gefunden werden."},
        {fifo, kNotAFile.c_str()},
        {"/dev/zero", kNotAFile.c_str()},
        {folder / "folder.leg", kNotAFile.c_str()},
        {sparse, kLarger.c_str()},
        {tooLarge, kLarger.c_str()},
    };
    const HWND page = Open();
    for (const Case& c : cases) {
        // Asked() keeps counting across the loop, so each path is measured from the count before
        // it and has to add exactly three questions.
        const std::size_t asked = script().Asked().size();
        script()
            .Box("QUENDAL: Warnung", CP850("Legendeneinträge überschreiben"), MBID_YES)
            .File("ASCII-Legendefile laden", c.path)
            .Box("QUENDAL Information", "Das Legende-File " + c.path + " " + c.says, MBID_OK);
        ChooseFromPopup(page, ids::kCmdLegendFromFile);
        ASSERT_TRUE(Until([&] { return script().Asked().size() == asked + 3; })) << c.path;
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(pc().GRAPHS[n].record.LEGEND_TEXT, "Text " + std::to_string(n + 1)) << c.path;
        EXPECT_EQ(Text(page, kEntry[0]), "Text 1") << c.path;
    }
    // These 15 bytes are topped up with blanks to exactly kMostFileBytes. The blanks form a fourth
    // line, which three graphs have no use for, so they do not disturb the expected texts.
    const std::string atTheLimit = "eins\nzwei\ndrei\n";
    const std::string fits =
        folder.Write("fits.leg", atTheLimit + std::string(legend_file::kMostFileBytes - atTheLimit.size(), ' '));
    script()
        .Box("QUENDAL: Warnung", CP850("Legendeneinträge überschreiben"), MBID_YES)
        .File("ASCII-Legendefile laden", fits);
    ChooseFromPopup(page, ids::kCmdLegendFromFile);
    // The rows are filled in turn, so the third one showing its text means that the first two are
    // done.
    ASSERT_TRUE(Until([&] { return Text(page, kEntry[2]) == "drei"; }));
    EXPECT_STREQ(pc().GRAPHS[0].record.LEGEND_TEXT, "eins");
}

TEST_F(LegendPage, AutomaticTextsOnAndOffAgainGiveBackWhatWasTyped)
{
    const HWND page = Open();
    // The typed texts are not applied before automatic texts are switched on, so the page itself
    // has to remember them; the records still hold "Text 1" and "Text 2" at this point.
    Type(page, kEntry[0], "Druck");
    Type(page, kEntry[1], "Temperatur");
    Press(page, ids::kLegendAutomatic);
    ASSERT_TRUE(Until([&] { return Text(page, kEntry[0]) == "messung1.asc, Sp.2"; }));
    EXPECT_FALSE(Enabled(page, kEntry[0]));
    Press(page, ids::kLegendAutomatic);
    ASSERT_TRUE(Until([&] { return Text(page, kEntry[0]) == "Druck"; }));
    EXPECT_EQ(Text(page, kEntry[1]), "Temperatur");
    EXPECT_EQ(Text(page, kEntry[2]), "Text 3");
    ApplyAndTake(page);
    const std::string saved = Saved();
    EXPECT_EQ(Int16At(saved, kLegendPosition), 6);
    EXPECT_EQ(SavedText(saved, 1), "Temperatur");
}

TEST_F(LegendPage, WithoutALegendTheRowsAreEmptyButTheGraphsKeepTheirTexts)
{
    Graphs(6); // two of them beyond the rows shown
    // Position 0 stands for no legend. Switching the legend on later in this test takes the first
    // position, which is saved as 6, and brings the texts back from the graph records.
    Record().LEGEND_POSITION = 0;
    const HWND page = Open();
    // Looking at the page loses no text: a file saved now still holds every graph's.
    const std::string unchanged = Saved();
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(SavedText(unchanged, n), "Text " + std::to_string(n + 1));
    EXPECT_EQ(Text(page, kEntry[0]), "");
    EXPECT_FALSE(Enabled(page, kEntry[0]));
    EXPECT_FALSE(Enabled(page, ids::kCmdApplyCoordinates));
    EXPECT_FALSE(Enabled(page, ids::kLegendFirstPosition));
    TurnTo(0, 1); // the page is left: it stores, and must not store its empty rows
    TurnTo(0, 4);
    EXPECT_STREQ(pc().GRAPHS[0].record.LEGEND_TEXT, "Text 1");

    Press(page, ids::kLegendOn);
    ASSERT_TRUE(Until([&] { return Text(page, kEntry[0]) == "Text 1"; }));
    EXPECT_TRUE(Checked(page, ids::kLegendFirstPosition));
    ApplyAndTake(page);
    const std::string saved = Saved();
    EXPECT_EQ(Int16At(saved, kLegendPosition), 6);
    EXPECT_EQ(SavedText(saved, 0), "Text 1");
}

TEST_F(LegendPage, AKeptPlaceShowsAsPlacedWithAutomaticTextsAndStaysKept)
{
    // The position number also tells automatic texts from typed ones: this test finds the same
    // kept place saved as 15 with automatic texts and as 20 with typed ones.
    Record().LEGEND_POSITION = 15;
    const HWND page = Open();
    EXPECT_EQ(Text(page, ids::kLegendFreePosition), "frei (x)");
    EXPECT_TRUE(Checked(page, ids::kLegendFreePosition));
    EXPECT_TRUE(Checked(page, ids::kLegendAutomatic));
    ApplyAndTake(page);
    EXPECT_EQ(pc().UI_STATE, kUiIdle) << "nothing to place";
    EXPECT_EQ(Int16At(Saved(), kLegendPosition), 15);

    // At its kept place the legend takes typed texts and a new look like any other.
    Press(page, ids::kLegendAutomatic);
    ASSERT_TRUE(Until([&] { return Enabled(page, kEntry[0]); }));
    Type(page, kEntry[0], "Druck");
    // The spin field shows hundredths of the stored factor, so 150 is saved as 1.5.
    pm::SetSpinValue(Item(page, ids::kLegendBoxLength), 150);
    ApplyAndTake(page);
    std::string saved = Saved();
    EXPECT_EQ(Int16At(saved, kLegendPosition), 20);
    EXPECT_EQ(SavedText(saved, 0), "Druck");
    EXPECT_EQ(FloatAt(saved, kLegendBoxLength), 1.5F);
    EXPECT_EQ(pc().UI_STATE, kUiIdle) << "still nothing to place";

    Press(page, ids::kLegendAutomatic);
    ASSERT_TRUE(Until([&] { return !Enabled(page, kEntry[0]); }));
    ApplyAndTake(page);
    saved = Saved();
    EXPECT_EQ(Int16At(saved, kLegendPosition), 15);
    EXPECT_EQ(SavedText(saved, 0), "messung1.asc, Sp.2");
}

TEST_F(LegendPage, TheFreePositionIsPlacedWithTheMouseAfterTheUsersApplyOnly)
{
    const HWND page = Open();
    Press(page, ids::kLegendFreePosition);
    TurnTo(0, 1); // leaving the page places nothing: the stored position stays
    EXPECT_EQ(Record().LEGEND_POSITION, 6);
    TurnTo(0, 4);
    // Leaving the page did not store the choice, so it is made again before Apply. The record then
    // holds 10 while the program waits for the click, unlike the 20 of a place already kept.
    Press(page, ids::kLegendFreePosition);
    ApplyAndTake(page);
    EXPECT_EQ(pc().UI_STATE, kUiPlacingLegend);
    EXPECT_EQ(pc().COORDINATE_SYSTEM.PLACE_LEGEND, 1);
    EXPECT_EQ(Record().LEGEND_POSITION, 10);
    EXPECT_EQ(Text(page, ids::kLegendFreePosition), "frei (x)");
    SWP frame{};
    WinQueryWindowPos(book(0).Frame(), &frame);
    EXPECT_NE(frame.fl & SWP_MINIMIZE, 0u) << "the notebook makes room for the graph window";
}

TEST_F(LegendPage, TheLookAppliesAtOnceAndThePopupResetsIt)
{
    Record().LEGEND_FONT = 7;
    Record().LEGEND_BOX_LENGTH = 1.5F;
    const HWND page = Open();
    EXPECT_EQ(Spin(page, ids::kLegendBoxLength), 150);
    EXPECT_EQ(Text(page, ids::kLegendFont), "Italic bold");
    Press(page, ids::kLegend3DLook);
    // The look buttons raise their redraw without Apply. Each request is taken before the next
    // press, so that the second wait cannot be satisfied by the first one's request.
    EXPECT_EQ(WaitForRequest(), kCommandRedraw);
    EXPECT_EQ(Int16At(Saved(), kLegendStyle), 0);
    Press(page, ids::kLegendPlainTexts);
    EXPECT_EQ(WaitForRequest(), kCommandRedraw);
    EXPECT_EQ(Int16At(Saved(), kLegendStyle), 10) << "texts in the foreground colour";

    script().Box("QUENDAL: Warnung", CP850("Parameter gelöscht werden"), MBID_YES);
    ChooseFromPopup(page, ids::kCmdLegendDefaults, true);
    ASSERT_TRUE(Until([&] { return Spin(page, ids::kLegendBoxLength) == 100; }));
    // The font size is shown in points but saved as a factor: the default appears as 12 and is
    // stored as 1.0.
    EXPECT_EQ(Spin(page, ids::kLegendFontSize), 12);
    EXPECT_EQ(Text(page, ids::kLegendFont), "Sans Serif");
    EXPECT_TRUE(Checked(page, ids::kLegend3DLook));
    const std::string saved = Saved();
    EXPECT_EQ(FloatAt(saved, kLegendBoxLength), 1.0F);
    EXPECT_EQ(FloatAt(saved, kLegendFontSize), 1.0F);
    EXPECT_EQ(Int32At(saved, kLegendFont), 1);
    EXPECT_EQ(Int16At(saved, kLegendStyle), 1);
}

TEST_F(LegendPage, TheRowsScrollByFourAndStoreWhatWasTypedFirst)
{
    Graphs(6);
    // Has to follow Graphs, which sets HAS_DATA for each graph it fills. Graph 5 still gets a row
    // after scrolling, but its number field is disabled.
    pc().GRAPHS[4].HAS_DATA = 0;
    const HWND page = Open();
    EXPECT_FALSE(Enabled(page, ids::kCmdLegendRowsBack));
    Type(page, kEntry[3], "vierter");
    Press(page, ids::kCmdLegendRowsForward);
    ASSERT_TRUE(Until([&] { return Text(page, kNumber[0]) == "5"; }));
    // Apply has not been pressed, so it is the scrolling that stored the fourth row; otherwise the
    // text would be lost when the row is reused. With six graphs the second set of rows shows 5
    // and 6 and leaves two rows unused.
    EXPECT_STREQ(pc().GRAPHS[3].record.LEGEND_TEXT, "vierter");
    EXPECT_EQ(Text(page, kEntry[1]), "Text 6");
    EXPECT_FALSE(Enabled(page, kNumber[0])) << "graph 5 has no data";
    EXPECT_FALSE(Enabled(page, kEntry[2])) << "there is no graph 7";
    EXPECT_TRUE(Enabled(page, ids::kCmdLegendRowsBack));
    EXPECT_FALSE(Enabled(page, ids::kCmdLegendRowsForward));
}

} // namespace
