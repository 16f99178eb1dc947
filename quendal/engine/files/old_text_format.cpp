// The older text parameter format: values written after "[", fixed columns, 21-line graph blocks.
#include "quendal/engine/files/old_text_format.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "quendal/engine/model/coordinate_system.h"
#include "quendal/engine/model/data_type.h"
#include "quendal/engine/model/graph.h"

namespace {

// Finds the values of one line: each is written after the next "[" and blanks. A value that the
// line does not hold (it ends first) is 0. Every access is bounded by the line's length.
class ValueScanner {
public:
    // A start column past the end of the line becomes the end, where each read gives 0.
    explicit ValueScanner(std::string_view line, std::size_t startColumn = 0)
        : line_(line), pos_(startColumn < line.size() ? startColumn : line.size())
    {
    }

    double NextFloat()
    {
        const double value = Next<double>();
        // from_chars also accepts texts such as "inf" and "nan"; they count as 0 here.
        return std::isfinite(value) ? value : 0.0;
    }

    long NextInt() { return Next<long>(); }

private:
    template <typename Number>
    Number Next()
    {
        const std::string_view digits = NextNumberText();
        Number value = 0;
        const char* first = digits.data();
        // from_chars takes a minus sign but no plus sign, so a plus is stepped over.
        if (!digits.empty() && *first == '+')
            ++first;
        auto [end, error] = std::from_chars(first, digits.data() + digits.size(), value);
        // Text that is no number, or a number out of range, gives 0. The position already stands
        // behind the bracket, so the next call goes on to the next value instead of reading this
        // one again.
        if (error != std::errc())
            return 0;
        pos_ += static_cast<std::size_t>(end - digits.data());
        return value;
    }

    // The rest of the line after the next "[" and its blanks; empty when there is none.
    std::string_view NextNumberText()
    {
        const std::size_t bracket = line_.find('[', pos_);
        if (bracket == std::string_view::npos) {
            pos_ = line_.size();
            return {};
        }
        pos_ = bracket + 1;
        while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t'))
            ++pos_;
        return line_.substr(pos_);
    }

    std::string_view line_;
    std::size_t pos_;
};

std::int16_t S16(long value)
{
    // Clamps instead of wrapping: 40000 becomes 32767, where a bare cast would give −25536.
    return static_cast<std::int16_t>(value < -32768 ? -32768 : value > 32767 ? 32767 : value);
}

std::int32_t S32(long value)
{
    return static_cast<std::int32_t>(value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : value);
}

float F32(double value)
{
    // The largest finite float. The clamp comes before the cast because a double beyond the float
    // range has no defined result there.
    constexpr double kLargest = 3.4028234663852886e+38;
    return static_cast<float>(value < -kLargest ? -kLargest : value > kLargest ? kLargest : value);
}

// A label: the text after the first "[" of the line, at most 45 characters.
void ReadLabel(const std::string& line, char (&field)[100])
{
    const std::size_t bracket = line.find('[');
    if (bracket == std::string::npos) {
        field[0] = '\0';
        return;
    }
    // The cut to 45 characters is made before the markup is converted, so it counts the characters
    // of the file. Conversion can lengthen the text, up to the size of the field.
    record_fields::CopyText(field, line.substr(bracket + 1, 45).c_str());
    QUENDAL_CONVERT_TEXT_MARKUP(field, sizeof(field));
}

// A file name from a column up to "]", at most 19 characters.
void ReadFileName(const std::string& line, std::size_t column, char (&field)[255])
{
    std::string name;
    // A line that ends before the column gives an empty name.
    for (std::size_t i = column; i < line.size() && line[i] != ']' && name.size() < 19; ++i)
        name.push_back(line[i]);
    record_fields::CopyText(field, name.c_str());
}

// A factor of 0 gives factor 1 and offset 0 (the offset is then not read).
void ReadFactorAndOffset(const std::string& line, std::size_t column, float& factor, float& offset)
{
    // Starting at the column keeps the scanner from taking the bracket of the file name, earlier
    // on the same line, for the factor.
    ValueScanner values(line, column);
    factor = F32(values.NextFloat());
    if (factor == 0.0F) {
        factor = 1.0F;
        offset = 0.0F;
        return;
    }
    offset = F32(values.NextFloat());
}

std::int32_t FontCodeOrDefault(long code, std::int32_t fallback)
{
    return code >= kFirstFontCode && code <= kLastFontCode ? static_cast<std::int32_t>(code) : fallback;
}

} // namespace

