// The file dialog of every kind: what it proposes under which title, the checks of the answer,
// where the result goes, and the folder it leaves behind.
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/os2/codepage850.h"
#include "quendal/engine/support/path_utilities.h"
#include "quendal/engine/support/record_fields.h"
#include "quendal/ui/common/file_dialog.h"
#include "tests/ui/program_fixture.h"

namespace {

// Answers file dialogs from a script and checks the proposal, the return value and the fields the
// answer reaches. SetUp creates the folders the dialogs start in. A test queues dialogs and
// message boxes in script_ in the order they are to appear, calls RunFileDialog, and then reads
// Asked(), which lists dialogs and boxes together and grows over the whole test, so an index
// counts from the test's start. RunFileDialog returns 0 when a name was taken and 1 when the
// dialog was cancelled or refused.
class FileDialog : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        Start();
        for (const char* folder : {"config/quendal/palette", "config/quendal/template", "export", "animation"})
            std::filesystem::create_directories(folder_.path() / folder);
        record_fields::CopyText(pc_->DEFAULT_PATHS[kPathExportFiles], File("export").c_str());
        record_fields::CopyText(pc_->DEFAULT_PATHS[kPathAnimations], File("animation").c_str());
    }
    // Asks once, cancelled; the proposal the dialog started with.
    std::string Proposal(FileKind kind, const std::string& title)
    {
        script_->FileCancelled(title);
        std::string chosen = "vorher";
        // These three kinds hand their result to the caller's string. Without that argument they
        // return 1 and ask nothing, which would pass for a cancel but give no proposal.
        const bool forCaller =
            kind == FileKind::PaletteLoad || kind == FileKind::PaletteSave || kind == FileKind::LegendFile;
        EXPECT_EQ(forCaller ? RunFileDialog(kind, *pc_, 0, chosen) : RunFileDialog(kind, *pc_, 0), 1) << title;
        EXPECT_EQ(chosen, "vorher") << title;
        const auto asked = script_->Asked();
        // An empty list gives an empty proposal, so the caller's comparison fails there instead of
        // back() being called on an empty container.
        return asked.empty() ? std::string() : asked.back().text;
    }
    void SetFileName(const char* name) { record_fields::CopyText(pc_->PARAMETER_FILE, name); }
};

TEST_F(FileDialog, EachKindProposesItsNameOrFilterUnderItsTitle)
{
    struct Case {
        FileKind kind;
        const char* parameterFile;
        std::int16_t exportType;
        std::int16_t plotKind;
        std::int32_t textFormat;
        std::string title; // code page 850
        std::string proposal;
    };
    const std::string library = File("config/quendal");
    // A proposed name is the parameter file's up to its first dot plus the kind's extension:
    // "mess.a.bpr" gives mess.pal and "a.b.bpr" gives a.jpg. NEW_FILE stands for no name when
    // parameters are saved, so a filter is proposed, *.bpr for plot kind 0 and *.3dp for -3; an
    // export uses it as a name and gives NEW_FILE.eps.
    const std::vector<Case> cases = {
        {FileKind::PaletteLoad, "m.bpr", 0, 0, 0, "Palette laden", library + "/palette/*.PAL; *.pal"},
        {FileKind::PaletteSave, "mess.a.bpr", 0, 0, 0, "Palette speichern", library + "/palette/mess.pal"},
        {FileKind::Template, "m.bpr", 0, 0, 0, "Vorlage laden", library + "/template/*.BPR; *.3DP; *.bpr; *.3dp"},
        {FileKind::LoadParameters, "m.bpr", 0, 0, 0, "Parameterfile laden",
         folder_.path().string() + "/*.PRT; *.BPR; *.3DP; *.prt; *.bpr; *.3dp"},
        {FileKind::SaveParameters, "NEW_FILE", 0, 0, 0, "Parameterfile speichern", "/*.bpr"},
        {FileKind::SaveParameters, "NEW_FILE", 0, -3, 0, "Parameterfile speichern", "/*.3dp"},
        {FileKind::SaveParameters, "Alt.PRT", 0, 0, 1, "Parameterfile speichern", "/Alt.bpr"},
        {FileKind::LegendFile, "m.bpr", 0, 0, 0, "ASCII-Legendefile laden", "/*.leg"},
        {FileKind::MonoExport, "NEW_FILE", kExportMonoPostScript, 0, 0, "Postscript-File (s/w) exportieren",
         File("export/NEW_FILE.eps")},
        {FileKind::MonoExport, "a.b.bpr", kExportMonoJpeg, 0, 0, "JPEG-Bitmap (s/w) exportieren", File("export/a.jpg")},
        {FileKind::ColourExport, "a.bpr", kExportColourPostScript, 0, 0, "Postscript-File (Color) exportieren",
         File("export/a.eps")},
        {FileKind::ColourExport, "a.bpr", kExportColourJpeg, 0, 0, "JPEG-Bitmap (True Color) exportieren",
         File("export/a.jpg")},
        {FileKind::Animation, "a.bpr", 0, 0, 0, "FLI-Animation (True Color) exportieren", File("animation/a.fli")},
        {FileKind::PpmExport, "a.bpr", 0, 0, 0, "PPM-File (portable Bitmap, True Color) exportieren",
         File("export/a.ppm")},
    };
    const std::string before = QUENDAL_GET_CURRENT_DIRECTORY();
    for (const Case& c : cases) {
        SetFileName(c.parameterFile);
        pc_->EXPORT_TYPE = c.exportType;
        pc_->PLOT_KIND = c.plotKind;
        pc_->TEXT_FORMAT_FILE = c.textFormat;
        const std::string proposal = Proposal(c.kind, c.title);
        EXPECT_TRUE(proposal.ends_with(c.proposal)) << c.title << ": " << proposal;
        // The dialog starts in its folder by the name it is given: the current folder, which the
        // drawing threads use meanwhile, stays.
        ASSERT_FALSE(script_->Asked().empty());
        EXPECT_EQ(script_->Asked().back().currentFolder, before) << c.title;
        // Cancelled, every kind leaves the names and the current folder as they were.
        EXPECT_STREQ(pc_->PARAMETER_FILE, c.parameterFile);
        EXPECT_EQ(QUENDAL_GET_CURRENT_DIRECTORY(), before) << c.title;
    }
    EXPECT_EQ(pc_->LOCK_STATE, kLockFree);
}

