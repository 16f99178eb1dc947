#include "quendal/engine/loading/ascii_number.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

double Value(const std::string& token) { return AsciiTokenValue(token.data(), token.data() + token.size()); }

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The value of a token by the C library's strtod over its longest decimal prefix: no prefix is NaN
// (a gap), and a number beyond the range of a float is infinite.
double StrtodValue(const std::string& token)
{
    char* end = nullptr;
    const double parsed = std::strtod(token.c_str(), &end);
    if (end == token.c_str())
        return std::numeric_limits<double>::quiet_NaN();
    if (std::fabs(parsed) > std::numeric_limits<float>::max())
        return parsed < 0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return parsed;
}

// The same number: NaN for NaN, and below the range of normal doubles the same float (what a
// table stores), else the same bits.
bool SameNumber(double value, double expected)
{
    if (std::isnan(expected))
        return std::isnan(value);
    if (std::fabs(expected) < std::numeric_limits<double>::min())
        return static_cast<float>(value) == static_cast<float>(expected) &&
               std::signbit(value) == std::signbit(expected);
    return SameBits(value, expected);
}

} // namespace

TEST(AsciiNumber, TokensReadAsTheirLongestDecimalPrefix)
{
    const struct {
        const char* token;
        double value;
    } cases[] = {
        {"12.5", 12.5},
        {"+4", 4},
        {"-3e2", -300},
        {".5e1", 5},
        {"5.", 5},
        {"-.25", -0.25},
        {"1e", 1},      // an exponent without digits is not read
        {"1.5e+", 1.5}, //
        {"2E-3", 0.002},
        {"1-2", 1},
        {"1.2.3", 1.2},
        {"007", 7},
        {"0e999", 0},
        {"3.4e38", 3.4e38},
        {"1e-400", 0}, // below a double
        {"0.1", 0.1},
        {"1e22", 1e22},
        {"1e23", 1e23},
        {"9007199254740993", 9007199254740992.0}, // 2^53 + 1: the nearest even double
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"4.9e-324", 4.9e-324},
        {"0.30000000000000004", 0.30000000000000004},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(SameBits(Value(c.token), c.value)) << c.token << " gives " << Value(c.token);
    EXPECT_TRUE(std::signbit(Value("-0")));
    EXPECT_TRUE(std::signbit(Value("-0.000e5")));
    EXPECT_TRUE(std::signbit(Value("-1e-400")));
}

// Beyond the range of a float a number is infinite, not 0; a token that forms no number (a gap
// marker "-") is NaN. Both draw as gaps.
TEST(AsciiNumber, NumbersBeyondAFloatAreInfiniteAndNonNumbersAreGaps)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* token;
        double value;
    } cases[] = {{"1e400", inf},    {"-1e400", -inf},    {"1e39", inf},
                 {"-3.5e38", -inf}, {"0.00001e44", inf}, {"1234567890123456789012345678901234567890", inf}};
    for (const auto& c : cases)
        EXPECT_EQ(Value(c.token), c.value) << c.token;
    for (const char* token : {"-", "+", ".", "-.", "++5", "+-5", "--1"})
        EXPECT_TRUE(std::isnan(Value(token))) << token << " gives " << Value(token);
}

// Against the C library's strtod, correctly rounded and independent of this code: the printed
// forms of random doubles of every magnitude, as loggers and programs write them (those beyond a
// float are infinite).
TEST(AsciiNumber, PrintedNumbersMatchStrtodBitForBit)
{
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> exponent(-300.0, 300.0);
    std::uniform_int_distribution<int> digits(1, 19);
    const char* const forms[] = {"%.*g", "%.*e", "%.*f", "%.*E"};
    char text[512];
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        const double magnitude = std::pow(10.0, exponent(random) * (i % 4 == 0 ? 1.0 : 0.02));
        const double number = (i % 2 == 0 ? -1 : 1) * magnitude * std::uniform_real_distribution<>(1, 10)(random);
        const int form = i % 4;
        const int precision = form == 2 ? digits(random) % 9 : digits(random);
        if (form == 2 && std::fabs(number) > 1e30)
            continue;
        std::snprintf(text, sizeof text, forms[form], precision, number);
        ASSERT_TRUE(SameNumber(Value(text), StrtodValue(text))) << text;
        ++checked;
    }
    EXPECT_GT(checked, 190000);
}

// Any run of token characters gives the value of strtod by the rules above.
TEST(AsciiNumber, AnyTokenMatchesStrtod)
{
    std::mt19937 random(7);
    const std::string alphabet = "0123456789012345678901234567890123456789+-.eE";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(1, 24);
    for (int i = 0; i < 300000; ++i) {
        std::string token(static_cast<std::size_t>(length(random)), ' ');
        for (char& c : token)
            c = alphabet[pick(random)];
        ASSERT_TRUE(SameNumber(Value(token), StrtodValue(token))) << token << " gives " << Value(token);
    }
}

// Reading a token out of its row finds the token's end and the value AsciiTokenValue gives the
// token alone: wherever the row's bytes may be read ahead (eight digits at a time) or not, and
// where the row ends inside the digits (a line cut at the line limit, its rest readable after it).
TEST(AsciiNumber, TokensReadOutOfRowsKeepTheirValues)
{
    std::mt19937 random(11);
    const std::string alphabet = "0123456789012345678901234567890123456789+-.eE";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(1, 24);
    std::vector<std::string> tokens = {"0.752832",
                                       "-0.528468",
                                       "12345678.87654321",
                                       "123456789.5",
                                       "1.123456789",
                                       "99999999.99999999",
                                       "9007199254740993",
                                       "-0",
                                       ".5",
                                       "5.",
                                       "-.",
                                       "1e5",
                                       "+3.25",
                                       "0.000000012",
                                       "12345678",
                                       ".1234567",
                                       "1234567.",
                                       "-9.999999",
                                       "0.0371615"};
    for (int i = 0; i < 100000; ++i) {
        std::string token(static_cast<std::size_t>(length(random)), ' ');
        for (char& c : token)
            c = alphabet[pick(random)];
        tokens.push_back(token);
    }
    for (const std::string& token : tokens) {
        const double expected = Value(token);
        for (const std::string& after : {std::string(" 1 2 3 4 5 6 7 8 9\n"), std::string(), std::string("\n7")}) {
            const std::string row = token + after;
            const char* first = row.data();
            const char* last = first + token.size();
            for (const char* readable : {last, first + row.size()}) {
                double value = -1;
                const char* end = ScanAsciiToken(first, last + (after.empty() ? 0 : 1), readable, value);
                ASSERT_EQ(end, last) << token;
                ASSERT_TRUE(SameBits(value, expected)) << token << " gives " << value;
            }
        }
    }
    const std::string cut = "1234567890123 4";
    for (std::size_t at = 1; at < 13; ++at) {
        double value = -1;
        const char* first = cut.data();
        EXPECT_EQ(ScanAsciiToken(first, first + at, first + cut.size(), value), first + at);
        EXPECT_TRUE(SameBits(value, Value(cut.substr(0, at)))) << at;
    }
}
