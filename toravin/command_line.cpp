// Parsing and checking the converter's options; the usage and help texts.
#include "toravin/command_line.h"

#include "toravin/settings.h"

#include <climits>
#include <cstdio>
#include <cstring>

namespace toravin {
namespace {

// Turns the argument list into the shared converter settings and the two file names. Each argument
// is classified as a flag, which is stored at once, an option with a value, attached or in the
// next argument, or a file name. When all have been read, check_options refuses bad combinations
// and ranges, and set_frame_format then fills in size and speed, whose defaults depend on the
// format chosen. A failure prints a message and yields no Invocation, though settings stored
// before it stay changed.
constexpr const char* kVersion = "1.0";

const char* const kHelp[] = {
    "Function:",
    "  Reads from 'list-file' line by line file names of PPM/PGM/PBM/FBM images,",
    "  generates a common color-table by scanning all images,",
    "  quantizes the images and assembles a FLI/FLC animation,",
    "  which is written to 'fli-file'",
    "",
    "Quantize options:",
    "  -I                  Individual quantize: Don't use common color table,",
    "                        generate for each image separate table",
    "  -Qc<colors>         Set max number of colors (9 - 256; default = 256)",
    "  -Qd<depth>          Set color depth (2 - 8; default = 8)",
    "  -Qn<limit>          Set node limit in Octree (16 - 2048; default = 512)",
    "  -Qr<value>          Set max number of reduce levels (0 - 8; default = 8)",
    "  -m<file>            Don't scan all images previously, generate color-table",
    "                        by scanning only the image in specified file",
    "                        (ppm or fbm, read filter is ineffective)",
    "  -w<file>            Write generated color-table to file (256x1 PPM ascii)",
    "                        and stop, don't make FLI/FLC",
    "",
    "FLI/FLC options:",
    "  -D                  Double buffer optimization (for special players)",
    "  -N                  Reverse play suitability (nice when using XAnim)",
    "  -O                  Generate old format FLI instead of FLC",
    "  -b<color>           Set border color (default = 0)",
    "  -g<width>x<height>  Set width and height (10x10 - 1280x1024),",
    "                        default is 640x480 (320x200 when using '-O')",
    "  +/-ox<pos>          Switch off horizontal centering of input images,",
    "                        locate the left/right border at specified position",
    "  +/-oy<pos>          Switch off vertical centering of input images,",
    "                        locate the upper/lower border at specified position",
    "  -s<speed>           Set play speed stored in FLI/FLC file",
    "",
    "General options:",
    "  -v                  Verbose ('-vv' is more verbose)",
    "  +/-f<filter>        Read all input images via the specified filter",
    "                        (e.g. '-fgunzip', '-fgiftopnm', '-ffbcat', etc.),",
    "                        '+f' filter needs file name as argument",
    "                        '-f' filter reads from stdin",
    "  -t                  Test file magic: use read filter only for files",
    "                        without PPM,PGM,PBM or FBM magic",
    "",
    "For more details, please read the manual pages",
};

// Where an option's value goes once it has been read.
enum class ValueTarget {
    // Marks a flag that takes no value; classify_option has already stored it by the time this is
    // returned.
    None,
    Colors,
    Depth,
    NodeLimit,
    ReduceLevels,
    TableSource,
    TableOutput,
    Border,
    Geometry,
    OffsetX,
    OffsetY,
    Speed,
    Filter
};

// Lists the targets that take text, so a newly added target is read as a number unless it is named
// here.
bool is_numeric(ValueTarget target)
{
    return target != ValueTarget::TableSource && target != ValueTarget::TableOutput &&
           target != ValueTarget::Geometry && target != ValueTarget::Filter;
}

// Holds what cannot be settled until all arguments are seen. The geometry stays text because it is
// checked after the format's default size has been set.
struct ParseState {
    std::string geometry;
    bool has_geometry = false;
    bool explicit_filter = false;
    bool has_list = false, has_output = false;
    Invocation files;
};

// Stores a value; false after a number that could not be read (message printed).
bool store_value(ValueTarget target, char sign, const char* value, int position, ParseState& state)
{
    ConverterSettings& options = settings();
    int number = 0;
    if (is_numeric(target)) {
        std::optional<int> parsed = parse_number(value);
        if (!parsed) {
            std::fprintf(stderr, "Invalid number '%s' in argument %d\n", value, position);
            return false;
        }
        number = *parsed;
    }
    // The sign of the option, not of the number, picks the border from which an offset counts:
    // "+ox5" is FromStart and "-ox5" is FromEnd. Targets other than the two offsets ignore it.
    const Placement placement = sign == '+' ? Placement::FromStart : Placement::FromEnd;
    switch (target) {
    case ValueTarget::Colors: options.max_colors = number; break;
    case ValueTarget::Depth: options.color_depth = number; break;
    case ValueTarget::NodeLimit: options.node_limit = number; break;
    case ValueTarget::ReduceLevels: options.reduce_levels = number; break;
    case ValueTarget::TableSource: options.table_source = value; break;
    case ValueTarget::TableOutput: options.table_output = value; break;
    case ValueTarget::Border: options.border_color = number; break;
    case ValueTarget::Geometry:
        state.geometry = value;
        state.has_geometry = true;
        break;
    case ValueTarget::OffsetX:
        options.placement_x = placement;
        options.offset_x = number;
        break;
    case ValueTarget::OffsetY:
        options.placement_y = placement;
        options.offset_y = number;
        break;
    case ValueTarget::Speed: options.speed = number; break;
    case ValueTarget::Filter:
        options.filter_command = value;
        // Here the sign picks how the filter gets its input: "+f" passes the file name as
        // argument, "-f" feeds stdin.
        options.filter_mode = sign == '+' ? FilterMode::Argument : FilterMode::Stdin;
        state.explicit_filter = true;
        break;
    case ValueTarget::None: break;
    }
    return true;
}

// The option's value target and how many characters of the argument name it; None for a flag;
// false for an unknown option.
bool classify_option(const char* arg, ValueTarget& target, int& name_length)
{
    ConverterSettings& options = settings();
    target = ValueTarget::None;
    // Counts the sign and one letter; the Q and o families raise it to 3. The caller finds an
    // attached value at this position, so "-b7" gives "7" and "-Qc64" gives "64".
    name_length = 2;
    switch (arg[1]) {
    case 'I': options.individual_tables = true; return true;
    case 'D': options.double_buffer = true; return true;
    case 'N': options.reverse_play = true; return true;
    case 'O': options.old_format = true; return true;
    case 't': options.filter_only_unknown = true; return true;
    case 'W': options.double_images = true; return true;
    // Reading arg[2] is within bounds because arg[1] is not the terminator here; for a plain "-v"
    // it is the terminator itself, giving level 1.
    case 'v': options.verbose = arg[2] == 'v' ? 2 : 1; return true;
    case 'm': target = ValueTarget::TableSource; return true;
    case 'w': target = ValueTarget::TableOutput; return true;
    case 'b': target = ValueTarget::Border; return true;
    case 'g': target = ValueTarget::Geometry; return true;
    case 's': target = ValueTarget::Speed; return true;
    case 'f': target = ValueTarget::Filter; return true;
    case 'Q':
        name_length = 3;
        switch (arg[2]) {
        case 'c': target = ValueTarget::Colors; return true;
        case 'd': target = ValueTarget::Depth; return true;
        case 'n': target = ValueTarget::NodeLimit; return true;
        case 'r': target = ValueTarget::ReduceLevels; return true;
        // A bare "-Q" also ends here, with the terminator as its third character.
        default: return false;
        }
    case 'o':
        name_length = 3;
        switch (arg[2]) {
        case 'x': target = ValueTarget::OffsetX; return true;
        case 'y': target = ValueTarget::OffsetY; return true;
        default: return false;
        }
    default: return false;
    }
}

// Returns false so that a check can report and fail in one statement. The format must hold a
// single %s; the overload below needs a single %d.
bool fail_with_hint(const char* format, const char* text)
{
    std::fprintf(stderr, format, text);
    print_help_hint();
    return false;
}

bool fail_with_hint(const char* format, int value)
{
    std::fprintf(stderr, format, value);
    print_help_hint();
    return false;
}

// Runs after all arguments are read, so the order in which options were given does not matter to
// these checks.
bool check_options(ParseState& state)
{
    ConverterSettings& options = settings();
    const bool table_only = !options.table_output.empty();
    // A list is needed unless a colour table is merely written (-w) from one given image (-m);
    // with both, a name given as list is dropped with a notice.
    if (!(table_only && !options.table_source.empty())) {
        if (!state.has_list)
            return fail_with_hint("%s", "No list-file specified\n");
    } else if (state.has_list) {
        std::fprintf(stderr, "No list-file required: file name '%s' ignored\n", state.files.list_file.c_str());
        state.files.list_file.clear();
        state.has_list = false;
    }
    if (!table_only) {
        if (!state.has_output)
            return fail_with_hint("%s", "No FLI-file specified\n");
    } else if (state.has_output) {
        // The name need not be cleared, as set_frame_format replaces it with the table's file
        // name.
        std::fprintf(stderr, "Only write color table: file name '%s' ignored\n", state.files.output_file.c_str());
    }
    // Has to come before the next step, which turns double buffering on for reverse play;
    // afterwards a -D from the user could not be told from that.
    if (options.reverse_play && options.double_buffer)
        return fail_with_hint("%s", "Invalid combination of '-D' and '-N'\n");
    if (options.reverse_play)
        options.double_buffer = true;
    if (options.individual_tables && !options.table_source.empty())
        return fail_with_hint("%s", "Invalid combination of '-I' and '-m <file>'\n");
    if (options.individual_tables && table_only)
        return fail_with_hint("%s", "Invalid combination of '-I' and '-w <file>'\n");
    if (options.node_limit < 16 || options.node_limit > 2048)
        return fail_with_hint("Invalid node limit specified: %d\n", options.node_limit);
    if (options.color_depth < 2 || options.color_depth > 8)
        return fail_with_hint("Invalid color depth specified: %d\n", options.color_depth);
    if (options.max_colors < 9 || options.max_colors > 256)
        return fail_with_hint("Invalid number of colors specified: %d\n", options.max_colors);
    // A negative value is raised to 0 and not refused, unlike the limits above.
    if (options.reduce_levels < 0)
        options.reduce_levels = 0;
    return true;
}

bool set_frame_format(ParseState& state, bool speed_given)
{
    ConverterSettings& options = settings();
    // When a colour table is the sole product, its file becomes the output and no frame size or
    // speed is worked out.
    if (!options.table_output.empty()) {
        state.files.output_file = options.table_output;
        return true;
    }
    // Saved first, because the format's default speed overwrites the field three lines on.
    const int requested_speed = options.speed;
    options.width = options.old_format ? 320 : 640;
    options.height = options.old_format ? 200 : 480;
    options.speed = options.old_format ? 5 : 72;
    if (state.has_geometry) {
        const char* end = nullptr;
        std::optional<int> width = parse_number(state.geometry.c_str(), &end);
        std::optional<int> height;
        // end is set when a width was read, so testing width first keeps a null pointer from being
        // dereferenced for text such as "x200".
        if (width && *end == 'x')
            height = parse_number(end + 1);
        if (!width || !height)
            return fail_with_hint("Invalid geometry: '%s'\n", state.geometry.c_str());
        int w = *width;
        // Odd widths are rounded up before the range check, so 9 passes as 10 and 1279 as 1280,
        // while 1281 is refused as 1282. INT_MAX, to which parse_number cuts larger numbers, is
        // odd and is left out because adding 1 would overflow.
        if (w > 0 && w % 2 != 0 && w < INT_MAX)
            ++w;
        if (w < 10 || w > 1280)
            return fail_with_hint("Invalid width: %d\n", w);
        if (*height < 10 || *height > 1024)
            return fail_with_hint("Invalid height: %d\n", *height);
        options.width = w;
        options.height = *height;
    }
    // A negative speed leaves the format's default in place.
    if (speed_given && requested_speed >= 0)
        options.speed = requested_speed;
    return true;
}

} // namespace

// Reads leading blanks, an optional sign and digits, and stops at the first other character, whose
// address goes to *end; that is how the 'x' of a geometry is found. Without a digit it returns
// nothing and leaves *end alone. Numbers too large for an int are cut to INT_MAX or INT_MIN.
std::optional<int> parse_number(const char* text, const char** end)
{
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    if (*p < '0' || *p > '9')
        return std::nullopt;
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        if (value <= INT_MAX)
            value = value * 10 + (*p - '0');
    if (end)
        *end = p;
    if (negative)
        return value > INT_MAX ? INT_MIN : static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

void print_usage()
{
    std::printf("TORAVIN %s - FLI/FLC animation converter\n", kVersion);
    std::printf("Usage: toravin [options] list-file fli-file\n");
}

void print_help()
{
    for (const char* line : kHelp)
        std::printf("%s\n", line);
}

void print_help_hint() { std::fprintf(stderr, "Type 'toravin -h' for help\n"); }

// Returns nothing both after an error and after the usage or help text has been shown.
std::optional<Invocation> parse_command_line(int argc, char** argv)
{
    if (argc < 2) {
        print_usage();
        return std::nullopt;
    }
    ParseState state;
    ValueTarget pending = ValueTarget::None;
    const char* pending_option = nullptr;
    bool speed_given = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // Comes before the look at the first character, so a value may itself start with a sign:
        // "-b -5" reads -5 as the value of -b.
        if (pending_option) {
            if (!store_value(pending, pending_option[0], arg, i, state)) {
                print_help_hint();
                return std::nullopt;
            }
            pending_option = nullptr;
            continue;
        }
        if (arg[0] != '-' && arg[0] != '+') {
            if (!state.has_list) {
                state.files.list_file = arg;
                state.has_list = true;
            } else if (!state.has_output) {
                state.files.output_file = arg;
                state.has_output = true;
            } else {
                fail_with_hint("%s", "Too many parameters specified\n");
                return std::nullopt;
            }
            continue;
        }
        if (arg[1] == 'h') {
            print_usage();
            print_help();
            return std::nullopt;
        }
        ValueTarget target;
        int name_length;
        // A lone sign is refused first, which also guarantees classify_option a character to read
        // behind the option letter.
        if (arg[1] == '\0' || !classify_option(arg, target, name_length)) {
            fail_with_hint("Invalid option '%s'\n", arg);
            return std::nullopt;
        }
        if (target == ValueTarget::None)
            continue;
        // Noted as soon as the option is seen, even if its value follows in the next argument; a
        // missing value ends the parse below anyway.
        speed_given = speed_given || target == ValueTarget::Speed;
        if (arg[name_length] == '\0') {
            pending = target;
            // The whole argument is kept, as store_value needs its sign and the message about a
            // missing value prints it.
            pending_option = arg;
        } else if (!store_value(target, arg[0], arg + name_length, i, state)) {
            print_help_hint();
            return std::nullopt;
        }
    }
    if (pending_option) {
        fail_with_hint("Missing parameter behind option '%s'\n", pending_option);
        return std::nullopt;
    }
    // The checks go first: set_frame_format replaces the output name and the speed on the strength
    // of options they have accepted.
    if (!check_options(state) || !set_frame_format(state, speed_given))
        return std::nullopt;
    return state.files;
}

} // namespace toravin
