// Values that cannot break a drawing: record values from a parameter file, data points, legend
// corners of a polar plot and code page 850 letters, exported by quendal and read back by
// Ghostscript and netpbm.
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

#include "inputs_fixture.h"

using inputs::Float;
using inputs::kGraph1;
using inputs::kRecord;
using inputs::Patch;
using inputs::Short;
namespace cs = record_offsets::coordinate_system;
namespace graph = record_offsets::graph;
namespace zl = record_offsets::z_legend;
namespace contour = record_offsets::contour;

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// "0xe6" for a code page 850 letter.
std::string Hex(const std::string& text)
{
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02x", static_cast<unsigned char>(text.at(0)));
    return hex;
}

class Values : public inputs::ExampleRun {
protected:
    // Exports the plot as colour PostScript and as PPM; the page and the picture are checked
    // when the run succeeded.
    void ExpectExport(const std::string& what, const std::string& parameters, int status, const std::string& message)
    {
        Put("case.bpr", parameters);
        for (const char* device : {"psc", "ppm"}) {
            const bool eps = std::string(device) == "psc";
            const auto file = File(eps ? "case.eps" : "case.ppm");
            std::filesystem::remove(file);
            const inputs::Timed timed = Quendal({"case.bpr", "-dev", device, "-o", file.string()});
            last_errors_ = timed.run.err;
            EXPECT_EQ(timed.run.status, status) << what << " " << device << "\n" << timed.run.err;
            EXPECT_TRUE(inputs::SanitizerQuiet(timed.run)) << what << " " << device << "\n" << timed.run.err;
            if (!message.empty()) {
                EXPECT_NE(timed.run.err.find(message), std::string::npos) << what << "\n" << timed.run.err;
            }
            if (status != 0) {
                EXPECT_FALSE(std::filesystem::exists(file)) << what << " " << device;
            } else if (eps) {
                EXPECT_EQ(EpsFault(file), "") << what;
            } else {
                EXPECT_EQ(PpmFault(file, 640, 480), "") << what;
            }
        }
    }

    struct PatchCase {
        const char* what;
        std::vector<Patch> patches;
        int status;
        const char* message;
    };
    // Each case's patches applied to the example `base`, and exported.
    void ExpectCases(const std::string& base, const std::vector<PatchCase>& cases)
    {
        const std::string bytes = Example(base);
        for (const PatchCase& c : cases) {
            std::string patched = bytes;
            inputs::Apply(patched, c.patches);
            ExpectExport(c.what, patched, c.status, c.message);
        }
    }

    std::string last_errors_; // of the last export
};

TEST_F(Values, RecordValuesThatCannotBeDrawnAreRefusedByName)
{
    const std::vector<PatchCase> cases = {
        {"numbers size NaN", {Float(kRecord + cs::kNumbersFontSize, kNan)}, 1, "ungültigen Wert (NUMBERS_FONT_SIZE)"},
        {"label size infinite", {Float(kRecord + cs::kLabelFontSize, kInf)}, 1, "ungültigen Wert (LABEL_FONT_SIZE)"},
        {"legend size 1e30", {Float(kRecord + cs::kLegendFontSize, 1e30)}, 1, "ungültigen Wert (LEGEND_FONT_SIZE)"},
        {"numbers size negative",
         {Float(kRecord + cs::kNumbersFontSize, -1)},
         1,
         "ungültigen Wert (NUMBERS_FONT_SIZE)"},
        {"x minimum NaN", {Float(kRecord + cs::kXMin, kNan)}, 1, "ungültigen Wert (X_MIN)"},
        {"y maximum -inf", {Float(kRecord + cs::kYMax, -kInf)}, 1, "ungültigen Wert (Y_MAX)"},
        {"x ticks NaN", {Float(kRecord + cs::kXMajor, kNan)}, 1, "ungültigen Wert (X_MAJOR)"},
        {"legend spacing infinite",
         {Float(kRecord + cs::kLegendLineSpacing, kInf)},
         1,
         "ungültigen Wert (LEGEND_LINE_SPACING)"},
        {"kept legend place NaN",
         {Short(kRecord + cs::kLegendPosition, 15), Float(kRecord + cs::kLegendX, kNan)},
         1,
         "ungültigen Wert (LEGEND_X)"},
        {"symbol height NaN",
         {Float(kGraph1 + graph::kSymbolHeight, kNan)},
         1,
         "bei Graph 1 einen ungültigen Wert (SYMBOL_HEIGHT)"},
        {"y factor infinite",
         {Float(kGraph1 + graph::kYFactor, kInf)},
         1,
         "bei Graph 1 einen ungültigen Wert (Y_FACTOR)"},
        {"x start NaN", {Float(kGraph1 + graph::kXStart, kNan)}, 1, "ungültigen Wert (X_START)"},
        // Values that draw: sizes of 0 draw nothing, ticks and limits are taken into a range.
        {"numbers size 0", {Float(kRecord + cs::kNumbersFontSize, 0)}, 0, ""},
        {"x ticks 1e30", {Float(kRecord + cs::kXMajor, 1e30)}, 0, ""},
        {"x limits of the whole float range",
         {Float(kRecord + cs::kXMin, -3e38), Float(kRecord + cs::kXMax, 3e38)},
         0,
         ""},
        {"y factor 1e38 overflows the data", {Float(kGraph1 + graph::kYFactor, 1e38)}, 0, ""},
        {"corner legend with a stale place",
         {Short(kRecord + cs::kLegendPosition, 3), Float(kRecord + cs::kLegendX, kNan)},
         0,
         ""},
    };
    ExpectCases("cartesian.bpr", cases);
}

