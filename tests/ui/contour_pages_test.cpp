// The four contour pages as a user works with them: what each page shows for the contour's values,
// what its controls change, what reaches the saved parameter file and which drawing it asks for;
// the palette file saved and loaded through the colour page's popup menu, read back with od.
#include "platform/os2/codepage850.h"
#include "platform/pm/colour_dialog.h"
#include "platform/pm/menu.h"
#include "quendal/ui/common/style_dialogs.h"
#include "quendal/ui/resources/style_pictures.h"
#include "tests/ui/contour_fixture.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

namespace {

using namespace contour_test;
using Contour = ContourPages<ui_test::UiTest>;

ULONG Foreground(HWND control) { return WinQueryPresParamColour(control, PP_FOREGROUNDCOLOR, 0x123456); }

// The floats of a file as od prints them.
std::vector<float> FloatsOf(const std::string& path)
{
    std::vector<float> floats;
    std::FILE* od = popen(("od -An -v -f '" + path + "'").c_str(), "r");
    if (od == nullptr)
        return floats;
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, od) != nullptr)
        text += buffer;
    pclose(od);
    std::istringstream in(text);
    for (float value = 0; in >> value;)
        floats.push_back(value);
    return floats;
}

void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// ---- files page ------------------------------------------------------------------------------------

TEST_F(Contour, TheRecordSizeIsAWholeNumberOfTheLargestElement)
{
    pc().CONTOUR.record.Z_TYPE = 1;  // float32, from the parameter file
    pc().CONTOUR.record.XY_TYPE = 6; // complex128
    Show(kFiles);
    EXPECT_EQ(Text(kFiles, ids::kContourZType), CP850("Float (4 Byte binär)").c_str());
    EXPECT_EQ(Text(kFiles, ids::kContourXYType), CP850("Complex (16 Byte binär)").c_str());
    EXPECT_EQ(Text(kFiles, ids::kContourZRecordLabel), "Blk-Nr.:");
    EXPECT_EQ(Text(kFiles, ids::kContourXRecordLabel), "X Blk-Nr.:");
    EXPECT_EQ(Foreground(Item(kFiles, ids::kContourXRecordLabel)), 0xFF0000u);
    for (ULONG id : {ids::kContourBlockLabel, ids::kContourBlockSize, ids::kContourBlockUnit})
        EXPECT_TRUE(Enabled(kFiles, id)) << id;
    struct Case {
        const char* typed;
        std::int32_t stored;
    };
    for (const Case c : {Case{"100", 96}, Case{"5", 16}, Case{"keine", 16}, Case{"4096", 4096}}) {
        pm::TypeText(Item(kFiles, ids::kContourBlockSize), c.typed);
        EXPECT_EQ(Apply(kFiles), kCommandReloadData);
        EXPECT_EQ(Text(kFiles, ids::kContourBlockSize), std::to_string(c.stored)) << c.typed;
        EXPECT_EQ(SavedField<std::int32_t>(field::kBlockSize), c.stored) << c.typed;
    }
    // The binary types stay until another one is chosen.
    EXPECT_EQ(pc().CONTOUR.record.Z_TYPE, 1);
    EXPECT_EQ(pc().CONTOUR.record.XY_TYPE, 6);
}

TEST_F(Contour, TextAndSharedMemoryNeedNoRecordSizeAndSharedMemoryNoFileName)
{
    Show(kFiles);
    const auto block_enabled = [&] { return Enabled(kFiles, ids::kContourBlockSize); };
    EXPECT_FALSE(block_enabled());
    EXPECT_EQ(Text(kFiles, ids::kContourXRecordLabel), "X Spalte:");
    EXPECT_EQ(Foreground(Item(kFiles, ids::kContourXRecordLabel)), 0x000000u);
    pm::ChooseListItem(Item(kFiles, ids::kContourZType), 2); // "Shared Memory"
    ASSERT_TRUE(Until([&] { return !Enabled(kFiles, ids::kContourZName); }));
    EXPECT_FALSE(block_enabled());
    EXPECT_EQ(Apply(kFiles), kCommandReloadData);
    EXPECT_EQ(SavedField<std::int16_t>(1080), 8);
    // Loading a file with a text z again gives the entry back.
    pc().CONTOUR.record.Z_TYPE = 3;
    Refresh(kFiles);
    EXPECT_TRUE(Enabled(kFiles, ids::kContourZName));
    pm::ChooseListItem(Item(kFiles, ids::kContourXYType), 1); // "Shared Memory" for x and y
    ASSERT_TRUE(Until([&] { return !Enabled(kFiles, ids::kContourXYName); }));
    EXPECT_FALSE(block_enabled());
}