bool ReadTextLine(std::FILE* file, std::string& line)
{
    line.clear();
    int c = std::fgetc(file);
    // Only an end of file before the first character gives false. An empty line, or a last line
    // without a line end, still counts as read.
    if (c == EOF)
        return false;
    for (; c != EOF && c != '\n'; c = std::fgetc(file))
        if (line.size() < kTextLineLimit)
            line.push_back(static_cast<char>(c));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

int QUENDAL_READ_TEXT_COORDINATE_SYSTEM(CoordinateSystem& cs, std::FILE* file)
{
    std::string lines[18]; // header lines 4..17 at their numbers
    // All lines are read before the record is touched, and the size is tested before the first
    // field is set, so both failures leave the coordinate system unchanged.
    for (int n = 4; n <= 17; ++n)
        if (!ReadTextLine(file, lines[n]))
            return kTextHeaderLineMissing;

    CoordinateSystemRecord& r = cs.record;
    ValueScanner size(lines[4], 21);
    const double width = size.NextFloat();
    const double height = size.NextFloat();
    const double ratio = width != 0.0 ? height / width : 0.0;
    // The negated comparison also catches NaN. The last test refuses a ratio that is finite as a
    // double but overflows a float, such as 1e30 / 1e-30.
    if (!(ratio > 0.0) || !std::isfinite(ratio) || !std::isfinite(static_cast<float>(ratio)))
        return kTextHeaderBadSize;
    // Ratios around 0.8 are stored as 0.75: a width of 20 and a height of 16 give 0.8 and so 0.75.
    r.AXIS_RATIO = ratio >= 0.79 && ratio <= 0.81 ? 0.75F : static_cast<float>(ratio);

    const long background = ValueScanner(lines[5]).NextInt();
    r.BACKGROUND_COLOUR = background >= 0 && background <= kLastProgramColour ? S16(background) : 1;
    long foreground = 15;
    // The foreground colour is optional: only a bracket exactly at column 50 announces it,
    // otherwise it is 15. Without this test the scanner would search on past that column.
    if (lines[5].size() > 50 && lines[5][50] == '[')
        foreground = ValueScanner(lines[5], 50).NextInt();
    r.FOREGROUND_COLOUR = foreground >= 0 && foreground <= kLastProgramColour ? S16(foreground) : 15;

    r.AXIS_SCALING = S16(ValueScanner(lines[6]).NextInt());
    ValueScanner x(lines[7]);
    r.X_MIN = F32(x.NextFloat());
    r.X_MAX = F32(x.NextFloat());
    r.X_MAJOR = F32(x.NextFloat());
    r.X_MINOR = S32(x.NextInt());
    ValueScanner y(lines[8]);
    r.Y_MIN = F32(y.NextFloat());
    r.Y_MAX = F32(y.NextFloat());
    r.Y_MAJOR = F32(y.NextFloat());
    r.Y_MINOR = S32(y.NextInt());
    // A missing value also reads as 0, so it becomes 1 here too.
    if (r.X_MINOR == 0)
        r.X_MINOR = 1;
    if (r.Y_MINOR == 0)
        r.Y_MINOR = 1;
    r.GRID = S16(ValueScanner(lines[9]).NextInt());
    r.ZERO_LINES = S16(ValueScanner(lines[10]).NextInt());
    r.SHOW_FILE_NAME = S16(ValueScanner(lines[11]).NextInt());
    ReadLabel(lines[12], r.X_LABEL);
    ReadLabel(lines[13], r.Y_LABEL);
    ReadLabel(lines[14], r.TITLE);

    ValueScanner decimals(lines[15]);
    r.X_DECIMALS = S32(decimals.NextInt());
    r.Y_DECIMALS = S32(decimals.NextInt());
    if (r.X_DECIMALS == 1)
        r.X_DECIMALS = 4;
    if (r.Y_DECIMALS == 1)
        r.Y_DECIMALS = 4;

    // A size of 7 in the file becomes 20 in the record, and 3.5 becomes 10.
    constexpr double kSizeFactor = 20.0 / 7.0;
    ValueScanner sizes(lines[16]);
    r.LABEL_FONT_SIZE = F32(sizes.NextFloat() * kSizeFactor);
    r.NUMBERS_FONT_SIZE = F32(sizes.NextFloat() * kSizeFactor);

    // The format counts label and title fonts from 0; the number font is taken as it stands,
    // so its 0 is the first font code.
    ValueScanner fonts(lines[17]);
    const long numbersFont = fonts.NextInt();
    r.NUMBERS_FONT = numbersFont == 0 ? kFirstFontCode : FontCodeOrDefault(numbersFont, 2);
    r.LABEL_FONT = FontCodeOrDefault(fonts.NextInt() + 1, 2);
    r.TITLE_FONT = FontCodeOrDefault(fonts.NextInt() + 1, 2);
    return kTextHeaderOk;
}

GraphBlock QUENDAL_READ_GRAPH_BLOCK_TEXT(Graph& graph, std::FILE* file)
{
    std::string lines[22]; // block lines 1..21 at their numbers
    if (!ReadTextLine(file, lines[1]))
        return GraphBlock::Broken;
    // The end of the graphs is recognised at the second line of a block, not the first: one more
    // line has to follow the last graph, and a file that stops right behind the block is Broken.
    if (!ReadTextLine(file, lines[2]))
        return GraphBlock::End;
    for (int n = 3; n <= 4; ++n)
        if (!ReadTextLine(file, lines[n]))
            return GraphBlock::Broken;
    if (!lines[4].empty() && lines[4][0] == '-') {
        std::string skipped;
        for (int n = 5; n <= 21; ++n)
            if (!ReadTextLine(file, skipped))
                return GraphBlock::Broken;
        return GraphBlock::Empty;
    }
    // The graph is filled only once the whole block is there, so a Broken block leaves it as it
    // was.
    for (int n = 5; n <= 21; ++n)
        if (!ReadTextLine(file, lines[n]))
            return GraphBlock::Broken;

    GraphDescriptor& r = graph.record;
    ReadFileName(lines[4], 18, r.Y_FILE);
    ReadFactorAndOffset(lines[4], 30, r.Y_FACTOR, r.Y_OFFSET);
    ValueScanner y(lines[5]);
    r.Y_FIRST_RECORD = S32(y.NextInt());
    r.Y_FIRST_ELEMENT = S32(y.NextInt());
    r.POINT_COUNT = S32(y.NextInt());
    ReadFileName(lines[6], 18, r.X_FILE);
    ReadFactorAndOffset(lines[6], 30, r.X_FACTOR, r.X_OFFSET);
    ValueScanner x(lines[7]);
    r.X_FIRST_RECORD = S32(x.NextInt());
    r.X_FIRST_ELEMENT = S32(x.NextInt());
    // On the error line both columns lie four further right than on the Y and X lines: 22 and 34
    // instead of 18 and 30.
    ReadFileName(lines[8], 22, r.ERROR_FILE);
    ReadFactorAndOffset(lines[8], 34, r.ERROR_FACTOR, r.ERROR_OFFSET);
    ValueScanner errors(lines[9]);
    r.ERROR_FIRST_RECORD = S32(errors.NextInt());
    r.ERROR_FIRST_ELEMENT = S32(errors.NextInt());
    r.PLOT_TYPE = S16(ValueScanner(lines[11]).NextInt());
    r.X_TYPE = S16(ValueScanner(lines[12], 46).NextInt());
    r.Y_TYPE = S16(ValueScanner(lines[13]).NextInt());
    r.TRANSFORM = S16(ValueScanner(lines[14]).NextInt());
    // Only complex Y data keeps the transform read from the file.
    if (r.Y_TYPE != kTypeComplex64)
        r.TRANSFORM = 1;
    ValueScanner range(lines[15]);
    r.X_START = F32(range.NextFloat());
    r.X_END = F32(range.NextFloat());
    ValueScanner bars(lines[16]);
    r.ERROR_BARS = S16(bars.NextInt());
    r.ERROR_COLOUR = S16(bars.NextInt());
    r.COLOUR = S16(ValueScanner(lines[17]).NextInt());
    r.BAR_CHART = S16(ValueScanner(lines[17], 28).NextInt());
    r.STEP = S16(ValueScanner(lines[18]).NextInt());
    const long symbol = ValueScanner(lines[19]).NextInt();
    r.SYMBOL = symbol >= 0 && symbol <= 16 ? S16(symbol) : 12;
    r.SYMBOL_HEIGHT = F32(ValueScanner(lines[20]).NextFloat() * 10.0);
    ValueScanner line(lines[21]);
    // The file counts styles from 0 and the record from 1. The range test comes first, then 11 to
    // 18 fold onto 1 to 8, and 9 and 10 end as 8: a file value of 11 becomes 12 and then 2, 9
    // becomes 10 and then 8, and 18 becomes 19 and so 1.
    long style = line.NextInt() + 1;
    const long width = line.NextInt() + 2;

    // With the 2 added above, file widths up to 1 give 3, and 2 gives 4.
    r.LINE_WIDTH = width < 4 ? 3 : S16(width);
    if (style < 1 || style > 18)
        style = 1;
    if (style > 10)
        style -= 10;
    if (style > 8)
        style = 8;
    r.LINE_STYLE = S16(style);
    // Has to follow the transform rule above, which would set 1 for a Y type that is not complex;
    // this plot type needs 0 together with the complex type, whatever the file says.
    if (r.PLOT_TYPE == 1) {
        r.TRANSFORM = 0;
        r.Y_TYPE = kTypeComplex64;
    }
    // File names are relative to the parameter file's directory.
    r.Y_DIRECTORY[0] = '\0';
    r.X_DIRECTORY[0] = '\0';
    r.ERROR_DIRECTORY[0] = '\0';
    if (r.Y_TYPE == kTypeAsciiReal)
        r.X_TYPE = kTypeAsciiReal;
    r.BLOCK_SIZE = 512;
    graph.MarkForReload();
    if (r.STEP == 0) {
        r.STEP = 1;
        r.SYMBOL_HEIGHT = 0.0F;
    }
    return GraphBlock::Read;
}

void QUENDAL_CONVERT_TEXT_MARKUP(char* text, std::size_t size)
{
    if (text == nullptr || size == 0)
        return;
    // The last byte is kept for the terminating zero, so text occupies only the positions below
    // end.
    const std::size_t end = size - 1;
    // Makes room for `extra` more bytes at i; what is pushed past the end is lost.
    auto openRoom = [&](std::size_t i, std::size_t extra) {
        // The tail moves right by `extra`, and its last bytes drop out at the end. When not even
        // one byte of it would fit, nothing moves and replace writes only what fits.
        if (i + extra < end)
            std::memmove(text + i + extra, text + i, end - i - extra);
    };
    auto replace = [&](std::size_t i, const char* with) {
        const std::size_t length = std::strlen(with);
        openRoom(i, length - 1);
        for (std::size_t k = 0; k < length && i + k < end; ++k)
            text[i + k] = with[k];
        // Returns the position behind the inserted escape, so its characters are not examined
        // again. For example, "x[2]" becomes "x#u2]" and then "x#u2#d".
        return i + length;
    };
    std::size_t i = 0;
    while (i + 1 < end) {
        // Read as unsigned because char may be signed, and the bytes 200 to 203 would then be
        // negative and match none of the tests.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\0')
            break;
        if (c == '@') {
            std::memmove(text + i, text + i + 1, end - i - 1);
            // The shift leaves the last byte in place twice; the zero removes the second copy.
            text[end - 1] = '\0';
            i += 1; // the quoted character stays as it is
        } else if ((c == '[' || c == ']') && i > 0 && text[i - 1] != '@') {
            i = replace(i, c == '[' ? "#u" : "#d");
        } else if (c == 200 || c == 201) {
            i = replace(i, c == 200 ? "#fr" : "#fi");
        } else if (c == 202 || c == 203) {
            i = replace(i, "#g");
        } else {
            i += 1;
        }
    }
    text[end] = '\0';
}