// The Z legend's and the contour's records of a three-dimensional file: the Z legend follows the
// coordinate system, the contour the Z legend.
TEST_F(Values, ContourAndZLegendValuesThatCannotBeDrawnAreRefusedByName)
{
    constexpr std::size_t kZLegend = record_offsets::kZLegendAt, kContour = record_offsets::kContourAt;
    const std::vector<PatchCase> cases = {
        {"Z legend text size NaN", {Float(kZLegend + zl::kFontSize, kNan)}, 1, "ungültigen Wert (FONT_SIZE)"},
        {"Z legend ticks infinite", {Float(kZLegend + zl::kZMajor, kInf)}, 1, "ungültigen Wert (Z_MAJOR)"},
        {"Z minimum NaN", {Float(kZLegend + zl::kZMin, kNan)}, 1, "ungültigen Wert (Z_MIN)"},
        {"Z legend box far off the page", {Float(kZLegend + zl::kBoxOffset, 1e30)}, 1, "ungültigen Wert (BOX_OFFSET)"},
        {"z factor infinite", {Float(kContour + contour::kFactor + 8, kInf)}, 1, "ungültigen Wert (FACTOR)"},
        {"colour centre NaN",
         {Float(kContour + contour::kCentreValue, kNan)},
         1,
         "ungültigen Wert (COLOUR_CENTRE_VALUE)"},
        {"symbol height NaN", {Float(kContour + contour::kSymbolHeight, kNan)}, 1, "ungültigen Wert (SYMBOL_HEIGHT)"},
        {"a million colours in a zone",
         {inputs::Int(kContour + contour::kZones + 8, 1000000)},
         1,
         "ungültigen Wert (COLOUR_ZONES)"},
        {"palette support point NaN", {Float(kContour + contour::kPosition, kNan)}, 1, "ungültigen Wert (POSITION)"},
        // Values that draw: ranges and counts are taken into what the page can show.
        {"Z legend text size 0", {Float(kZLegend + zl::kFontSize, 0)}, 0, ""},
        {"Z legend ticks 1e30", {Float(kZLegend + zl::kZMajor, 1e30)}, 0, ""},
        {"Z range of the whole float range",
         {Float(kZLegend + zl::kZMin, -3e38), Float(kZLegend + zl::kZMax, 3e38)},
         0,
         ""},
        {"Z minor ticks of the int range", {inputs::Int(kZLegend + zl::kZMinor, 2147483647)}, 0, ""},
        {"z factor 1e38 overflows the data", {Float(kContour + contour::kFactor + 8, 1e38)}, 0, ""},
        {"palette red 1e30", {Float(kContour + contour::kRed, 1e30)}, 0, ""},
        {"zone of the whole float range",
         {Float(kContour + contour::kZones, -3e38), Float(kContour + contour::kZones + 4, 3e38)},
         0,
         ""},
        {"symbols at every 32767th point, line width 32767",
         {Short(kContour + contour::kSymbol, 3), Short(kContour + contour::kSymbolInterval, 32767),
          Short(kContour + contour::kLineWidth, 32767)},
         0,
         ""},
    };
    ExpectCases("contour.bpr", cases);
}