TEST_F(Contour, TheCountIsANumberOrAllThatTheFileHolds)
{
    pc().CONTOUR.GRID_NX = 20;
    pc().CONTOUR.GRID_NY = 30;
    Show(kFiles);
    EXPECT_EQ(Text(kFiles, ids::kContourCount), "< alle >");
    EXPECT_FALSE(Enabled(kFiles, ids::kContourCount));
    pm::Click(Item(kFiles, ids::kCmdContourCountSwitch));
    ASSERT_TRUE(Until([&] { return Text(kFiles, ids::kContourCount) == "600"; }));
    EXPECT_TRUE(Enabled(kFiles, ids::kContourCount));
    struct Case {
        const char* typed;
        std::int32_t stored;
    };
    // More than 20 million points are cut without a word; a text that is no count keeps the last.
    for (const Case c : {Case{"", 600}, Case{"25000000", 20'000'000}, Case{"1234.9", 1234}, Case{"null", 1234}}) {
        if (c.typed[0] != '\0')
            pm::TypeText(Item(kFiles, ids::kContourCount), c.typed);
        EXPECT_EQ(Apply(kFiles), kCommandReloadData);
        EXPECT_EQ(SavedField<std::int32_t>(field::kPointCount), c.stored) << c.typed;
        EXPECT_EQ(Text(kFiles, ids::kContourCount), std::to_string(c.stored));
    }
    pm::Click(Item(kFiles, ids::kCmdContourCountSwitch));
    ASSERT_TRUE(Until([&] { return Text(kFiles, ids::kContourCount) == "< alle >"; }));
    EXPECT_EQ(Apply(kFiles), kCommandReloadData);
    EXPECT_LE(SavedField<std::int32_t>(field::kPointCount), 0);

    // A count the load found stays when the page is only turned, and nothing counts as changed.
    pc().CONTOUR.record.POINT_COUNT = -1681;
    pc().PARAMETERS_CHANGED = 0;
    Refresh(kFiles);
    Show(kData);
    EXPECT_EQ(pc().CONTOUR.record.POINT_COUNT, -1681);
    EXPECT_EQ(pc().PARAMETERS_CHANGED, 0);
}

TEST_F(Contour, PolarContoursCallTheirAxesRAndPhi)
{
    pc().PLOT_KIND = kPlotPolarContour;
    Show(kFiles);
    EXPECT_EQ(Text(kFiles, ids::kContourXYGroup), "Datenfile (R/Phi-Achse)");
    EXPECT_EQ(Text(kFiles, ids::kContourXRecordLabel), "R Spalte:");
    EXPECT_EQ(Text(kFiles, ids::kContourYRecordLabel), "Phi Spalte:");
    pm::Click(Item(kFiles, ids::kCmdContourXYMode));
    ASSERT_TRUE(Until([&] { return Text(kFiles, ids::kContourXYGroup) == "Datenpfad (R/Phi-Achse)"; }));
    Show(kData);
    EXPECT_EQ(Text(kData, ids::kContourXDataGroup), "Daten (R-Achse)");
    EXPECT_EQ(Text(kData, ids::kContourYDataGroup), "Daten (Phi-Achse)");
}

