// Batch exports of quendal from the command line, checked with netpbm, Ghostscript and djpeg.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "program_run.h"

using e2e::RunResult;

namespace {

// Runs the program as a child process on example plots and judges each export by its exit status,
// its error text and what outside tools read from the file it wrote. The examples are generated
// once for the whole suite and reached through a static pointer, while each test has its own
// working folder for outputs, relative paths and the settings below .config. A test thus builds an
// argument list, calls Quendal, and passes the result file to Tool for measuring. Since the
// examples are shared, a test must not change them.
class BatchExport : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The folder must exist before the generator starts, because it is both its argument and
        // its working folder.
        examples_ = new TemporaryFolder;
        const RunResult made = e2e::Run({e2e::MakeExamples(), examples_->path().string()}, examples_->path());
        ASSERT_EQ(made.status, 0) << made.err;
    }
    static void TearDownTestSuite()
    {
        delete examples_;
        // With --gtest_repeat the suite is set up again, so the pointer must not keep the address
        // of the deleted folder.
        examples_ = nullptr;
    }

    std::string Example(const std::string& name) const { return (examples_->path() / name).string(); }

    // The arguments are taken by value, so putting the program's path in front changes this copy
    // and not the caller's list.
    RunResult Quendal(std::vector<std::string> arguments, int seconds = 120) const
    {
        arguments.insert(arguments.begin(), e2e::Quendal());
        return e2e::Run(arguments, work_.path(), seconds);
    }

    // What an outside tool writes on its standard output.
    RunResult Tool(std::vector<std::string> argv) const { return e2e::Run(argv, work_.path()); }

    static TemporaryFolder* examples_;
    TemporaryFolder work_;
};

TemporaryFolder* BatchExport::examples_ = nullptr;

struct Box {
    int llx = 0, lly = 0, urx = 0, ury = 0;
};

// Without a bounding box line the result stays all zero, so a caller needs a check that an empty
// box fails.
Box BoundingBox(const std::string& gsOutput)
{
    Box box;
    const auto at = gsOutput.find("%%BoundingBox:");
    // In a scanf format %% matches one percent sign, so the four here match the two that start the
    // line.
    if (at != std::string::npos)
        std::sscanf(gsOutput.c_str() + at, "%%%%BoundingBox: %d %d %d %d", &box.llx, &box.lly, &box.urx, &box.ury);
    return box;
}

// Counts lines, not occurrences: a line that holds the part twice adds one.
int CountLines(const std::string& text, const std::string& part)
{
    int count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
}

} // namespace