TEST_F(Values, FreeTextAndVectorValuesThatCannotBeDrawnAreRefusedByName)
{
    struct Case {
        const char* what;
        inputs::Annotation annotation;
        int status;
        const char* message;
    };
    auto with = [](auto change) {
        inputs::Annotation a;
        change(a);
        return a;
    };
    const Case cases[] = {
        {"text size NaN", with([](auto& a) { a.font_size = static_cast<float>(kNan); }), 1,
         "ungültigen Wert (FONT_SIZE)"},
        {"text angle infinite", with([](auto& a) { a.angle = static_cast<float>(kInf); }), 1,
         "ungültigen Wert (ANGLE)"},
        {"text size 1e30", with([](auto& a) { a.font_size = 1e30F; }), 1, "ungültigen Wert (FONT_SIZE)"},
        {"a valid text", {}, 0, ""},
    };
    std::string cartesian = Example("cartesian.bpr");
    inputs::Apply(cartesian, {Float(kRecord + cs::kAxisRatio, 0.75)}); // free texts show at the 4:3 aspect
    for (const Case& c : cases)
        ExpectExport(c.what, cartesian + inputs::AnnotationBlock(c.annotation, "Freier Text"), c.status, c.message);
    EXPECT_NE(PageText(File("case.eps")).find("Freier Text"), std::string::npos); // the valid one, last
}

// Positions are not set by the defaults: an empty text or a hidden vector may hold anything there
// and the file loads. A shown one whose position cannot be drawn loads too: it is left out of the
// drawing with a note, and everything else is drawn.
TEST_F(Values, PositionsThatCannotBeDrawnLeaveOutTheirTextOrVectorWithANote)
{
    struct Case {
        const char* what;
        inputs::Annotation annotation;
        const char* text;
        const char* note; // "" for none
        bool textDrawn;
    };
    auto with = [](auto change) {
        inputs::Annotation a;
        change(a);
        return a;
    };
    const char* textNote = "case.bpr hat keine darstellbare Position und wird nicht gezeichnet";
    const char* vectorNote = "case.bpr hat keine darstellbaren Punkte und wird nicht gezeichnet";
    const Case cases[] = {
        {"empty text at NaN, hidden vector at 1e30", with([](auto& a) {
             a.text_x = static_cast<float>(kNan);
             a.vector_x[0] = 1e30F;
             a.vector_show = 0;
         }),
         "", "", false},
        {"empty text at infinity", with([](auto& a) { a.text_y = static_cast<float>(kInf); }), "", "", false},
        {"shown text far off the page", with([](auto& a) { a.text_x = 1e30F; }), "Freier Text", textNote, false},
        {"shown text at NaN", with([](auto& a) { a.text_y = static_cast<float>(kNan); }), "Freier Text", textNote,
         false},
        {"shown vector ending at NaN", with([](auto& a) { a.vector_y[1] = static_cast<float>(kNan); }), "Freier Text",
         vectorNote, true},
        {"both placed", {}, "Freier Text", "", true},
    };
    std::string cartesian = Example("cartesian.bpr");
    inputs::Apply(cartesian, {Float(kRecord + cs::kAxisRatio, 0.75)}); // free texts show at the 4:3 aspect
    for (const Case& c : cases) {
        ExpectExport(c.what, cartesian + inputs::AnnotationBlock(c.annotation, c.text), 0, c.note);
        for (const char* note : {textNote, vectorNote}) {
            if (std::string(note) != c.note) {
                EXPECT_EQ(last_errors_.find(note), std::string::npos) << c.what << "\n" << last_errors_;
            }
        }
        EXPECT_EQ(PageText(File("case.eps")).find("Freier Text") != std::string::npos, c.textDrawn) << c.what;
    }
}

