// The export and print dialog as a user drives it over a drawn plot, with the files it makes read
// by outside tools: PPM (pnmfile), EPS in its layouts (Ghostscript's bbox), JPEG through the
// command file (djpeg), an animation series (ffprobe); refusals, the busy rule, preview and print.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/os2/codepage850.h"
#include "platform/pm/dialog.h"
#include "platform/pm/qt/qt_presenter.h"
#include "platform/pm/testing.h"
#include "quendal/ui/resources/ids.h"
#include "tests/ui/modeless_fixture.h"
#include "tests/ui/plot_files.h"
#include "quendal/engine/run/drawing_request.h"

#include <QWidget>

namespace {

using namespace ids;
using namespace std::chrono_literals;

// These titles are plain ASCII, so they go to script_ as they stand; texts with umlauts pass
// through CP850() first.
constexpr const char* kInfo = "QUENDAL Information";
constexpr const char* kPpmTitle = "PPM-File (portable Bitmap, True Color) exportieren";
constexpr const char* kColourEpsTitle = "Postscript-File (Color) exportieren";
constexpr const char* kColourJpegTitle = "JPEG-Bitmap (True Color) exportieren";
constexpr const char* kAnimationTitle = "FLI-Animation (True Color) exportieren";

// Corners in PostScript points, lower left then upper right, with y growing upwards. A box left at
// all zeros means that no bounding box was found in the output.
struct Box {
    int llx = 0, lly = 0, urx = 0, ury = 0;
};

class ExportDialog : public ModelessFixture {
protected:
    // Draws the plot and opens the dialog from the popup menu, so a test starts with the export
    // lock held and colour PostScript chosen. A failed ASSERT_NE leaves only this helper; the
    // calling test runs on.
    void Open(const std::string& plot, const Settings& settings = {}, const std::vector<std::string>& options = {})
    {
        Draw(plot, settings, options);
        ChoosePopup(kPopExport);
        ASSERT_NE(OpenDialog(kDlgExport), 0U);
        EXPECT_EQ(pc_->LOCK_STATE, kLockExportDialog);
        // The type is kept between openings, also from the tests before.
        ChooseType(kExportColourPostScript);
    }
    // Pending work runs after the choice because the type changes other controls, and the tests
    // read their texts and enabled states straight after this call.
    void ChooseType(int type)
    {
        pm::ChooseListItem(Item(kExportType), type);
        RunPending();
    }
    // The item is a position in the list, not a resolution: for colour JPEG the field first reads
    // "300 dpi", and item 1 turns it into "72 dpi".
    void ChooseUnit(int item)
    {
        pm::ChooseListItem(Item(kExportUnit), item);
        RunPending();
    }
    void Type(ULONG id, const std::string& text) { pm::TypeText(Item(id), text); }
    // Presses a button and waits until the export it started has ended.
    void PressAndWait(ULONG id)
    {
        // Answers for the file dialog and any message box must already be in script_, since the
        // press and the whole wait happen inside this one call.
        Press(id);
        ASSERT_TRUE(WaitIdle());
    }
    Box BoundingBox(const std::string& eps) const
    {
        const e2e::RunResult gs = Tool({"/usr/bin/gs", "-q", "-dNOPAUSE", "-dBATCH", "-sDEVICE=bbox", eps});
        // The bbox device reports on the error stream, so both streams are searched.
        const std::string out = gs.err + gs.out;
        Box box;
        // The two percent signs in the search text keep the %%HiResBoundingBox line from matching.
        // In the sscanf format a literal percent sign is doubled, which makes four of them for
        // "%%".
        if (const auto at = out.find("%%BoundingBox:"); at != std::string::npos)
            std::sscanf(out.c_str() + at, "%%%%BoundingBox: %d %d %d %d", &box.llx, &box.lly, &box.urx, &box.ury);
        return box;
    }
};

TEST_F(ExportDialog, PpmOfTheTypedWidthHasTheWindowsShape)
{
    // Outside the layout mode a window 640 wide with the axis ratio 0.625 is 400 high, and a PPM of
    // 320 has its shape: 320 x 200.
    Settings outsideLayout;
    outsideLayout.layoutMode = false;
    Open(plot_files::WriteLinePlot(Folder(), 0.625F), outsideLayout, {"-geom", "640x400+0+0"});
    ChooseType(kExportPpm);
    Type(kExportWidth, "320");
    Type(kExportHeight, "200");
    script_->File(kPpmTitle, File("small.ppm"));
    PressAndWait(kExportApply);
    const e2e::RunResult info = Tool({"/usr/bin/pnmfile", File("small.ppm")});
    // "raw" is pnmfile's word for the binary form of a PPM, so this checks the file form along
    // with the size.
    EXPECT_NE(info.out.find("PPM raw, 320 by 200"), std::string::npos) << info.out << info.err;
    EXPECT_TRUE(Logged("wurde exportiert")) << cp850::ToUtf8(MessageField());
    // Apply keeps the dialog open.
    EXPECT_NE(Dialog(), 0U);
    EXPECT_EQ((*pc_).LOCK_STATE, kLockExportDialog);
}

TEST_F(ExportDialog, AnUnusableSizeIsRefusedBeforeAnyFileIsAskedFor)
{
    Open(plot_files::WriteLinePlot(Folder()));
    ChooseType(kExportPpm);
    // In each pair just one field is bad: five times the width (zero, letters, empty, negative,
    // too large) and twice the height (zero, a letter). A check that looked at one field alone
    // would let some of them pass.
    const std::vector<std::pair<std::string, std::string>> sizes = {
        {"0", "480"}, {"640", "0"}, {"abc", "480"}, {"", "480"}, {"-5", "480"}, {"20000", "480"}, {"640", "x"},
    };
    for (const auto& [width, height] : sizes) {
        script_->Box(kInfo, CP850("Ungültige Größeneingabe!").c_str(), MBID_OK);
        Type(kExportWidth, width);
        Type(kExportHeight, height);
        // OK is pressed rather than Apply because a successful OK closes the dialog; finding it
        // still open shows that the export was refused.
        Press(kExportOk);
        EXPECT_NE(Dialog(), 0U) << width << " x " << height;
    }
    // Only message boxes may have been asked. A file dialog among the questions would mean that
    // the size was checked too late.
    for (const pm::Question& asked : script_->Asked())
        EXPECT_EQ(asked.kind, pm::QuestionKind::Box);
    EXPECT_FALSE(QUENDAL_DRAWING_BUSY(&(*pc_)));
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
        EXPECT_NE(entry.path().extension(), ".ppm") << entry.path();
}

TEST_F(ExportDialog, PostScriptLandsInItsLayout)
{
    Open(plot_files::WriteLinePlot(Folder()));
    EXPECT_EQ(Text(kExportWidth), "5.625");
    EXPECT_EQ(Text(kExportHeight), "7.5");
    // No layout button has been pressed yet, so the first export covers the layout that the dialog
    // opens with.
    script_->File(kColourEpsTitle, File("top.eps"));
    PressAndWait(kExportApply);
    Press(kExportBottom);
    script_->File(kColourEpsTitle, File("bottom.eps"));
    PressAndWait(kExportApply);
    Press(kExportLandscape);
    EXPECT_EQ(Text(kExportWidth), "7.5");
    EXPECT_EQ(Text(kExportHeight), "10");
    EXPECT_FALSE(Enabled(kExportBottom));
    script_->File(kColourEpsTitle, File("landscape.eps"));
    PressAndWait(kExportOk);
    EXPECT_EQ(Dialog(), 0U); // OK closes
    EXPECT_EQ((*pc_).LOCK_STATE, kLockFree);

    // A4 portrait is 842 points high: the top layout in the upper half, the bottom one below it.
    const Box top = BoundingBox(File("top.eps"));
    const Box bottom = BoundingBox(File("bottom.eps"));
    const Box landscape = BoundingBox(File("landscape.eps"));
    EXPECT_GT(top.lly, 421);
    EXPECT_GT(top.ury, top.lly);
    EXPECT_LT(bottom.ury, 421);
    // This also catches a missing bounding box: the zero box has ury 0, which would pass the test
    // against 421, but 0 is not greater than its lly of 0.
    EXPECT_GT(bottom.ury, bottom.lly);
    // In landscape the fields read 7.5 by 10, so the drawing is expected to stand taller than wide
    // on the page.
    EXPECT_GT(landscape.ury - landscape.lly, landscape.urx - landscape.llx);
}

TEST_F(ExportDialog, JpegGoesThroughTheCommandFile)
{
    Open(plot_files::WriteLinePlot(Folder()));
    ChooseType(kExportColourJpeg);
    // For JPEG the unit field carries the resolution instead of a length unit, and the width
    // cannot be typed.
    EXPECT_EQ(Text(kExportUnit), "300 dpi");
    EXPECT_FALSE(Enabled(kExportWidth));
    ChooseUnit(1);
    EXPECT_EQ(Text(kExportUnit), "72 dpi");
    script_->File(kColourJpegTitle, File("plot.jpg"));
    PressAndWait(kExportApply);
    // djpeg ends with a status other than 0 for damaged data as well as for a file that is no
    // JPEG, so 0 means that it decoded without a warning.
    const e2e::RunResult decoded = Tool({"/usr/bin/djpeg", "-pnm", "-outfile", File("plot.pnm"), File("plot.jpg")});
    EXPECT_EQ(decoded.status, 0) << decoded.err << cp850::ToUtf8(MessageField());
    const e2e::RunResult info = Tool({"/usr/bin/pnmfile", File("plot.pnm")});
    // With -pnm, djpeg writes a PGM for a greyscale picture and a PPM for a coloured one, so "PPM"
    // shows that the colour was kept.
    EXPECT_NE(info.out.find("PPM raw"), std::string::npos) << info.out;
}

TEST_F(ExportDialog, AJpegAsksForItsFileFirstAndThenForTheCommandFile)
{
    Open(plot_files::WriteLinePlot(Folder()));
    ChooseType(kExportColourJpeg);
    // The path is written straight into the program table and names a file that the test never
    // creates, which makes the lookup of the command file fail.
    std::snprintf((*pc_).PROGRAM_CALLS[kCallFlendar], kLongTextSize, "%s", File("no-flendar").c_str());
    script_->File(kColourJpegTitle, File("late.jpg"))
        .Box(kInfo, "Das FLENDAR-Commandfile konnte nicht gefunden werden.", MBID_OK);
    Press(kExportApply);
    // The order of the questions is the point here: the file dialog has to come first and the
    // refusal second, and the chosen file must still not appear.
    const std::vector<pm::Question> asked = script_->Asked();
    ASSERT_EQ(asked.size(), 2U);
    EXPECT_EQ(asked[0].kind, pm::QuestionKind::FileDialog);
    EXPECT_EQ(asked[1].kind, pm::QuestionKind::Box);
    EXPECT_FALSE(QUENDAL_DRAWING_BUSY(&(*pc_))) << "nothing is drawn";
    EXPECT_FALSE(std::filesystem::exists(File("late.jpg")));
    EXPECT_NE(Dialog(), 0U);
}

TEST_F(ExportDialog, ThePixelSizeStandsWidthFirstThroughEveryChange)
{
    Open(plot_files::WriteLinePlot(Folder()));
    ChooseType(kExportPpm);
    // 800 by 300 is wider than high, while the PostScript sizes are higher than wide. Swapped
    // fields, or a size carried over from the wrong type, would therefore show up in the steps
    // below.
    Type(kExportWidth, "800");
    Type(kExportHeight, "300");
    // On the screen the width is the field at the left, the "x" between the two.
    pm::FlushPresenter();
    const QWidget* width = pm::WidgetOfWindow(Item(kExportWidth));
    const QWidget* times = pm::WidgetOfWindow(Item(kExportTimes));
    const QWidget* height = pm::WidgetOfWindow(Item(kExportHeight));
    ASSERT_TRUE(width && times && height);
    // geometry() is relative to the parent widget, so these comparisons rely on the three controls
    // having the same parent. The strict "less than" also rules out any overlap.
    EXPECT_LT(width->geometry().right(), times->geometry().left());
    EXPECT_LT(times->geometry().right(), height->geometry().left());
    EXPECT_EQ(width->geometry().center().y(), height->geometry().center().y());

    struct Step {
        const char* what;
        std::function<void()> act;
        const char *width, *height;
    };
    // The steps depend on their order, each starting from the state the one before left. Landscape
    // is pressed while EPS is chosen and has to survive the changes to PPM and JPEG and the
    // reopening, which the check after the loop relies on.
    const std::vector<Step> steps = {
        {"EPS portrait", [&] { ChooseType(kExportColourPostScript); }, "5.625", "7.5"},
        {"landscape", [&] { Press(kExportLandscape); }, "7.5", "10"},
        {"PPM again", [&] { ChooseType(kExportPpm); }, "800", "300"},
        {"JPEG leaves the fields", [&] { ChooseType(kExportColourJpeg); }, "800", "300"},
        {"PPM from JPEG", [&] { ChooseType(kExportPpm); }, "800", "300"},
        {"reopened",
         [&] {
             // A failed ASSERT_NE in here ends only this lambda; the loop still goes on to compare
             // the fields.
             Press(kCancelExport);
             ChoosePopup(kPopExport);
             ASSERT_NE(OpenDialog(kDlgExport), 0U);
             ChooseType(kExportPpm);
         },
         "800", "300"},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(Text(kExportWidth), step.width) << step.what;
        EXPECT_EQ(Text(kExportHeight), step.height) << step.what;
    }
    ChooseType(kExportColourPostScript);
    EXPECT_EQ(Text(kExportWidth), "7.5") << "landscape was kept";
    Press(kExportPortrait);
    EXPECT_EQ(Text(kExportWidth), "5.625");
}

TEST_F(ExportDialog, FieldsAndAnimationControlsFollowTheType)
{
    // A complex plot is needed because an animation turns the phase of the data; with the line
    // plot the animation button stays off even for PPM.
    Open(plot_files::WriteComplexPlot(Folder()));
    struct Case {
        int type;
        const char* unit;
        bool preview; // preview and print
        // Covers the animation button and the frame count at the resolution the type shows first.
        // JPEG is therefore false at 300 dpi, although 72 dpi turns the button on, as checked
        // after the loop.
        bool animation;
    };
    const std::vector<Case> cases = {
        {kExportColourPostScript, "[inch]", true, false}, {kExportPpm, "[pixel]", false, true},
        {kExportMonoPostScript, "[inch]", true, false},   {kExportColourJpeg, "300 dpi", false, false},
        {kExportMonoJpeg, "300 dpi", false, false},
    };
    for (const Case& c : cases) {
        ChooseType(c.type);
        EXPECT_EQ(Text(kExportUnit), c.unit) << c.type;
        EXPECT_EQ(Enabled(kExportPreview), c.preview) << c.type;
        EXPECT_EQ(Enabled(kExportPrint2), c.preview) << c.type;
        EXPECT_EQ(Enabled(kExportAnimate), c.animation) << c.type;
        EXPECT_EQ(Enabled(kExportFrames), c.animation) << c.type;
        EXPECT_EQ(Enabled(kExportPortrait), c.type != kExportPpm) << c.type;
    }
    // The dialog still shows the last entry of cases, the mono JPEG. Another entry at the end of
    // the list would put the wrong type into this picture.
    Picture(Dialog(), "export_dialog_jpeg_mono");
    ChooseType(kExportColourPostScript);
    Picture(Dialog(), "export_dialog_eps");
    ChooseType(kExportPpm);
    Picture(Dialog(), "export_dialog_ppm");
    ChooseType(kExportColourJpeg);
    ChooseUnit(1); // 72 dpi frames can be animated
    EXPECT_TRUE(Enabled(kExportAnimate));
    // The same button changes its text with the type: "wysiwyg" for JPEG and "oben" for
    // PostScript.
    EXPECT_EQ(Text(kExportTop), "wysiwyg");
    // A PPM size typed before switching is kept; PostScript shows its page size again.
    ChooseType(kExportPpm);
    Type(kExportWidth, "800");
    Type(kExportHeight, "600");
    ChooseType(kExportColourPostScript);
    EXPECT_EQ(Text(kExportWidth), "5.625");
    EXPECT_EQ(Text(kExportTop), "oben");
    ChooseType(kExportPpm);
    EXPECT_EQ(Text(kExportWidth), "800");
    EXPECT_EQ(Text(kExportHeight), "600");
}

TEST_F(ExportDialog, DataThatCannotTurnLeaveTheAnimationOff)
{
    Open(plot_files::WriteLinePlot(Folder()));
    ChooseType(kExportPpm);
    // PPM is the type that enables the button for a complex plot, so here only the data can be
    // what keeps it off.
    EXPECT_FALSE(Enabled(kExportAnimate));
}

TEST_F(ExportDialog, AnimationSeriesOfFourFramesMakesARingOfFive)
{
    Open(plot_files::WriteComplexPlot(Folder()));
    ChooseType(kExportPpm);
    Type(kExportWidth, "160");
    Type(kExportHeight, "120");
    pm::SetSpinValue(Item(kExportFrames), 4);
    script_->File(kAnimationTitle, File("ring.fli"));
    // The answer No ends the test at the finished file, without playing it.
    script_->Box("QUENDAL Nachfrage", "Wollen Sie die neue Animation jetzt abspielen?", MBID_NO);
    Press(kExportAnimate);
    EXPECT_EQ(Dialog(), 0U); // the series runs without the dialog
    // The dialog closed at the press, so its absence says nothing about the end of the series.
    // That is reached when the lock is free and no drawing is busy.
    ASSERT_TRUE(RunUntil([&] { return (*pc_).LOCK_STATE == kLockFree && !QUENDAL_DRAWING_BUSY(&(*pc_)); }, 60000));
    EXPECT_EQ((*pc_).UI_STATE, kUiIdle);
    const e2e::RunResult probe =
        Tool({"/usr/bin/ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
              "stream=width,height,nb_read_frames", "-of", "csv=p=0", File("ring.fli")});
    // ffprobe prints width, height and frame count. The four frames asked for count as five
    // because an FLI file closes with a ring frame leading back to the first. Trailing newlines
    // and commas are cut off; with empty output find_last_not_of gives npos, npos + 1 wraps to 0,
    // and the comparison fails without an exception.
    EXPECT_EQ(probe.out.substr(0, probe.out.find_last_not_of("\n,") + 1), "160,120,5")
        << probe.err << cp850::ToUtf8(MessageField());
    // This holds the number of frames asked for, without the ring frame that ffprobe counts.
    EXPECT_EQ((*pc_).ANIMATION_FRAMES, 4);
}

// The frames turn the phase of the data in memory; once the series has ended, an export shows
// the curve as a batch run of the same file draws it (cmp), also after a second series.
TEST_F(ExportDialog, AnExportAfterAnAnimationEqualsTheBatchExport)
{
    const std::string plot = plot_files::WriteComplexPlot(Folder());
    const e2e::RunResult batch =
        Tool({e2e::Quendal(), plot, "-dev", "ppm", "-geom", "160x120", "-o", File("batch.ppm")});
    ASSERT_EQ(batch.status, 0) << batch.err;
    Open(plot);
    // A PPM of the batch run's size through the dialog, compared with the batch run's.
    auto exportedAsInBatch = [&](const std::string& name) {
        ChooseType(kExportPpm);
        Type(kExportWidth, "160");
        Type(kExportHeight, "120");
        script_->File(kPpmTitle, File(name));
        PressAndWait(kExportApply);
        const e2e::RunResult compared = Tool({"/usr/bin/cmp", File(name), File("batch.ppm")});
        // An empty string means that the files match byte for byte. Otherwise the text carries
        // cmp's output and the message field, so a failed comparison prints its own reason.
        return compared.status == 0 ? std::string() : compared.out + compared.err + cp850::ToUtf8(MessageField());
    };
    // This has to hold before any animation has run; otherwise a later difference could not be put
    // down to the series.
    ASSERT_EQ(exportedAsInBatch("before.ppm"), "");
    for (const int frames : {4, 3}) {
        SCOPED_TRACE(frames);
        pm::SetSpinValue(Item(kExportFrames), frames);
        // The frame count goes into the names, as in turning4.fli and after4.ppm, so the second
        // round does not meet an existing file and its overwrite question.
        script_->File(kAnimationTitle, File("turning" + std::to_string(frames) + ".fli"));
        script_->Box("QUENDAL Nachfrage", "Wollen Sie die neue Animation jetzt abspielen?", MBID_NO);
        Press(kExportAnimate);
        ASSERT_TRUE(RunUntil([&] { return (*pc_).LOCK_STATE == kLockFree && !QUENDAL_DRAWING_BUSY(&(*pc_)); }, 60000));
        // The series closed the dialog, so it has to be opened again before the next export.
        ChoosePopup(kPopExport);
        ASSERT_NE(OpenDialog(kDlgExport), 0U);
        EXPECT_EQ(exportedAsInBatch("after" + std::to_string(frames) + ".ppm"), "");
    }
    // A series that breaks off at its third frame (a folder holds the frame's name, where the
    // series before left the frame) turns back too.
    char third[32];
    // The name is "pi", the process number padded to at least four digits, and the frame number
    // 03: process 812 gives pi081203.ppm. It has to match the name the series uses, or nothing is
    // blocked.
    std::snprintf(third, sizeof third, "pi%04ld03.ppm", static_cast<long>(getpid()));
    const std::filesystem::path blocked = std::filesystem::path(SettingsFile()).parent_path() / third;
    // The file goes first because create_directory cannot make a folder where a file of that name
    // stands.
    std::filesystem::remove(blocked);
    std::filesystem::create_directory(blocked);
    // With five frames the break falls inside the series, after two frames and before the last
    // two. No question about playing is scripted, since no animation comes out of it.
    pm::SetSpinValue(Item(kExportFrames), 5);
    script_->File(kAnimationTitle, File("broken.fli"));
    Press(kExportAnimate);
    ASSERT_TRUE(RunUntil([&] { return (*pc_).LOCK_STATE == kLockFree && !QUENDAL_DRAWING_BUSY(&(*pc_)); }, 60000));
    EXPECT_TRUE(Logged("Die Animation")) << cp850::ToUtf8(MessageField());
    EXPECT_FALSE(std::filesystem::exists(File("broken.fli")));
    ChoosePopup(kPopExport);
    ASSERT_NE(OpenDialog(kDlgExport), 0U);
    EXPECT_EQ(exportedAsInBatch("after-broken.ppm"), "");
    // The folder lies beside the settings file, so it is cleared away to free the frame name
    // again.
    std::filesystem::remove(blocked);
}

TEST_F(ExportDialog, TheBusyRuleRefusesWhileADrawingJobRuns)
{
    Open(plot_files::WriteLinePlot(Folder()));
    // An export thread of another command holds the command word.
    (*pc_).COMMAND = kCommandExportFile;
    // The three refusals go through three different buttons. COMMAND stays set throughout, yet the
    // later boxes name the unfinished placing, so UI_STATE is expected to take precedence over the
    // running command.
    script_->Box(kInfo, "Der letzte Zeichenprozess ist noch nicht beendet!", MBID_OK);
    Press(kExportApply);
    (*pc_).UI_STATE = kUiPlacingNewVector;
    script_->Box(kInfo, "Beschriftung/Vektor/Legende wurde noch nicht", MBID_OK);
    Press(kExportOk);
    (*pc_).UI_STATE = kUiPlacingText;
    script_->Box(kInfo, "Beschriftung/Legende wurde noch nicht", MBID_OK);
    Press(kExportPreview);
    (*pc_).UI_STATE = kUiIdle;
    (*pc_).COMMAND = kCommandNone;
    EXPECT_NE(Dialog(), 0U);
    // Three questions for three presses: just the scripted boxes, with no file dialog in between.
    EXPECT_EQ(script_->Asked().size(), 3U);
}

TEST_F(ExportDialog, PreviewStartsTheViewerOnceAndPrintButtonsNameTheirPrograms)
{
    // A viewer that notes each start and stays a while; a print command that notes its file.
    const std::string viewer = File("viewer.sh");
    // Each start appends one line, so counting lines counts starts. The sleep keeps the viewer
    // alive for the second press; a viewer that ended at once would rightly be started again.
    std::ofstream(viewer) << "#!/bin/sh\necho \"$1\" >> " << File("viewer-starts") << "\nsleep 3\n";
    const std::string printer = File("print.sh");
    // The third argument is the file: "print.sh -P office" supplies "-P" and "office" as the first
    // two, and the file name follows them.
    std::ofstream(printer) << "#!/bin/sh\necho \"$3\" >> " << File("printed") << "\n";
    std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
    std::filesystem::permissions(printer, std::filesystem::perms::owner_all);
    Settings calls;
    calls.viewer = viewer;
    calls.print1 = printer + " -P office";
    Open(plot_files::WriteLinePlot(Folder()), calls);
    EXPECT_EQ(Text(kExportPrint1), "print.sh -P office");
    // Settings left the second print command empty, so its button shows the default text; the
    // tilde marks the shortcut letter.
    EXPECT_EQ(Text(kExportPrint2), "Druckbefehl ~2");
    // A file that does not exist yet counts as 0 lines, so RunUntil can poll before the script has
    // written anything.
    auto lines = [&](const std::string& name) {
        std::ifstream in(File(name));
        int count = 0;
        for (std::string line; std::getline(in, line);)
            ++count;
        return count;
    };
    Press(kExportPreview);
    ASSERT_TRUE(RunUntil([&] { return lines("viewer-starts") == 1; }));
    Press(kExportPreview);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(lines("viewer-starts"), 1); // the running viewer is only brought forward
    Press(kExportPrint1);
    ASSERT_TRUE(RunUntil([&] { return lines("printed") == 1; }));
    std::ifstream printed(File("printed"));
    std::string file;
    std::getline(printed, file);
    // The printer is handed the temporary PostScript file, not a file the user has named.
    EXPECT_EQ(file, (*pc_).TEMP_PS_FILE);
    // The button names the program without its folder and what follows it, as far as 20 characters go.
    const std::vector<std::pair<std::string, std::string>> labels = {
        {"lpr", "lpr"},
        {"/usr/bin/lp -d /dev/lp0", "lp -d /dev/lp0"},
        {"'/opt/my tools/lpr' -#2", "lpr -#2"},
        {"/usr/bin/lpr -P a-long-printer-name", "lpr -P a-long-printe"},
        {"/lpr -P x", "/lpr -P x"},
        {"", "Druckbefehl ~2"},
    };
    for (const auto& [call, label] : labels) {
        std::snprintf((*pc_).PROGRAM_CALLS[kCallPrint2], kLongTextSize, "%s", call.c_str());
        // The call was written straight into the program table, so the dialog has to be told to
        // refresh before its label is read.
        WinSendMsg(Dialog(), kMsgRefresh, 0, 0);
        EXPECT_EQ(Text(kExportPrint2), label) << call;
    }
    // A print command that does not exist is reported and nothing is drawn.
    std::snprintf((*pc_).PROGRAM_CALLS[kCallPrint2], kLongTextSize, "%s", File("missing").c_str());
    script_->Box(kInfo, "Das Druck-Programm 2 konnte nicht gefunden werden.", MBID_OK);
    Press(kExportPrint2);
    EXPECT_FALSE(QUENDAL_DRAWING_BUSY(&(*pc_)));
}

// The data that the dialog's plot showed are gone when it exports: a reload while the dialog is
// open draws nothing, and an export then keeps the old file and says so in the message log.
TEST_F(ExportDialog, AnExportOfAPlotThatDrawsNothingKeepsTheOldFile)
{
    static constexpr auto kOverwrite = CP850("Wollen Sie es überschreiben?");
    Open(plot_files::WriteLinePlot(Folder()));
    std::filesystem::remove(File("line.asc"));
    ChoosePopup(kCmdReloadData);
    ASSERT_TRUE(WaitIdle());
    // The rest of the test rests on this result: with something left to draw, the export would
    // rightly replace the old file.
    ASSERT_EQ((*pc_).DRAW_RESULT, kDrawNothingDrawable) << cp850::ToUtf8(MessageField());
    ASSERT_NE(Dialog(), 0U);
    struct Case {
        int type;
        const char* title;
        std::string file;
    };
    const Case cases[] = {
        {kExportColourPostScript, kColourEpsTitle, "old.eps"},
        {kExportPpm, kPpmTitle, "old.ppm"},
    };
    for (const Case& c : cases) {
        std::ofstream(File(c.file)) << "GOOD\n";
        // A second file with the same bytes serves as the reference for cmp, as the export is only
        // ever pointed at the first one.
        std::ofstream(File("kept")) << "GOOD\n";
        ChooseType(c.type);
        // The overwriting is confirmed with Yes, so the old file survives because nothing could be
        // drawn and not because the user declined.
        script_->File(c.title, File(c.file)).Box("QUENDAL Warnung", kOverwrite.c_str(), MBID_YES);
        PressAndWait(kExportApply);
        EXPECT_EQ(Tool({"/usr/bin/cmp", File(c.file), File("kept")}).status, 0) << c.file;
        EXPECT_TRUE(Logged("Es kann nichts dargestellt werden, daher wird " + File(c.file) + " nicht exportiert."))
            << cp850::ToUtf8(MessageField());
        EXPECT_TRUE(Logged("Die bisherige Datei " + File(c.file) + " bleibt unverändert."));
        // This looks for any success message, so no export may succeed in this test before the
        // loop is over.
        EXPECT_FALSE(Logged("wurde exportiert")) << cp850::ToUtf8(MessageField());
    }
    // The dialog stays usable: the data back, the reload draws and the export replaces the file.
    plot_files::WriteLinePlot(Folder());
    ChoosePopup(kCmdReloadData);
    ASSERT_TRUE(WaitIdle());
    ChooseType(kExportColourPostScript);
    script_->File(kColourEpsTitle, File("old.eps")).Box("QUENDAL Warnung", kOverwrite.c_str(), MBID_YES);
    PressAndWait(kExportApply);
    EXPECT_TRUE(Logged("wurde exportiert")) << cp850::ToUtf8(MessageField());
    // old.eps still held the word GOOD until this export. Ghostscript would stop on that as an
    // undefined name, so status 0 shows that real PostScript took its place.
    EXPECT_EQ(Tool({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=bbox", File("old.eps")}).status,
              0);
}

} // namespace