// The refused name sends the dialog round once more within a single call: the script answers
// dialog, box, dialog, and the call returns 0 for the second name. NEW_FILE.bpr passes, so the
// reserved name is the one without an extension.
TEST_F(FileDialog, TheNameNewFileIsRefusedAndTheDialogAsksAgain)
{
    SetFileName(kNoParameterFile);
    script_->File("Parameterfile speichern", File("NEW_FILE"))
        .Box("QUENDAL Information", "Der Filename NEW_FILE darf nicht verwendet werden!", MBID_OK)
        .File("Parameterfile speichern", File("NEW_FILE.bpr"));
    EXPECT_EQ(RunFileDialog(FileKind::SaveParameters, *pc_, 0), 0);
    EXPECT_STREQ(pc_->PARAMETER_FILE, "NEW_FILE.bpr");
    EXPECT_EQ(std::string(pc_->DIRECTORY), folder_.path().string());
    EXPECT_STREQ(pc_->COORDINATE_SYSTEM.record.FILE_NAME, "NEW_FILE.bpr");
    // Entries 0 and 1 are the first dialog and the box, so 2 is the second dialog, which proposes
    // the filter again and not the refused name.
    EXPECT_TRUE(script_->Asked()[2].text.ends_with("/*.bpr"));
}

// The plot kind chooses the extension, .bpr for graphs and .3dp for a polar contour, and it is
// added only to a name that has none. "messung.v2" therefore stays as typed, and "Mess.BPR" keeps
// its upper case.
TEST_F(FileDialog, ANameSavedWithoutAnExtensionGetsTheOneOfItsKind)
{
    struct Case {
        std::int16_t plotKind;
        std::string typed;
        std::string stored;
    };
    SetFileName("vorher.bpr");
    for (const Case& c : {Case{kPlotGraphs, "messung", "messung.bpr"}, Case{kPlotPolarContour, "kontur", "kontur.3dp"},
                          Case{kPlotGraphs, "messung.v2", "messung.v2"}, Case{kPlotGraphs, "Mess.BPR", "Mess.BPR"}}) {
        pc_->PLOT_KIND = c.plotKind;
        script_->File("Parameterfile speichern", File(c.typed));
        EXPECT_EQ(RunFileDialog(FileKind::SaveParameters, *pc_, 0), 0) << c.typed;
        EXPECT_EQ(std::string(pc_->PARAMETER_FILE), c.stored);
        EXPECT_EQ(std::string(pc_->COORDINATE_SYSTEM.record.FILE_NAME), c.stored);
    }
    // The overwrite question is asked for the name the file gets.
    pc_->PLOT_KIND = kPlotGraphs;
    std::ofstream(File("da.bpr")) << "x";
    // The user types "da", yet the box names da.bpr: the extension has to be added before the
    // check, or the existing file would be overwritten without a question.
    script_->File("Parameterfile speichern", File("da"))
        .Box("QUENDAL Warnung", "Das File da.bpr existiert. Wollen Sie es", MBID_NO)
        .FileCancelled("Parameterfile speichern");
    EXPECT_EQ(RunFileDialog(FileKind::SaveParameters, *pc_, 0), 1);
    EXPECT_TRUE(script_->Asked().back().text.ends_with("/da.bpr")) << "proposed again with its extension";
    // Still the name from the loop's last row, because the user said no and then cancelled.
    EXPECT_EQ(std::string(pc_->PARAMETER_FILE), "Mess.BPR");
}