// Every value that sizes a text is bounded below as it is above: a positive size under a hundredth
// of the normal one is refused by name (PostScript would be told a font size of 0.00 and
// Ghostscript could not render the page); a hundredth draws.
TEST_F(Values, TextSizesOfTheCoordinateSystemAndGraphsBelowAHundredthAreRefused)
{
    const Patch numberedPoints = Short(kGraph1 + graph::kSymbol, 112),
                legendOn = Short(kRecord + cs::kLegendPosition, 1);
    const std::vector<PatchCase> cases = {
        {"numbers size 1e-5", {Float(kRecord + cs::kNumbersFontSize, 1e-5)}, 1, "ungültigen Wert (NUMBERS_FONT_SIZE)"},
        {"numbers size 1e-40",
         {Float(kRecord + cs::kNumbersFontSize, 1e-40)},
         1,
         "ungültigen Wert (NUMBERS_FONT_SIZE)"},
        {"label size 0.005", {Float(kRecord + cs::kLabelFontSize, 0.005)}, 1, "ungültigen Wert (LABEL_FONT_SIZE)"},
        {"legend size 1e-30",
         {legendOn, Float(kRecord + cs::kLegendFontSize, 1e-30)},
         1,
         "ungültigen Wert (LEGEND_FONT_SIZE)"},
        {"numbered symbols of height 1e-5",
         {numberedPoints, Float(kGraph1 + graph::kSymbolHeight, 1e-5)},
         1,
         "bei Graph 1 einen ungültigen Wert (SYMBOL_HEIGHT)"},
        {"every text a hundredth",
         {Float(kRecord + cs::kNumbersFontSize, 0.01), Float(kRecord + cs::kLabelFontSize, 0.01), legendOn,
          Float(kRecord + cs::kLegendFontSize, 0.01)},
         0,
         ""},
        {"numbered symbols of height 0.01", {numberedPoints, Float(kGraph1 + graph::kSymbolHeight, 0.01)}, 0, ""},
        {"symbols of height -1 (none)", {numberedPoints, Float(kGraph1 + graph::kSymbolHeight, -1)}, 0, ""},
    };
    ExpectCases("cartesian.bpr", cases);
}

// The Z legend's texts are sized by its text size times its box scale: each is bounded, and
// their product may be smaller still, a text too small to be seen that the page leaves out.
TEST_F(Values, TextSizesOfTheZLegendAndContourBelowAHundredthAreRefused)
{
    constexpr std::size_t kZLegend = record_offsets::kZLegendAt, kContour = record_offsets::kContourAt;
    const std::vector<PatchCase> cases = {
        {"Z legend text size 1e-5", {Float(kZLegend + zl::kFontSize, 1e-5)}, 1, "ungültigen Wert (FONT_SIZE)"},
        {"Z legend box scale 1e-30", {Float(kZLegend + zl::kBoxScale, 1e-30)}, 1, "ungültigen Wert (BOX_SCALE)"},
        {"contour symbol height 1e-5",
         {Float(kContour + contour::kSymbolHeight, 1e-5)},
         1,
         "ungültigen Wert (SYMBOL_HEIGHT)"},
        {"Z legend text and box a hundredth",
         {Float(kZLegend + zl::kFontSize, 0.01), Float(kZLegend + zl::kBoxScale, 0.01)},
         0,
         ""},
        {"contour symbols a hundredth",
         {Short(kContour + contour::kSymbol, 3), Float(kContour + contour::kSymbolHeight, 0.01)},
         0,
         ""},
    };
    ExpectCases("contour.bpr", cases);
}

TEST_F(Values, FreeTextSizesBelowAHundredthAreRefused)
{
    std::string page = Example("cartesian.bpr");
    inputs::Apply(page, {Float(kRecord + cs::kAxisRatio, 0.75)});
    for (const auto& [size, status] : {std::pair{1e-5F, 1}, std::pair{1e-40F, 1}, std::pair{0.01F, 0}}) {
        inputs::Annotation text;
        text.font_size = size;
        ExpectExport("free text size " + std::to_string(size), page + inputs::AnnotationBlock(text, "Freier Text"),
                     status, status == 0 ? "" : "ungültigen Wert (FONT_SIZE)");
    }
}