TEST_F(Contour, NamesDirectoriesBrowseAndCopy)
{
    std::strcpy(pc().DEFAULT_PATHS[kPathDataFiles], folder_.path().c_str());
    Show(kFiles);
    // The switch shows the directory; what is typed there is stored with its separator.
    pm::Click(Item(kFiles, ids::kCmdContourZMode));
    ASSERT_TRUE(Until([&] { return Text(kFiles, ids::kContourZGroup) == "Z-Datenpfad"; }));
    pm::TypeText(Item(kFiles, ids::kContourZName), "/messung/kontur");
    pm::Click(Item(kFiles, ids::kCmdContourZMode));
    ASSERT_TRUE(Until([&] { return Text(kFiles, ids::kContourZName) == "hill.asc"; }));
    EXPECT_EQ(Text(kFiles, ids::kContourZGroup), "Datenfile (Z-Achse)");
    // Browse for the x/y file: the dialog starts in the default data folder; cancelled, the
    // directory stays empty.
    script().FileCancelled(CP850("QUENDAL: Datenfile (X/Y-Achsen) auswählen"));
    pm::Click(Item(kFiles, ids::kCmdContourXYBrowse));
    ASSERT_TRUE(Until([&] { return script().Asked().size() == 1; }));
    EXPECT_EQ(script().Asked()[0].text.rfind(folder_.path().string(), 0), 0u);
    std::filesystem::create_directories(folder_.path() / "daten");
    script().File(CP850("QUENDAL: Datenfile (X/Y-Achsen) auswählen"), folder_ / "daten/Gitter.ASC");
    pm::Click(Item(kFiles, ids::kCmdContourXYBrowse));
    ASSERT_TRUE(Until([&] { return Text(kFiles, ids::kContourXYName) == "Gitter.ASC"; }));
    EXPECT_EQ(Apply(kFiles), kCommandReloadData);
    EXPECT_EQ(SavedText(0), "/messung/kontur/");
    EXPECT_EQ(SavedText(field::kXYDirectory), folder_ / "daten/");
    EXPECT_EQ(SavedText(field::kXYFile), "Gitter.ASC");
    // Copy Z gives x/y the z file; "< leer >" names none.
    pm::Click(Item(kFiles, ids::kCmdContourCopyZ));
    ASSERT_TRUE(Until([&] { return Text(kFiles, ids::kContourXYName) == "hill.asc"; }));
    pm::TypeText(Item(kFiles, ids::kContourXYName), "< leer >");
    EXPECT_EQ(Apply(kFiles), kCommandReloadData);
    EXPECT_EQ(SavedText(field::kXYDirectory), "/messung/kontur/");
    EXPECT_EQ(SavedText(field::kXYFile), "");
    // Without a z file there is nothing to copy.
    pm::TypeText(Item(kFiles, ids::kContourZName), "NEW_FILE.ASC");
    pm::Click(Item(kFiles, ids::kCmdContourCopyZ));
    ui_test::PumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(Text(kFiles, ids::kContourXYName), "< leer >");
}

TEST_F(Contour, ANewContourIsDrawnOnceItsFirstZFileIsNamed)
{
    std::strcpy(pc().CONTOUR.record.Z_FILE, "NEW_FILE.ASC");
    pc().CONTOUR.HAS_DATA = 0;
    Show(kFiles);
    pm::TypeText(Item(kFiles, ids::kContourZName), "< leer >");
    EXPECT_EQ(Apply(kFiles), kCommandReloadData);
    EXPECT_EQ(pc().CONTOUR.HAS_DATA, 0);
    pm::TypeText(Item(kFiles, ids::kContourZName), "berg.asc");
    EXPECT_EQ(Apply(kFiles), kCommandReloadData);
    EXPECT_EQ(pc().CONTOUR.HAS_DATA, 1);
    EXPECT_EQ(pc().DATA_CHANGED, 1);
}

TEST_F(Contour, AbsoluteDirectoriesBecomeRelativeToARoot)
{
    const std::string root = folder_ / "a/b";
    std::filesystem::create_directories(root);
    std::strcpy(pc().CONTOUR.record.Z_DIRECTORY, (root + "/daten/").c_str());
    std::strcpy(pc().CONTOUR.record.XY_DIRECTORY, "c:\\a\\x\\"); // stored on OS/2
    std::strcpy(pc().DIRECTORY, root.c_str());
    Show(kFiles);
    // A directory on another drive than the root's is asked about once; no keeps both.
    script()
        .File(CP850("Absoluten Wurzelpfad auswählen"), root + "/Filename")
        .Box("QUENDAL: Warnung", "Laufwerksbuchstaben", MBID_NO)
        .File(CP850("Absoluten Wurzelpfad auswählen"), root + "/Filename")
        .Box("QUENDAL: Warnung", "Ignorieren?", MBID_YES);
    const HWND menu = Popup(kFiles, ids::kMenuContourFilesPopup);
    pm::ChooseMenuItem(menu, ids::kCmdContourRelativePaths);
    ASSERT_TRUE(Until([&] { return script().Asked().size() == 2; }));
    EXPECT_EQ(std::string(pc().CONTOUR.record.Z_DIRECTORY), root + "/daten/");
    pm::ChooseMenuItem(menu, ids::kCmdContourRelativePaths);
    EXPECT_EQ(WaitForRequest(), kCommandReloadData);
    EXPECT_STREQ(pc().CONTOUR.record.Z_DIRECTORY, "./daten/");
    // "/a/x/" from the root: up to "/" and down again.
    std::string up;
    for (std::size_t at = 1; at < root.size(); ++at)
        if (root[at] == '/')
            up += "../";
    EXPECT_EQ(std::string(pc().CONTOUR.record.XY_DIRECTORY), up + "../a/x/");
    EXPECT_EQ(pc().PARAMETERS_CHANGED, 1);
}