TEST_F(FileDialog, TheTemplateFolderIsTheParameterFolderOnlyOnceATemplateIsChosen)
{
    const std::string templates = File("config/quendal/template");
    record_fields::CopyText(pc_->DIRECTORY, File("vorher").c_str());
    SetFileName("vorher.bpr");
    script_->FileCancelled("Vorlage laden");
    EXPECT_EQ(RunFileDialog(FileKind::Template, *pc_, 0), 1);
    EXPECT_EQ(std::string(pc_->DIRECTORY), File("vorher")) << "a cancelled dialog leaves the folder";
    EXPECT_EQ(QUENDAL_GET_CURRENT_DIRECTORY(), folder_.path().string());

    // A name without a folder lies in the template folder.
    script_->File("Vorlage laden", "graphen.bpr");
    EXPECT_EQ(RunFileDialog(FileKind::Template, *pc_, 0), 0);
    EXPECT_EQ(std::string(pc_->DIRECTORY), templates);
    EXPECT_EQ(std::string(pc_->PARAMETER_FILE), "graphen.bpr");
}

// No leads back to the dialog within the same call, and yes takes the name. The first part ends by
// cancelling, since the question would otherwise come up again for the same name.
TEST_F(FileDialog, AnExistingFileIsOnlyTakenWhenTheUserAgrees)
{
    std::ofstream(File("da.bpr")) << "x";
    SetFileName("vorher.bpr");
    script_->File("Parameterfile speichern", File("da.bpr"))
        .Box("QUENDAL Warnung", "Das File da.bpr existiert. Wollen Sie es", MBID_NO)
        .FileCancelled("Parameterfile speichern");
    EXPECT_EQ(RunFileDialog(FileKind::SaveParameters, *pc_, 0), 1);
    EXPECT_STREQ(pc_->PARAMETER_FILE, "vorher.bpr");
    EXPECT_TRUE(script_->Asked()[2].text.ends_with("/da.bpr")); // the name is proposed again

    // The same file answers for an export: the whole path goes to EXPORT_FILE, and the typed .bpr
    // is kept although the kind's own extension is .ppm.
    script_->File("PPM-File (portable Bitmap, True Color) exportieren", File("da.bpr"))
        .Box("QUENDAL Warnung", "existiert", MBID_YES);
    EXPECT_EQ(RunFileDialog(FileKind::PpmExport, *pc_, 0), 0);
    EXPECT_EQ(std::string(pc_->EXPORT_FILE), File("da.bpr"));
}

TEST_F(FileDialog, AMissingExportFolderAsksForTheOptionsAndOpensNoDialog)
{
    // SetUp creates no folder of this name, so changing to it fails and the call ends with 1 after
    // two boxes.
    record_fields::CopyText(pc_->DEFAULT_PATHS[kPathExportFiles], File("weg").c_str());
    pc_->LOCK_STATE = kLockExportDialog;
    script_->Box("QUENDAL Information", "Fehler beim Wechseln zum Pfad", MBID_OK)
        .Box("QUENDAL Information", CP850("Bitte den Pfad für Export-Files unter 'Optionen' ändern!"), MBID_OK);
    EXPECT_EQ(RunFileDialog(FileKind::ColourExport, *pc_, 0), 1);
    EXPECT_EQ(pc_->LOCK_STATE, kLockExportDialog);
    EXPECT_EQ(script_->Asked().size(), 2u);
}