// Infinite points come from binary files (the ASCII tables know no such token) and from factors
// that overflow the float range; the cartesian example then reads its three curves from a
// float file, at equidistant x, or from its table with fixed limits.
TEST_F(Values, DataPointsThatAreNotFiniteAreGapsOnEveryDevice)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::vector<float> floats; // empty: the table below
        const char* table;
        std::vector<Patch> limits;
    };
    const Case cases[] = {
        {"infinities and NaN", {0, 1, inf, 2, nan, 3, -inf, 1, 2, inf, 3, 0}, "", {}},
        {"a NaN in every other point", {nan, 1, nan, 2, nan, 3, nan, 4}, "", {}},
        {"every point infinite", {inf, -inf, inf, nan}, "", {}},
        {"float extremes", {3.4e38F, -3.4e38F, 1e-45F, 0, 3.4e38F, 1}, "", {}},
        {"huge values against fixed limits",
         {},
         "0 1e38 -1e38 0\n1 0 0 0\n2 -1e38 1e38 0\n3 1 1 3e38\n",
         {Float(kRecord + cs::kXMin, 0), Float(kRecord + cs::kXMax, 3), Float(kRecord + cs::kYMin, -2),
          Float(kRecord + cs::kYMax, 2)}},
    };
    for (const Case& c : cases) {
        std::string bytes = Example("cartesian.bpr");
        for (std::size_t g = 0; g < 3; ++g) {
            namespace f = record_offsets::graph;
            const std::size_t record = kGraph1 + g * record_offsets::kGraphBytes;
            inputs::Apply(bytes, {inputs::Int(record + f::kPointCount, 0)}); // as many points as the file holds
            if (c.floats.empty())
                continue;
            bytes.replace(record + f::kYFile, 6, std::string("y.bin", 6));
            inputs::Apply(bytes, {Short(record + f::kPlotType, 0), Short(record + f::kYType, 1),
                                  inputs::Int(record + f::kYFirstRecord, 1), inputs::Int(record + f::kYFirstElement, 1),
                                  Float(record + f::kXStart, 1.17549435e-38)});
        }
        inputs::Apply(bytes, c.limits);
        Put("case.bpr", bytes);
        Put("y.bin", std::string(reinterpret_cast<const char*>(c.floats.data()), c.floats.size() * sizeof(float)));
        Put("waves.asc", c.table);
        const auto eps = File("case.eps");
        const inputs::Timed ps = Quendal({"case.bpr", "-dev", "psc", "-o", eps.string()});
        EXPECT_EQ(ps.run.status, 0) << c.what << "\n" << ps.run.err;
        EXPECT_TRUE(inputs::SanitizerQuiet(ps.run)) << c.what << "\n" << ps.run.err;
        EXPECT_EQ(EpsFault(eps), "") << c.what;
        const auto ppm = File("case.ppm");
        const inputs::Timed pixels = Quendal({"case.bpr", "-dev", "ppm", "-o", ppm.string(), "-geom", "320x240"});
        EXPECT_EQ(pixels.run.status, 0) << c.what << "\n" << pixels.run.err;
        EXPECT_TRUE(inputs::SanitizerQuiet(pixels.run)) << c.what << "\n" << pixels.run.err;
        EXPECT_EQ(PpmFault(ppm, 320, 240), "") << c.what;
    }
}

// A table token beyond the range of a float ("1e400") or without a number (a gap marker "-") is
// a gap, as a NaN of a binary file is, not a point at 0; the log counts them.
TEST_F(Values, TableNumbersBeyondAFloatAndLoneSignsAreGapsWithANote)
{
    std::string bytes = Example("cartesian.bpr");
    for (std::size_t g = 0; g < 3; ++g)
        inputs::Apply(bytes, {inputs::Int(kGraph1 + g * record_offsets::kGraphBytes + graph::kPointCount, 0)});
    Put("case.bpr", bytes);
    const std::string table = Example("waves.asc");
    const std::size_t row = table.find('\n', table.find('\n', table.find('\n') + 1) + 1) + 1; // the fourth
    const std::size_t value = table.find(' ', row) + 1;
    std::map<std::string, std::string> pictures;
    for (const char* token : {"1e400", "-", "0"}) {
        std::string changed = table;
        changed.replace(value, changed.find(' ', value) - value, token);
        Put("waves.asc", changed);
        const auto ppm = File(std::string("case-") + (token[0] == '-' ? "minus" : token) + ".ppm");
        const inputs::Timed run = Quendal({"case.bpr", "-dev", "ppm", "-o", ppm.string()});
        ASSERT_EQ(run.run.status, 0) << token << "\n" << run.run.err;
        EXPECT_TRUE(inputs::SanitizerQuiet(run.run)) << run.run.err;
        const bool gap = std::string(token) != "0";
        EXPECT_EQ(run.run.err.find("waves.asc' enthält 1 Wert(e), die keine Zahl im float-Bereich sind") !=
                      std::string::npos,
                  gap)
            << token << "\n"
            << run.run.err;
        pictures[token] = Tool({"/usr/bin/md5sum", ppm.string()}).out.substr(0, 32);
    }
    EXPECT_EQ(pictures["1e400"], pictures["-"]);
    EXPECT_NE(pictures["1e400"], pictures["0"]);
}