// ---- data page -------------------------------------------------------------------------------------

TEST_F(Contour, ADegreeFactorTurnsComplexZAndIsRefusedForRealData)
{
    pc().CONTOUR.record.Z_TYPE = 7;
    Show(kData);
    EXPECT_EQ(Text(kData, ids::kContourFirstTransform + 2), "Realteil");
    pm::TypeText(Item(kData, ids::kContourFirstFactor + 2), CP850("90°").c_str());
    EXPECT_EQ(Apply(kData), kCommandReloadData);
    EXPECT_EQ(SavedField<float>(field::kFactor + 8), 90.0F);
    EXPECT_EQ(SavedField<std::int16_t>(field::kTransform + 4), 11);
    Refresh(kData);
    EXPECT_EQ(Text(kData, ids::kContourFirstFactor + 2), CP850("90°").c_str());
    EXPECT_EQ(Text(kData, ids::kContourFirstTransform + 2), "Realteil");

    // Real x and y: a degree factor for y is refused, nothing of this Apply is stored.
    pm::TypeText(Item(kData, ids::kContourFirstFactor + 0), "2");
    pm::TypeText(Item(kData, ids::kContourFirstFactor + 1), CP850("45°").c_str());
    script().Box("QUENDAL Information", CP850("nur bei komplexen xy-Datentypen möglich"), MBID_OK);
    pm::Click(Item(kData, ids::kCmdApplyGraphs));
    ASSERT_TRUE(Until([&] { return Text(kData, ids::kContourFirstFactor + 1) == "1"; }));
    EXPECT_EQ(TakeRequest(), 0);
    EXPECT_EQ(SavedField<float>(field::kFactor), 1.0F);
}

TEST_F(Contour, TheTransformListsOfferWhatTheDataHave)
{
    struct Case {
        std::int16_t z_type;
        std::int16_t xy_type;
        int axis;
        const char* chosen; // code page 850
        std::int16_t stored;
    };
    const Case cases[] = {
        {3, 3, 2, "dB20", 6},              // real z
        {7, 3, 2, "Phase", 3},             // complex z
        {3, 2, 0, "Imaginärteil", 0},      // complex x
        {3, 6, 1, "Imaginärteil", 0},      // complex y
        {3, 3, 2, "keine Darstellung", 1}, // a text that is no transform keeps the transform
    };
    for (const Case& c : cases) {
        pc().CONTOUR.record.Z_TYPE = c.z_type;
        pc().CONTOUR.record.XY_TYPE = c.xy_type;
        pc().CONTOUR.record.TRANSFORM[0] = pc().CONTOUR.record.TRANSFORM[1] = pc().CONTOUR.record.TRANSFORM[2] = 1;
        Show(kData);
        Refresh(kData);
        const ULONG list = ids::kContourFirstTransform + static_cast<ULONG>(c.axis);
        EXPECT_TRUE(Enabled(kData, list));
        pm::TypeText(Item(kData, list), cp850::FromUtf8(c.chosen));
        EXPECT_EQ(Apply(kData), kCommandReloadData);
        EXPECT_EQ(SavedField<std::int16_t>(field::kTransform + 2 * static_cast<std::size_t>(c.axis)), c.stored)
            << c.chosen;
    }
    // Real x and y have no transform to choose.
    pc().CONTOUR.record.XY_TYPE = 3;
    Refresh(kData);
    EXPECT_FALSE(Enabled(kData, ids::kContourFirstTransform));
    EXPECT_EQ(Text(kData, ids::kContourFirstTransform), "Realteil");
}

// ---- symbol and line page --------------------------------------------------------------------------