TEST_F(BatchExport, PpmHasTheRequestedWidthAndEndsWithStatusZero)
{
    const std::filesystem::path target = work_.File("y.ppm");
    const RunResult run = Quendal({Example("cartesian.bpr"), "-dev", "ppm", "-o", target.string(), "-geom", "800x600"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("wurde exportiert"), std::string::npos) << run.err;
    // pnmfile reads format and size from the image header, so this tests the written file and not
    // what the program says about it.
    const RunResult info = Tool({"/usr/bin/pnmfile", target.string()});
    EXPECT_NE(info.out.find("PPM raw, 800 by 600"), std::string::npos) << info.out << info.err;
    for (const auto& entry : std::filesystem::directory_iterator(work_.path()))
        EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << entry.path();
}

TEST_F(BatchExport, PostScriptLayoutsPlaceThePlotWhereTheyClaim)
{
    auto box = [&](const std::vector<std::string>& options) {
        // Each call writes the same page.eps. If a run failed, Ghostscript could measure the page
        // of the call before, which is why the status is checked first.
        const std::filesystem::path target = work_.File("page.eps");
        std::vector<std::string> arguments{Example("cartesian.bpr"), "-dev", "psc", "-o", target.string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const RunResult run = Quendal(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        const RunResult gs = Tool({"/usr/bin/gs", "-q", "-dNOPAUSE", "-dBATCH", "-sDEVICE=bbox", target.string()});
        // Ghostscript's bbox device reports on standard error, so that text comes first in the
        // search.
        return BoundingBox(gs.err + gs.out);
    };
    const Box top = box({"-port", "-top"});
    const Box bottom = box({"-port", "-bottom"});
    const Box landscape = box({"-land"});
    // A4 portrait is 842 points high: the top layout lies in the upper half, the bottom one in the lower.
    EXPECT_GT(top.lly, 421);
    EXPECT_LT(bottom.ury, 421);
    // A missing box is 0 0 0 0 and would pass the check above; here 0 > 0 fails.
    EXPECT_GT(bottom.ury, bottom.lly);
    // The landscape page turns the plot: it is taller than wide on the portrait sheet.
    EXPECT_GT(landscape.ury - landscape.lly, landscape.urx - landscape.llx);
}

TEST_F(BatchExport, MonochromePostScriptHasNoColour)
{
    auto coverage = [&](const std::string& device) {
        const std::filesystem::path target = work_.File(device + ".eps");
        const RunResult run = Quendal({Example("cartesian.bpr"), "-dev", device, "-o", target.string()});
        EXPECT_EQ(run.status, 0) << run.err;
        // inkcov prints the page's cyan, magenta, yellow and black shares as fractions from 0 to
        // 1, and "-o -" sends them to standard output.
        const RunResult gs =
            Tool({"/usr/bin/gs", "-q", "-dNOPAUSE", "-dBATCH", "-sDEVICE=inkcov", "-o", "-", target.string()});
        double c = 0, m = 0, y = 0, k = 0;
        EXPECT_EQ(std::sscanf(gs.out.c_str(), "%lf %lf %lf %lf", &c, &m, &y, &k), 4) << gs.out << gs.err;
        // Equal shares of cyan, magenta and yellow are grey, so the largest difference between two
        // of them measures colour: 0.02, 0.02 and 0.05 give 0.03, while three times 0.01 gives 0.
        return std::max(std::abs(c - m), std::max(std::abs(m - y), std::abs(c - y)));
    };
    EXPECT_LT(coverage("ps"), 1e-4);
    // The colour device shows that the measure responds to this plot; a blank page alone would
    // also pass the monochrome check.
    EXPECT_GT(coverage("psc"), 1e-4);
}

// Monochrome draws everything that is not background in black: the shaded contour becomes one
// black field, and level lines alone are what a monochrome page shows of a contour.
TEST_F(BatchExport, MonochromeTurnsShadedBandsBlackAndKeepsLevelLinesApart)
{
    auto blackInk = [&](const std::string& example) {
        const std::filesystem::path target = work_.File(example + "-mono.eps");
        const RunResult run = Quendal({Example(example + ".bpr"), "-dev", "ps", "-o", target.string()});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err.find("Angaben für die Konturlinien"), std::string::npos) << run.err;
        const RunResult gs =
            Tool({"/usr/bin/gs", "-q", "-dNOPAUSE", "-dBATCH", "-sDEVICE=inkcov", "-o", "-", target.string()});
        double c = 0, m = 0, y = 0, k = 0;
        EXPECT_EQ(std::sscanf(gs.out.c_str(), "%lf %lf %lf %lf", &c, &m, &y, &k), 4) << gs.out << gs.err;
        return k;
    };
    const double shaded = blackInk("contour"), lines = blackInk("contour-lines");
    EXPECT_GT(shaded, 0.15); // the plot box is black: a quarter of the page is the plot
    EXPECT_LT(lines, 0.05);
    // The lower limit keeps an empty page, with no black at all, from passing as level lines.
    EXPECT_GT(lines, 0.005);
}

TEST_F(BatchExport, JpegThroughTheCommandFileKeepsAwkwardNamesWhole)
{
    // The name holds blanks, both kinds of quotes, a semicolon and a command substitution. If a
    // shell expanded it on the way, touch would leave a file "pwned" in the working folder, which
    // is looked for below.
    const std::filesystem::path target = work_.File("a b 'c' ; $(touch pwned) \"d\".jpg");
    const RunResult run = Quendal({Example("polar.bpr"), "-dev", "jpegc", "-dpi", "72", "-o", target.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const RunResult decoded = Tool({"/usr/bin/djpeg", "-pnm", "-outfile", work_.File("d.ppm"), target.string()});
    EXPECT_EQ(decoded.status, 0) << decoded.err;
    const RunResult info = Tool({"/usr/bin/pnmfile", work_.File("d.ppm")});
    // djpeg writes a PGM for a grey JPEG, so PPM also shows that jpegc kept the colour channels.
    EXPECT_NE(info.out.find("PPM raw"), std::string::npos) << info.out;
    EXPECT_FALSE(std::filesystem::exists(work_.File("pwned")));
    // The intermediate PostScript file does not stay in the settings folder.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(work_.path() / ".config"))
        EXPECT_NE(entry.path().extension(), ".ps") << entry.path();
}

TEST_F(BatchExport, ACommandFileThatWritesNothingFailsTheExport)
{
    // The settings file names a command file that succeeds without writing the JPEG.
    const auto settings = work_.path() / ".config" / "quendal";
    // The program has not run in this folder yet, so the test makes the settings folder itself.
    std::filesystem::create_directories(settings);
    const std::filesystem::path silent = work_.File("silent-flendar");
    {
        // The block closes the stream before the program starts: the text must be on disk, and
        // Linux refuses to execute a file that is still open for writing.
        std::ofstream script(silent);
        script << "#!/bin/sh\nexit 0\n";
    }
    std::filesystem::permissions(silent, std::filesystem::perms::owner_all);
    {
        std::ofstream ini(settings / "quendal.ini");
        // Ten lines here and one more below put the command file's path on the twelfth line, so
        // the number of placeholders matters.
        for (int line = 0; line < 10; ++line)
            ini << "-\n";
        ini << "-\n" << silent.string() << "\n-\n-\n";
    }
    const std::filesystem::path target = work_.File("none.jpg");
    const RunResult run = Quendal({Example("polar.bpr"), "-dev", "jpeg", "-o", target.string()});
    // The command file ends with status 0, so the failure has to come from the missing JPEG.
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("none.jpg"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(BatchExport, FailuresEndWithAMessageAndNonZeroStatus)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // The parent folder is missing, so the file cannot be created; the check after the loop also
    // expects that the program does not make the folder.
    const std::string unwritable = (work_.path() / "no-such-folder" / "x.ppm").string();
    const std::vector<Case> cases = {
        {{work_.File("missing.bpr"), "-dev", "ppm", "-o", "x.ppm"}, "missing.bpr"},
        {{Example("cartesian.bpr"), "-dev", "ppm", "-o", unwritable}, "x.ppm"},
        {{Example("cartesian.bpr"), "-dev", "ppm"}, "-o FILENAME"},
        {{Example("cartesian.bpr"), "-dev", "os3", "-o", "x.ppm"}, "Kommandozeile: QUENDAL"},
        {{Example("cartesian.bpr"), "-animate", "1", "-dev", "ppm", "-o", "x.fli"},
         "Anzahl der zu animierenden Bilder"},
    };
    for (const Case& c : cases) {
        const RunResult run = Quendal(c.arguments, 60);
        // A run that hangs is reported apart from one that ends with the wrong status.
        EXPECT_FALSE(run.timedOut) << c.arguments[0];
        EXPECT_NE(run.status, 0) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // The relative names resolve against the working folder, so one look after the loop covers
    // each case that names x.ppm.
    EXPECT_FALSE(std::filesystem::exists(work_.File("x.ppm")));
    EXPECT_FALSE(std::filesystem::exists(work_.path() / "no-such-folder"));
}

TEST_F(BatchExport, HelpPrintsTheUsageAndEnds)
{
    const RunResult run = Quendal({"-h"}, 60);
    EXPECT_FALSE(run.timedOut);
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(CountLines(run.err, "Kommandozeile: QUENDAL"), 1) << run.err;
    // The 13 usage lines: the command line, "Optionen:" and eleven options.
    EXPECT_EQ(CountLines(run.err, "Optionen:"), 1);
    // A new option line in the usage text changes this number.
    EXPECT_EQ(CountLines(run.err, "  -"), 11) << run.err;
}