// A count of the points ends at a row that lacks a column, as at the end of the file; when rows
// follow it the log says where and why, since they are not read. A closing line is no such end.
TEST_F(Values, ACountThatEndsAtAShortRowSaysWhereAndWhy)
{
    std::string bytes = Example("cartesian.bpr");
    inputs::Apply(bytes, {inputs::Int(kGraph1 + graph::kPointCount, 0)});
    Put("case.bpr", bytes);
    const std::string waves = Example("waves.asc");
    std::size_t fifth = 0;
    for (int line = 0; line < 4; ++line)
        fifth = waves.find('\n', fifth) + 1;
    const struct {
        const char* what;
        std::string table;
        const char* note; // "" for none
    } cases[] = {
        {"a gap in the fifth row", std::string(waves).replace(fifth, waves.find('\n', fifth) - fifth, "nan 3"),
         "waves.asc' endet in Zeile 5, der die Spalte 2 fehlt; gelesen werden die 4 Zeilen davor."},
        {"a closing line after the last row", waves + "Summe 3\n", ""},
    };
    for (const auto& c : cases) {
        Put("waves.asc", c.table);
        const inputs::Timed run = Quendal({"case.bpr", "-dev", "psc", "-o", File("case.eps").string()});
        ASSERT_EQ(run.run.status, 0) << c.what << "\n" << run.run.err;
        const std::size_t note = run.run.err.find(*c.note != '\0' ? c.note : "endet in Zeile");
        EXPECT_EQ(note != std::string::npos, *c.note != '\0') << c.what << "\n" << run.run.err;
        EXPECT_EQ(EpsFault(File("case.eps")), "") << c.what;
    }
}

// The display mode "nothing" (-1; 9 for a polar contour) draws no bands and no lines, but the
// markers at the data points when they are asked for.
TEST_F(Values, AContourShowingNothingStillDrawsItsMarkers)
{
    constexpr std::size_t kContour = record_offsets::kContourAt;
    for (const std::int16_t mode : {std::int16_t{-1}, std::int16_t{9}}) {
        std::map<int, std::string> pictures;
        for (const std::int16_t interval : {std::int16_t{0}, std::int16_t{1}}) {
            std::string bytes = Example("contour.bpr");
            inputs::Apply(bytes, {Short(kContour + contour::kDisplayMode, mode),
                                  Short(kContour + contour::kSymbolInterval, interval),
                                  Short(kContour + contour::kSymbol, 3), Float(kContour + contour::kSymbolHeight, 1)});
            Put("case.bpr", bytes);
            const auto ppm = File("markers-" + std::to_string(interval) + ".ppm");
            const inputs::Timed run = Quendal({"case.bpr", "-dev", "ppm", "-o", ppm.string()});
            ASSERT_EQ(run.run.status, 0) << mode << "\n" << run.run.err;
            EXPECT_EQ(PpmFault(ppm, 640, 480), "") << mode;
            pictures[interval] = Tool({"/usr/bin/md5sum", ppm.string()}).out.substr(0, 32);
        }
        EXPECT_NE(pictures[0], pictures[1]) << "mode " << mode << ": the markers are missing";
    }
}

// A corner legend sits inside the square around the polar plot, so it widens the page's box
// by nothing but its shadow.
TEST_F(Values, PolarLegendCornersLieInThePlot)
{
    const std::string polar = Example("polar.bpr");
    std::string without = polar;
    inputs::Apply(without, {Short(kRecord + cs::kLegendPosition, 0)});
    Put("case.bpr", without);
    ASSERT_EQ(Quendal({"case.bpr", "-dev", "psc", "-o", File("plain.eps").string()}).run.status, 0);
    const inputs::Box plain = GhostscriptBox(File("plain.eps"));
    ASSERT_TRUE(plain.found);
    for (int position : {1, 2, 3, 4, 6, 7, 8, 9}) {
        std::string bytes = polar;
        inputs::Apply(bytes, {Short(kRecord + cs::kLegendPosition, position)});
        Put("case.bpr", bytes);
        const auto eps = File("corner.eps");
        const inputs::Timed timed = Quendal({"case.bpr", "-dev", "psc", "-o", eps.string()});
        ASSERT_EQ(timed.run.status, 0) << position << timed.run.err;
        EXPECT_EQ(EpsFault(eps), "") << position;
        const inputs::Box box = GhostscriptBox(eps);
        constexpr int kShadow = 10;
        EXPECT_GE(box.llx, plain.llx - kShadow) << position;
        EXPECT_GE(box.lly, plain.lly - kShadow) << position;
        EXPECT_LE(box.urx, plain.urx + kShadow) << position;
        EXPECT_LE(box.ury, plain.ury + kShadow) << position;
        // Positions 1 to 4 name the curves by their data, 6 to 9 keep the texts as entered.
        EXPECT_NE(PageText(eps).find(position < 5 ? "rose.asc" : "Rosette"), std::string::npos) << position;
    }
}