TEST_F(Contour, SymbolHeightsShowInWholePercentAndStoreWhatIsShown)
{
    struct Case {
        float height;
        LONG shown;
    };
    for (const Case c : {Case{0.7F, 70}, Case{0.705F, 71}, Case{0.3F, 30}, Case{2.0F, 200}}) {
        pc().CONTOUR.record.SYMBOL_HEIGHT = c.height;
        pc().CONTOUR.record.SYMBOL_INTERVAL = 1;
        Show(kSymbols);
        Refresh(kSymbols);
        LONG shown = 0;
        WinSendMsg(Item(kSymbols, ids::kContourSymbolHeight), SPBM_QUERYVALUE, MPFROMP(&shown), 0);
        EXPECT_EQ(shown, c.shown) << c.height;
        // Applied unchanged, a height shown as n percent is stored as n / 100.
        EXPECT_EQ(Apply(kSymbols), kCommandRedraw);
        EXPECT_FLOAT_EQ(SavedField<float>(field::kSymbolHeight), static_cast<float>(c.shown) / 100.0F) << c.height;
    }
}

TEST_F(Contour, TheSwitchesOfSymbolsLinesAndClipping)
{
    pc().CONTOUR.record.SYMBOL_INTERVAL = 5;
    Show(kSymbols);
    // Symbols off and on again: every point.
    pm::Click(Item(kSymbols, ids::kContourSymbolsOn));
    ASSERT_TRUE(Until([&] { return !Enabled(kSymbols, ids::kContourSymbolInterval); }));
    pm::Click(Item(kSymbols, ids::kContourSymbolsOn));
    ASSERT_TRUE(Until([&] { return Enabled(kSymbols, ids::kContourSymbolInterval); }));
    EXPECT_EQ(Apply(kSymbols), kCommandRedraw);
    EXPECT_EQ(SavedField<std::int16_t>(field::kSymbolInterval), 1);

    struct Case {
        std::int16_t mode;
        std::int16_t on;
    };
    for (const Case c : {Case{2, 0}, Case{0, 2}, Case{10, 12}}) {
        pc().CONTOUR.record.DISPLAY_MODE = c.mode;
        Refresh(kSymbols);
        const bool was_on = Checked(kSymbols, ids::kContourLinesOn);
        EXPECT_EQ(Enabled(kSymbols, ids::kContourLineWidth), was_on);
        pm::Click(Item(kSymbols, ids::kContourLinesOn));
        ASSERT_TRUE(Until([&] { return Enabled(kSymbols, ids::kContourLineWidth) != was_on; }));
        EXPECT_EQ(Apply(kSymbols), kCommandRedraw);
        EXPECT_EQ(SavedField<std::int16_t>(field::kDisplayMode), c.on) << c.mode;
    }

    // Every Apply clips: the box unticked is ticked again and nothing is read again.
    Refresh(kSymbols);
    ASSERT_TRUE(Checked(kSymbols, ids::kContourClipData));
    pm::Click(Item(kSymbols, ids::kContourClipData));
    ASSERT_TRUE(Until([&] { return !Checked(kSymbols, ids::kContourClipData); }));
    pc().CONTOUR.RELOAD = 0;
    pc().DATA_CHANGED = 0;
    EXPECT_EQ(Apply(kSymbols), kCommandRedraw);
    EXPECT_TRUE(Checked(kSymbols, ids::kContourClipData));
    EXPECT_EQ(SavedField<std::int32_t>(field::kClipData), 1);
    EXPECT_EQ(pc().CONTOUR.RELOAD, 0);
    // A file without clipping is clipped by the first Apply, and the grid is built from the data
    // again; a line width alone then redraws with the data loaded.
    pc().CONTOUR.record.CLIP_DATA = 0;
    Refresh(kSymbols);
    EXPECT_FALSE(Checked(kSymbols, ids::kContourClipData));
    EXPECT_EQ(Apply(kSymbols), kCommandReloadData);
    EXPECT_TRUE(Checked(kSymbols, ids::kContourClipData));
    EXPECT_EQ(SavedField<std::int32_t>(field::kClipData), 1);
    EXPECT_EQ(pc().CONTOUR.RELOAD, 1);
    pc().CONTOUR.RELOAD = 0;
    pc().DATA_CHANGED = 0;
    pm::SetSpinValue(Item(kSymbols, ids::kContourLineWidth), 7);
    EXPECT_EQ(Apply(kSymbols), kCommandRedraw);
    EXPECT_EQ(SavedField<std::int16_t>(field::kLineWidth), 7);
    EXPECT_EQ(SavedField<std::int32_t>(field::kClipData), 1);
}

