// The polar frame as a user reads it off an exported page: automatic radii that end in round
// numbers, radial numbers standing at the rings, and an angle range that is never widened.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "inputs_fixture.h"
#include "tests/common/page_spans.h"

using inputs::Float;
using inputs::kRecord;
namespace cs = record_offsets::coordinate_system;

namespace {

// A table of the polar example: angle in degrees, then two radii.
std::string RoseTable(double (*first)(double), double (*second)(double))
{
    std::string table;
    for (int i = 0; i <= 180; ++i) {
        const double phi = 2.0 * i;
        char row[96];
        std::snprintf(row, sizeof row, "%g %.6g %.6g\n", phi, first(phi), second(phi));
        table += row;
    }
    return table;
}

double Radians(double degrees) { return degrees * M_PI / 180; }

class PolarAxes : public inputs::ExampleRun {
protected:
    // The exported page's lines of text, as Ghostscript reads them; the run's log in `log`.
    std::vector<page_spans::Span> ExportedSpans(std::string& log)
    {
        const auto eps = File("polar.eps");
        const inputs::Timed run = Quendal({"case.bpr", "-dev", "psc", "-o", eps.string()});
        EXPECT_EQ(run.run.status, 0) << run.run.err;
        log = run.run.err;
        const e2e::RunResult text = Tool({"/usr/bin/gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=txtwrite",
                                          "-dTextFormat=0", "-sOutputFile=-", eps.string()});
        EXPECT_EQ(text.status, 0) << text.err;
        return page_spans::SpansOf(text.out);
    }
};

const page_spans::Span* Find(const std::vector<page_spans::Span>& spans, const std::string& text)
{
    for (const page_spans::Span& s : spans)
        if (s.text == text)
            return &s;
    return nullptr;
}

double Middle(const page_spans::Span& s) { return (s.x + s.right) / 2.0; }

} // namespace

// Automatic radii widen to a centre and an outer circle of round values five round steps apart,
// and the radial numbers stand at the rings (every second one where numbers one ring apart would
// touch); the axis ends at the outer circle. A table of sound speeds from 835 to 1700 used to put
// 835 at the centre with numbers that met no ring.
TEST_F(PolarAxes, AutomaticRadiiEndInRoundNumbersThatStandAtTheRings)
{
    const struct {
        const char* what;
        std::string table;
        double centre, outer;
        std::vector<std::string> numbers; // from the centre outwards
    } cases[] = {
        {"sound speeds 835 .. 1700",
         RoseTable([](double phi) { return 835 + 865 * std::pow(std::fabs(std::cos(Radians(phi))), 1.5); },
                   [](double phi) { return 1000 + 300 * std::pow(std::sin(Radians(2 * phi)), 2); }),
         800,
         1800,
         {"800", "1200", "1600"}},
        {"radii 0.2 .. 1.5", Example("rose.asc"), 0, 1.5, {"0.0", "0.3", "0.6", "0.9", "1.2", "1.5"}},
    };
    Put("case.bpr", Example("polar.bpr"));
    for (const auto& c : cases) {
        Put("rose.asc", c.table);
        std::string log;
        const std::vector<page_spans::Span> spans = ExportedSpans(log);
        const page_spans::Span* zero = Find(spans, "0"); // the angle label just outside the outer circle
        const page_spans::Span* centre = Find(spans, c.numbers.front());
        ASSERT_TRUE(zero != nullptr && centre != nullptr) << c.what;
        const double radius = (zero->x - Middle(*centre)) / 1.01;
        ASSERT_GT(radius, 50) << c.what;
        for (const std::string& number : c.numbers) {
            const page_spans::Span* s = Find(spans, number);
            ASSERT_TRUE(s != nullptr) << c.what << ": no " << number;
            const double at = (std::atof(number.c_str()) - c.centre) / (c.outer - c.centre);
            EXPECT_NEAR(Middle(*s), Middle(*centre) - at * radius, 3) << c.what << ": " << number;
            EXPECT_EQ(s->y, centre->y) << c.what << ": " << number;
        }
        EXPECT_EQ(log.find("Achsengrenzen"), std::string::npos) << c.what << "\n" << log;
    }
}

// The angle range of a polar plot is fixed and its lower limit is the angle origin: equal limits
// are no warning and are never widened, which would turn every angle label.
TEST_F(PolarAxes, AnEqualAngleRangeKeepsItsOriginWithoutAWarning)
{
    for (const double origin : {0.0, 90.0}) {
        std::string bytes = Example("polar.bpr");
        inputs::Apply(bytes, {Float(kRecord + cs::kYMin, origin), Float(kRecord + cs::kYMax, origin)});
        Put("case.bpr", bytes);
        std::string log;
        const std::vector<page_spans::Span> spans = ExportedSpans(log);
        EXPECT_EQ(log.find("y-Achsengrenzen"), std::string::npos) << origin << "\n" << log;
        // The right-hand direction reads the origin, the next one counter-clockwise 30 more.
        for (const double angle : {origin, origin + 30})
            EXPECT_NE(Find(spans, std::to_string(static_cast<int>(angle))), nullptr) << origin << ": " << angle;
    }
}
