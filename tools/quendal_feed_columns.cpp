// quendal-feed: the columns of numbers it publishes, read from the command line or a text table.
#include "tools/quendal_feed_columns.h"

#include <bit>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace feed {
namespace {

// Turns text into columns of finite float32 numbers and lays the columns out as one block of
// bytes. Both parsers split with Tokens and check with Number, and they report the first bad input
// as a message in the result. BlockSize and WriteBlock work as a pair: the first gives the number
// of bytes that the second fills without checking for room. Everything in the block is a float32:
// the number of columns, then for each column its length and its values.
static_assert(std::endian::native == std::endian::little, "the block holds little-endian float32");

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '\r'; }

// Runs of separators count as one, so "1,,2" gives two tokens. No token is empty, which lets
// ParseTable look at the first character of one.
std::vector<std::string> Tokens(std::string_view line)
{
    std::vector<std::string> tokens;
    std::size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && IsSeparator(line[pos]))
            ++pos;
        const std::size_t start = pos;
        while (pos < line.size() && !IsSeparator(line[pos]))
            ++pos;
        if (pos > start)
            tokens.emplace_back(line.substr(start, pos - start));
    }
    return tokens;
}

// A finite number that fits a float32, read in the C locale; nullopt otherwise.
std::optional<float> Number(const std::string& token)
{
    // strtod sets errno on a range error but does not clear it on success.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(token.c_str(), &end);
    // Refuses "x" and "12x", "inf" and "nan", and also 1e39, which a double holds but a float32
    // does not.
    if (end == token.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(value) || std::fabs(value) > FLT_MAX)
        return std::nullopt;
    return static_cast<float>(value);
}

std::string NotANumber(const std::string& token, const std::string& where)
{
    return "'" + token + "'" + where + " is not a finite number within the float32 range";
}

} // namespace

// Empty text gives one empty column and no error; after a bad token the result holds no column.
ParseResult ParseColumnArgument(std::string_view text)
{
    ParseResult result;
    Column column;
    for (const auto& token : Tokens(text)) {
        const auto value = Number(token);
        if (!value) {
            result.error = NotANumber(token, "");
            return result;
        }
        column.push_back(*value);
    }
    result.columns.push_back(std::move(column));
    return result;
}

ParseResult ParseTable(std::string_view text)
{
    ParseResult result;
    std::size_t line_number = 0;
    std::size_t values = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Blank and # lines are counted too, so that a message names the line as an editor shows
        // it.
        ++line_number;
        const auto tokens = Tokens(line);
        if (tokens.empty() || tokens.front().front() == '#')
            continue;
        const std::string where = " in line " + std::to_string(line_number);
        // The first line with numbers fixes the column count. The lines "1 2" and "3 4" give the
        // columns {1, 3} and {2, 4}.
        if (result.columns.empty())
            result.columns.resize(tokens.size());
        if (tokens.size() != result.columns.size()) {
            result.error = "line " + std::to_string(line_number) + " has " + std::to_string(tokens.size()) +
                           " numbers, the table has " + std::to_string(result.columns.size()) + " columns";
            return result;
        }
        values += tokens.size();
        if (values >= kMaxValues) {
            result.error = "the table holds more than " + std::to_string(kMaxValues) + " numbers";
            return result;
        }
        for (std::size_t j = 0; j < tokens.size(); ++j) {
            const auto value = Number(tokens[j]);
            if (!value) {
                result.error = NotANumber(tokens[j], where);
                return result;
            }
            result.columns[j].push_back(*value);
        }
    }
    if (result.columns.empty())
        result.error = "the table holds no numbers";
    return result;
}

std::optional<std::size_t> BlockSize(const std::vector<Column>& columns)
{
    // One slot for the column count and one for each length: the columns {1, 3} and {2, 4} take 1
    // + 2 + 4 = 7 slots, 28 bytes.
    std::size_t slots = 1 + columns.size();
    for (const auto& column : columns)
        slots += column.size();
    if (columns.empty() || slots >= kMaxValues)
        return std::nullopt;
    return slots * sizeof(float);
}

void WriteBlock(const std::vector<Column>& columns, unsigned char* block)
{
    std::size_t offset = 0;
    const auto put = [&](float value) {
        std::memcpy(block + offset, &value, sizeof value);
        offset += sizeof value;
    };
    // The columns {1, 3} and {2, 4} are written as 2, 2, 1, 3, 2, 2, 4.
    put(static_cast<float>(columns.size()));
    for (const auto& column : columns) {
        put(static_cast<float>(column.size()));
        for (const float value : column)
            put(value);
    }
}

} // namespace feed