TEST_F(Contour, StyleDialogsWriteIntoThePageAndCloseWhenItIsLeft)
{
    pc().CONTOUR.record.SYMBOL = 103;
    pc().CONTOUR.record.SYMBOL_INTERVAL = 1;
    pc().CONTOUR.record.DISPLAY_MODE = 2;
    Show(kSymbols);
    // A numbered symbol shows the picture of its symbol.
    EXPECT_EQ(WinSendMsg(Item(kSymbols, ids::kContourSymbolPicture), SM_QUERYHANDLE, 0, 0),
              WinLoadPointer(HWND_DESKTOP, 0, style_pictures::SymbolPicture(3)));
    pm::Click(Item(kSymbols, ids::kCmdContourSymbolColour));
    ASSERT_TRUE(Until([] { return ui_test::ShownStyleDialogs().size() == 1; }));
    const HWND dialog = ui_test::ShownStyleDialogs()[0].dialog;
    EXPECT_EQ(WinQueryWindowString(dialog), "QUENDAL: Farbe der Symbole");
    pm::Click(WinWindowFromID(dialog, ids::kIdColourFirst + 12));
    pm::Click(WinWindowFromID(dialog, ids::kIdColourApply));
    EXPECT_EQ(WaitForRequest(), kCommandRedraw);
    EXPECT_EQ(pc().CONTOUR.record.SYMBOL_COLOUR, 12);
    // The line dialog offers no splines here.
    pm::Click(Item(kSymbols, ids::kCmdContourLineStyle));
    ASSERT_TRUE(Until([] { return ui_test::ShownStyleDialogs().size() == 2; }));
    for (const ShownStyleDialog& shown : OpenStyleDialogs()) {
        if (const HWND spline = WinWindowFromID(shown.dialog, ids::kIdLineSpline)) {
            EXPECT_FALSE(WinIsWindowEnabled(spline));
        }
    }
    Show(kColours);
    EXPECT_TRUE(Until([] { return OpenStyleDialogs().empty(); }));
}

// ---- colour page -----------------------------------------------------------------------------------

TEST_F(Contour, PalettePositionsStayWhenThePageIsTurned)
{
    ContourRecord& r = pc().CONTOUR.record;
    r.POSITION[1] = 1.0F;
    r.POSITION[2] = -1.0F;
    Show(kColours);
    // A third point, and 0.4 typed for the second: half a band of the 20 colours above it.
    pm::Click(Item(kColours, ids::kContourFirstPoint + 6));
    ASSERT_TRUE(Until([&] { return Enabled(kColours, ids::kContourFirstPoint + 8); }));
    pm::TypeText(Item(kColours, ids::kContourFirstPoint + 5), "0.4");
    EXPECT_EQ(Apply(kColours), kCommandReloadData);
    const float stored = SavedField<float>(field::kPosition + 4);
    EXPECT_FLOAT_EQ(stored, 0.425F);
    EXPECT_EQ(SavedField<float>(field::kPosition + 8), 1.0F);
    EXPECT_EQ(Text(kColours, ids::kContourFirstPoint + 5), "0.40");
    for (int turn = 0; turn < 2; ++turn) {
        Show(kSymbols);
        Show(kColours);
        EXPECT_EQ(pc().CONTOUR.record.POSITION[1], stored) << turn;
    }
    // A second Apply without changes stores nothing new either.
    pc().PARAMETERS_CHANGED = 0;
    EXPECT_EQ(Apply(kColours), kCommandReloadData);
    EXPECT_EQ(pc().CONTOUR.record.POSITION[1], stored);
    EXPECT_EQ(pc().PARAMETERS_CHANGED, 0);
}