// The answer is split at its last slash. For "/x.bpr" the folder has to stay "/", since the text
// before that slash is empty. Unlike a cancelled dialog, an accepted parameter file also moves the
// current folder, which the last check reads.
TEST_F(FileDialog, AChosenParameterFileNamesItsFolderAndKeepsItsCase)
{
    struct Case {
        std::string chosen;
        std::string folder;
        std::string name;
    };
    std::filesystem::create_directories(folder_.path() / "Daten");
    for (const Case& c :
         {Case{File("Daten/Messung.BPR"), File("Daten"), "Messung.BPR"}, Case{"/x.bpr", "/", "x.bpr"}}) {
        script_->File("Parameterfile laden", c.chosen);
        EXPECT_EQ(RunFileDialog(FileKind::LoadParameters, *pc_, 0), 0);
        EXPECT_EQ(std::string(pc_->DIRECTORY), c.folder);
        EXPECT_EQ(std::string(pc_->PARAMETER_FILE), c.name);
        EXPECT_EQ(QUENDAL_GET_CURRENT_DIRECTORY(), c.folder);
    }
}

TEST_F(FileDialog, PaletteAndLegendFilesGoToTheAskingPageNotToTheExportsName)
{
    // A running animation export writes into PlotControl.OUTPUT_FILE: a page's choice never does.
    record_fields::CopyText(pc_->OUTPUT_FILE, "/tmp/laufend.fli");
    std::ofstream(File("alt.pal")) << "x";
    struct Case {
        FileKind kind;
        std::string title;
        std::string chosen;
    };
    for (const Case& c : {Case{FileKind::PaletteLoad, "Palette laden", File("alt.pal")},
                          Case{FileKind::PaletteSave, "Palette speichern", File("neu.pal")},
                          Case{FileKind::LegendFile, "ASCII-Legendefile laden", File("texte.leg")}}) {
        script_->File(c.title, c.chosen);
        std::string chosen;
        EXPECT_EQ(RunFileDialog(c.kind, *pc_, 0, chosen), 0) << c.title;
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_STREQ(pc_->OUTPUT_FILE, "/tmp/laufend.fli");
        // Without a name of its own such a kind is refused and asks nothing.
        EXPECT_EQ(RunFileDialog(c.kind, *pc_, 0), 1);
    }
    // Saving over an existing palette asks first; no asks again.
    script_->File("Palette speichern", File("alt.pal"))
        .Box("QUENDAL Warnung", "Das File alt.pal existiert", MBID_NO)
        .FileCancelled("Palette speichern");
    std::string chosen;
    EXPECT_EQ(RunFileDialog(FileKind::PaletteSave, *pc_, 0, chosen), 1);
    EXPECT_EQ(chosen, "");
    // Three answered dialogs, then dialog, box and dialog of the last call. The refused calls in
    // the loop add nothing, or the number would be higher.
    EXPECT_EQ(script_->Asked().size(), 6u);
}

// The result depends on the kind. A data file gives its folder with a closing slash and its bare
// name; a directory gives the folder without the slash and drops the name typed in the dialog; a
// program gives its whole path as the name.
TEST_F(FileDialog, RequestsGetTheirFolderOrNameAndShowIt)
{
    struct Case {
        FileKind kind;
        std::string chosen;
        std::string directory;
        std::string name;
    };
    std::filesystem::create_directories(folder_.path() / "Werte");
    const std::vector<Case> cases = {
        {FileKind::DataFile, File("Werte/Reihe.ASC"), File("Werte") + "/", "Reihe.ASC"},
        {FileKind::Directory, File("Werte/Filename"), File("Werte"), ""},
        {FileKind::Program, "/usr/bin/gv", "", "/usr/bin/gv"},
    };
    const std::string before = QUENDAL_GET_CURRENT_DIRECTORY();
    for (const Case& c : cases) {
        FileRequest request;
        request.busy = 1;
        request.directory = File("Werte");
        request.title = "Auswahl";
        script_->File("Auswahl", c.chosen);
        EXPECT_EQ(RunFileDialog(c.kind, request, 0), 0);
        EXPECT_TRUE(script_->Asked().back().text.starts_with(File("Werte") + "/")) << "starts in its folder";
        EXPECT_EQ(script_->Asked().back().currentFolder, before) << "leaves the current folder";
        EXPECT_EQ(request.busy, 0);
        // A program leaves the directory as it was, so its row is compared with the start folder
        // and the empty text in the table goes unused.
        EXPECT_EQ(request.directory, c.kind == FileKind::Program ? File("Werte") : c.directory);
        EXPECT_EQ(request.name, c.name);
    }
}

} // namespace