// Code page 850 letters of a label show as themselves: Ghostscript reads them off the page, and
// the vector fonts of the PPM draw them (where a blank stood for each before).
TEST_F(Values, CodePage850LettersOfALabelShowAsThemselves)
{
    const std::string title = "\xe6 \xf1 3\xf8 x\xfd y\xfc \xf5 \x82\x8a\x88\x85\x87\xa4\x8f\x9b \xab";
    std::string bytes = Example("cartesian.bpr");
    bytes.replace(kRecord + cs::kTitle, title.size() + 1, title + '\0');
    Put("case.bpr", bytes);
    ASSERT_EQ(Quendal({"case.bpr", "-dev", "psc", "-o", File("title.eps").string()}).run.status, 0);
    EXPECT_NE(PageText(File("title.eps")).find("µ ± 3° x² y³ § éèêàçñÅø ½"), std::string::npos)
        << PageText(File("title.eps"));

    ASSERT_EQ(Quendal({"case.bpr", "-dev", "ppm", "-o", File("title.ppm").string()}).run.status, 0);
    std::string blanks = Example("cartesian.bpr");
    blanks.replace(kRecord + cs::kTitle, title.size() + 1, std::string(title.size(), ' ') + '\0');
    for (std::size_t i = 0; i < title.size(); ++i)
        if (title[i] != ' ' && (static_cast<unsigned char>(title[i]) < 0x80))
            blanks[kRecord + cs::kTitle + i] = title[i]; // the ASCII letters stay
    Put("case.bpr", blanks);
    ASSERT_EQ(Quendal({"case.bpr", "-dev", "ppm", "-o", File("blanks.ppm").string()}).run.status, 0);
    EXPECT_EQ(PpmFault(File("title.ppm"), 640, 480), "");
    const e2e::RunResult same = Tool({"/usr/bin/cmp", "-s", File("title.ppm").string(), File("blanks.ppm").string()});
    EXPECT_EQ(same.status, 1) << "the letters drew nothing";
}

} // namespace

// Each code page 850 letter, alone in the title, draws a picture of its own in the PPM: not the
// blank title, not the ASCII letter it resembles, and not any other of them. The pictures are
// compared by md5sum.
TEST_F(Values, CodePage850LettersOfALabelAreNoOtherLetterInThePpm)
{
    const std::vector<std::string> titles = {
        " ", "\xe6", "u", "\xf1", "+", "\xf8", "o",    "\xfd",
        "2", "\xfc", "3", "\xf5", "S", "\x82", "\x8a", "e", // µ ± ° ² ³ § é è and their look-alikes
    };
    std::map<std::string, std::string> title_of_picture;
    for (const std::string& title : titles) {
        std::string bytes = Example("cartesian.bpr");
        bytes.replace(kRecord + cs::kTitle, title.size() + 1, title + '\0');
        Put("case.bpr", bytes);
        const auto ppm = File("title.ppm");
        const inputs::Timed timed = Quendal({"case.bpr", "-dev", "ppm", "-geom", "320x240", "-o", ppm.string()});
        ASSERT_EQ(timed.run.status, 0) << timed.run.err;
        ASSERT_EQ(PpmFault(ppm, 320, 240), "");
        const std::string md5 = Tool({"/usr/bin/md5sum", ppm.string()}).out.substr(0, 32);
        const auto [same, fresh] = title_of_picture.emplace(md5, title);
        EXPECT_TRUE(fresh) << "title byte " << Hex(title) << " draws as " << Hex(same->second);
    }
}