TEST_F(Contour, ZonesAreAddedRemovedAndTurnedBetweenRelativeAndAbsolute)
{
    Show(kColours);
    // Zone 2 after zones 0 and 1: from the end of zone 1 to the top, ten colours.
    pm::Click(Item(kColours, ids::kContourFirstZone + 8));
    ASSERT_TRUE(Until([&] { return Enabled(kColours, ids::kContourFirstZone + 11); }));
    EXPECT_EQ(Text(kColours, ids::kContourFirstZone + 9), "1.00");
    EXPECT_EQ(Text(kColours, ids::kContourFirstZone + 10), "1.00");
    EXPECT_EQ(Text(kColours, ids::kContourFirstZone + 11), "10");
    EXPECT_FALSE(Enabled(kColours, ids::kContourFirstZone + 6)); // zone 1's upper limit is zone 2's lower
    pm::TypeText(Item(kColours, ids::kContourFirstZone + 9), "0.8");
    EXPECT_EQ(Apply(kColours), kCommandReloadData);
    const std::string file = Saved();
    EXPECT_EQ(Field<float>(file, field::kZones + 12 + 4), 0.8F);
    EXPECT_EQ(Field<float>(file, field::kZones + 24), 0.8F);
    EXPECT_EQ(Field<std::int32_t>(file, field::kZones + 24 + 8), 10);

    // Absolute with the z range 10 .. 20: 0, 0.5, 0.8, 1 become 10, 15, 18, 20, and back again.
    pm::Click(Item(kColours, ids::kContourZonesRelative));
    ASSERT_TRUE(Until([&] { return Text(kColours, ids::kContourFirstZone + 5) == "15.00"; }));
    EXPECT_EQ(Text(kColours, ids::kContourFirstZone + 1), "10.00");
    EXPECT_EQ(Text(kColours, ids::kContourFirstZone + 10), "20.00");
    EXPECT_EQ(Text(kColours, ids::kContourCentreValue), "15.00");
    pm::Click(Item(kColours, ids::kContourZonesRelative));
    ASSERT_TRUE(Until([&] { return Text(kColours, ids::kContourFirstZone + 5) == "0.50"; }));
    EXPECT_EQ(Text(kColours, ids::kContourFirstZone + 9), "0.80");

    // Zone 2 removed: zone 1 reaches the top again.
    pm::Click(Item(kColours, ids::kContourFirstZone + 8));
    ASSERT_TRUE(Until([&] { return !Enabled(kColours, ids::kContourFirstZone + 11); }));
    EXPECT_EQ(Text(kColours, ids::kContourFirstZone + 6), "1.00");
    EXPECT_EQ(Apply(kColours), kCommandReloadData);
    EXPECT_EQ(SavedField<std::int32_t>(field::kZones + 24 + 8), 0);
    EXPECT_EQ(SavedField<float>(field::kZones + 12 + 4), 1.0F);

    // Zone 0 without colours becomes the default zone; more colours than a zone draws are cut.
    pm::TypeText(Item(kColours, ids::kContourFirstZone + 3), "0");
    EXPECT_EQ(Apply(kColours), kCommandReloadData);
    EXPECT_EQ(SavedField<std::int32_t>(field::kZones + 8), 10);
    EXPECT_EQ(SavedField<float>(field::kZones + 4), 1.0F);
    Refresh(kColours);
    pm::TypeText(Item(kColours, ids::kContourFirstZone + 3), "5000");
    EXPECT_EQ(Apply(kColours), kCommandReloadData);
    EXPECT_EQ(SavedField<std::int32_t>(field::kZones + 8), 100);
}

TEST_F(Contour, APaletteIsSavedAsEightyBytesAndLoadedOnlyWhole)
{
    Show(kColours);
    // The second point's colour, chosen as (255, 0, 0), is saved as RED 1, GREEN 0, BLUE 0.
    pc().CONTOUR.record.GREEN[1] = 1.0F;
    Refresh(kColours);
    script().Colour(0xFF0000);
    pm::Click(Item(kColours, ids::kContourFirstPoint + 4));
    ASSERT_TRUE(Until([&] { return script().Asked().size() == 1; }));
    EXPECT_EQ(script().Asked()[0].rgb, 0xFFFF00u);
    const std::string palette = folder_ / "rot.pal";
    script().File("Palette speichern", palette);
    const HWND menu = Popup(kColours, ids::kMenuPalettePopup);
    pm::ChooseMenuItem(menu, ids::kCmdPaletteSave);
    ASSERT_TRUE(Until([&] { return std::filesystem::exists(palette); }));
    EXPECT_EQ(std::filesystem::file_size(palette), 80u);
    const std::vector<float> floats = FloatsOf(palette);
    ASSERT_EQ(floats.size(), 20u);
    EXPECT_EQ(floats[0], 0.0F); // POSITION
    EXPECT_EQ(floats[1], 1.0F);
    EXPECT_EQ(floats[2], -1.0F);
    EXPECT_EQ(floats[5 + 1], 1.0F);  // RED
    EXPECT_EQ(floats[10 + 1], 0.0F); // GREEN
    EXPECT_EQ(floats[15 + 1], 0.0F); // BLUE
    // The contour itself changes only at the next Apply.
    EXPECT_EQ(pc().CONTOUR.record.GREEN[1], 1.0F);

    // Files that are short, missing or out of range change nothing; each says why.
    std::string bytes(80, '\0');
    const auto put = [&](std::size_t at, float value) { std::memcpy(&bytes[at], &value, 4); };
    put(0, 0.0F);
    put(4, 0.3F);
    put(8, 1.0F);
    for (std::size_t at : {12u, 16u})
        put(at, -1.0F);
    for (std::size_t at = 20; at < 80; at += 4)
        put(at, 0.5F);
    WriteBytes(folder_ / "kurz.pal", bytes.substr(0, 79));
    std::string wide = bytes;
    std::memcpy(&wide[20], "\x00\x00\x00\x40", 4); // RED 2.0
    WriteBytes(folder_ / "falsch.pal", wide);
    WriteBytes(folder_ / "gut.pal", bytes);
    WriteBytes(folder_ / "lang.pal", bytes + "\n");
    WriteBytes(folder_ / "riesig.pal", "");
    std::filesystem::resize_file(folder_ / "riesig.pal", std::uintmax_t{2} << 30); // 2 GB of zeros, sparse
    struct Case {
        const char* file;
        const char* told; // part of the message, code page 850
    };
    for (const Case c :
         {Case{"kurz.pal", "Lesefehler im Paletten-File"}, Case{"weg.pal", "nicht gefunden werden"},
          Case{"falsch.pal", "keine gültige Farbpalette"}, Case{"lang.pal", "keine gültige Farbpalette"},
          Case{"riesig.pal", "keine gültige Farbpalette"}, Case{"/dev/zero", "keine gültige Farbpalette"}}) {
        script()
            .Box("QUENDAL: Warnung", "Wollen Sie die aktuelle Palette", MBID_YES)
            .File("Palette laden", folder_ / c.file)
            .Box("QUENDAL Information", cp850::FromUtf8(c.told), MBID_OK);
        const std::size_t asked = script().Asked().size();
        pm::ChooseMenuItem(menu, ids::kCmdPaletteLoad);
        ASSERT_TRUE(Until([&] { return script().Asked().size() == asked + 3; })) << c.file;
        EXPECT_EQ(Text(kColours, ids::kContourFirstPoint + 5), "1.00") << c.file;
        EXPECT_EQ(pc().CONTOUR.record.POSITION[1], 1.0F) << c.file;
    }
    EXPECT_EQ(TakeRequest(), 0);
    // A sound file is shown and applied at once.
    script()
        .Box("QUENDAL: Warnung", "Wollen Sie die aktuelle Palette", MBID_YES)
        .File("Palette laden", folder_ / "gut.pal");
    pm::ChooseMenuItem(menu, ids::kCmdPaletteLoad);
    EXPECT_EQ(WaitForRequest(), kCommandReloadData);
    EXPECT_EQ(pc().CONTOUR.record.POSITION[1], 0.3F);
    EXPECT_EQ(pc().CONTOUR.record.POSITION[2], 1.0F);
    EXPECT_EQ(Text(kColours, ids::kContourFirstPoint + 5), "0.30");
    EXPECT_EQ(Checked(kColours, ids::kContourFirstPoint + 6), true);
}

TEST_F(Contour, APaletteThatCannotBeSavedKeepsTheOldFile)
{
    Show(kColours);
    const std::string palette = folder_ / "alt.pal";
    std::filesystem::create_directory(palette); // a folder of that name cannot be replaced
    script()
        .File("Palette speichern", palette)
        .Box("QUENDAL Warnung", "existiert", MBID_YES)
        .Box("QUENDAL Information", "konnte nicht gespeichert werden", MBID_OK)
        .File("Palette speichern", folder_ / "fehlt/neu.pal")
        .Box("QUENDAL Information", "konnte nicht gespeichert werden", MBID_OK);
    const HWND menu = Popup(kColours, ids::kMenuPalettePopup);
    pm::ChooseMenuItem(menu, ids::kCmdPaletteSave);
    ASSERT_TRUE(Until([&] { return script().Asked().size() == 3; }));
    pm::ChooseMenuItem(menu, ids::kCmdPaletteSave);
    ASSERT_TRUE(Until([&] { return script().Asked().size() == 5; }));
    EXPECT_TRUE(std::filesystem::is_directory(palette));
    EXPECT_TRUE(std::filesystem::is_empty(palette));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "fehlt"));
}

} // namespace
