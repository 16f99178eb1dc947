// Whole-program runs of toravin, checked with ffmpeg and with a walk over the file's bookkeeping.
#include "program_run.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <random>

namespace {

using Bytes = std::vector<std::uint8_t>;
using toravin_test::decode;
using toravin_test::kToravin;
using toravin_test::ProgramRun;
using toravin_test::read_bytes;
using toravin_test::run_in;
using toravin_test::write_bytes;

// Reads two bytes, low byte first: 0x12 0xAF gives 0xAF12. The casts keep a negative char from
// filling the upper bits. There is no range check, so o + 1 must lie in the string.
unsigned u16(const std::string& b, std::size_t o) { return std::uint8_t(b[o]) | std::uint8_t(b[o + 1]) << 8; }
std::uint32_t u32(const std::string& b, std::size_t o) { return u16(b, o) | std::uint32_t(u16(b, o + 2)) << 16; }

struct Expected {
    unsigned magic, frames, width, height, speed;
};

// Checks sizes, counts and offsets of the header, every frame and every chunk; "" when sound.
std::string check_bookkeeping(const std::string& file, const Expected& e)
{
    if (file.size() < 128)
        return "file shorter than its header";
    if (u32(file, 0) != file.size())
        return "header size " + std::to_string(u32(file, 0)) + " != " + std::to_string(file.size());
    if (u16(file, 4) != e.magic || u16(file, 6) != e.frames || u16(file, 8) != e.width || u16(file, 10) != e.height ||
        u16(file, 12) != 8 || u16(file, 14) != 0 || u32(file, 16) != e.speed)
        return "header fields";
    // Bytes 20 to 127 must be zero except 80 to 87, which hold the two offsets tested next.
    for (std::size_t i = 20; i < 128; ++i)
        if (file[i] != 0 && (i < 80 || i >= 88))
            return "reserved header byte " + std::to_string(i);
    // The first frame starts right behind the header, the second after the first one's size, which
    // stands at offset 128.
    if (u32(file, 80) != 128 || u32(file, 84) != 128 + u32(file, 128))
        return "frame offsets";
    std::size_t at = 128;
    // Runs one past the count for the ring frame: three images mean four frames.
    for (unsigned frame = 0; frame <= e.frames; ++frame) {
        if (at + 16 > file.size())
            return "frame " + std::to_string(frame) + " missing";
        const std::uint32_t size = u32(file, at);
        // A size below 16 would not even cover the frame header, and a size of 0 would leave the
        // walk on the same spot.
        if (u16(file, at + 4) != 0xF1FA || size < 16 || at + size > file.size())
            return "frame header " + std::to_string(frame);
        std::size_t chunk = at + 16;
        // The frame header states the number of chunks at offset 6. Each must have an even size,
        // hold at least its own 6 bytes and end within the frame, or the next step would leave it.
        for (unsigned c = 0; c < u16(file, at + 6); ++c) {
            const std::uint32_t chunk_size = u32(file, chunk);
            if (chunk_size < 6 || chunk_size % 2 != 0 || chunk + chunk_size > at + size)
                return "chunk " + std::to_string(c) + " of frame " + std::to_string(frame);
            chunk += chunk_size;
        }
        if (chunk != at + size)
            return "chunks do not fill frame " + std::to_string(frame);
        at += size;
    }
    return at == file.size() ? "" : "bytes behind the ring frame";
}

// A plot-like picture of at most `colors` colours with a moving block.
Bytes plot_frame(int width, int height, int step, int colors)
{
    // The fixed seed gives the same palette on each call, so frames of different steps differ only
    // by the block.
    std::mt19937 random(7);
    std::vector<std::array<std::uint8_t, 3>> palette(colors);
    for (auto& c : palette)
        c = {std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(random())};
    Bytes rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Tiles of 16 x 12 pixels use the colours below the last one, which is kept for the
            // block. colors must be at least 2, or the division is by zero.
            int index = (x / 16 + (y / 12) * 5) % (colors - 1);
            // The block is 70 columns wide and moves 30 a step: columns 20 to 89, then 50 to 119.
            // In a picture 64 wide step 1 still shows 14 columns of it and step 2 none.
            if (x >= 20 + step * 30 && x < 90 + step * 30 && y >= 10 && y < 60)
                index = colors - 1;
            rgb.insert(rgb.end(), palette[index].begin(), palette[index].end());
        }
    return rgb;
}

// Gives each test its own folder, in which the pictures are written and the programs run, and
// keeps the pictures' bytes for comparison.
class Converter : public testing::Test {
protected:
    // Writes f0.ppm, f1.ppm and so on with a list that names them, and returns the list's name.
    // The numbers start at 0 on each call while images_ grows, so image(i) matches the files only
    // for the first call in a test.
    std::string write_frames(int count, int width, int height, const std::string& list = "list")
    {
        std::string names;
        for (int i = 0; i < count; ++i) {
            const std::string name = "f" + std::to_string(i) + ".ppm";
            // 256 colours fit the file's 8-bit table, so the decoded frames can equal the input
            // exactly.
            images_.push_back(plot_frame(width, height, i, 256));
            write_bytes(folder_.File(name), toravin_test::ppm_bytes(width, height, images_.back()));
            names += name + "\n";
        }
        write_bytes(folder_.File(list), names);
        return list;
    }
    ProgramRun toravin(std::vector<std::string> args, const std::string& input = "", std::vector<std::string> env = {})
    {
        args.insert(args.begin(), kToravin);
        return run_in(folder_.path(), args, input, env);
    }
    std::string image(int i) const { return std::string(images_[i].begin(), images_[i].end()); }

    TemporaryFolder folder_;
    std::vector<Bytes> images_;
};

} // namespace

TEST_F(Converter, ThreeFramesDecodeToTheInputsAndTheRingFrame)
{
    write_frames(3, 640, 480);
    ProgramRun run = toravin({"-g640x480", "list", "out.flc"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Ready\n"), std::string::npos);
    const std::vector<std::string> frames = decode(folder_.path(), "out.flc", 640, 480);
    ASSERT_EQ(frames.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(frames[i] == image(i)) << "frame " << i + 1;
    // The ring frame leads from the last image back to the first, so it decodes to the first one
    // again.
    EXPECT_TRUE(frames[3] == frames[0]);
    EXPECT_EQ(check_bookkeeping(read_bytes(folder_.File("out.flc")), {0xAF12, 3, 640, 480, 72}), "");
}

TEST_F(Converter, OldFormatStoresSixBitColoursAndItsOwnSpeed)
{
    write_frames(3, 320, 200);
    for (const char* options : {"", "-D", "-N", "-I"}) {
        std::vector<std::string> args = {"-O", "-s7", "list", "out.fli"};
        if (*options)
            args.insert(args.begin(), options);
        // An output file left from the round before would raise the overwrite question, which a
        // run without input answers with no.
        std::filesystem::remove(folder_.File("out.fli"));
        ProgramRun run = toravin(args);
        ASSERT_EQ(run.status, 0) << options << run.err;
        const std::string file = read_bytes(folder_.File("out.fli"));
        EXPECT_EQ(check_bookkeeping(file, {0xAF11, 3, 320, 200, 7}), "") << options;
        // 128 bytes of file header and 16 of frame header come before the chunk, whose type stands
        // behind its 4-byte size.
        EXPECT_EQ(u16(file, 128 + 16 + 4), 11u) << options; // the first chunk: 64-level colours
        // 256 colours of three bytes start 10 bytes into the chunk, behind its 6-byte header and 4
        // bytes more. Each value must fit six bits.
        for (std::size_t i = 0; i < 768; ++i)
            ASSERT_LE(std::uint8_t(file[128 + 16 + 10 + i]), 63) << i;
        const std::vector<std::string> frames = decode(folder_.path(), "out.fli", 320, 200);
        ASSERT_EQ(frames.size(), 4u) << options;
        for (int f = 0; f < 3; ++f) {
            const std::string source = image(f);
            // Six-bit colours lose the two lowest bits, so only the upper six are compared: 200
            // and 203 both give 50.
            for (std::size_t i = 0; i < frames[f].size(); ++i)
                ASSERT_EQ(std::uint8_t(frames[f][i]) >> 2, std::uint8_t(source[i]) >> 2)
                    << options << " frame " << f << " byte " << i;
        }
    }
}

TEST_F(Converter, SpeedOf100MillisecondsPlaysTenFramesPerSecond)
{
    write_frames(2, 64, 48);
    ASSERT_EQ(toravin({"-g64x48", "-s100", "list", "out.flc"}).status, 0);
    ProgramRun probe = run_in(folder_.path(), {"ffprobe", "-v", "error", "-show_entries", "stream=r_frame_rate", "-of",
                                               "csv=p=0", "out.flc"});
    EXPECT_EQ(probe.out, "10/1\n");
    EXPECT_EQ(check_bookkeeping(read_bytes(folder_.File("out.flc")), {0xAF12, 2, 64, 48, 100}), "");
}

TEST_F(Converter, OneImageGivesFrameOneAndAnEmptyRingFrame)
{
    write_frames(1, 64, 48);
    ASSERT_EQ(toravin({"-g64x48", "list", "out.flc"}).status, 0);
    const std::string file = read_bytes(folder_.File("out.flc"));
    EXPECT_EQ(check_bookkeeping(file, {0xAF12, 1, 64, 48, 72}), "");
    // Header, first frame and a ring frame that is only its 16-byte header.
    EXPECT_EQ(file.size(), 128 + u32(file, 128) + 16);
    // The ring frame states no chunks: with one image nothing changes on the way back to it.
    EXPECT_EQ(u16(file, 128 + u32(file, 128) + 6), 0u);
}

TEST_F(Converter, ReadsEveryPnmVariantAndFbm)
{
    // Each image is 2 x 2 in a frame of 10 x 10 with four grey levels or colours.
    std::string fbm("%bitmap", 7);
    fbm.push_back('\0');
    for (const char* f : {"2", "2", "3", "24", "8", "2", "4", "0", "1"})
        fbm += std::string(f) + std::string(1, '\0');
    // The length of 12 is given because the bytes start with a zero, at which a plain C string
    // would end. The same four values come three times, which makes the pixels grey.
    fbm += std::string(160, '\0') + std::string("\x00\x40\x80\xFF"
                                                "\x00\x40\x80\xFF"
                                                "\x00\x40\x80\xFF",
                                                12);
    // The raw files state their length for the same reason. In d.pbm each row fills a byte from
    // the top bit down: 0x40 is 0 1 and 0x80 is 1 0, the picture of a.pbm.
    const std::pair<const char*, std::string> files[] = {
        {"a.pbm", "P1\n2 2\n0 1\n1 0\n"},
        {"b.pgm", "P2\n2 2\n3\n0 1\n2 3\n"},
        {"c.ppm", "P3\n2 2\n255\n0 0 0 64 64 64\n128 128 128 255 255 255\n"},
        {"d.pbm", std::string("P4\n2 2\n\x40\x80", 9)},
        {"e.pgm", std::string("P5\n2 2\n255\n\x00\x40\x80\xFF", 15)},
        {"f.ppm", std::string("P6\n2 2\n255\n\x00\x00\x00\x40\x40\x40\x80\x80\x80\xFF\xFF\xFF", 23)},
        {"g.fbm", fbm},
    };
    std::string list;
    for (const auto& [name, bytes] : files) {
        write_bytes(folder_.File(name), bytes);
        list += std::string(name) + "\n";
    }
    write_bytes(folder_.File("list"), list);
    ProgramRun run = toravin({"-g10x10", "list", "out.flc"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> frames = decode(folder_.path(), "out.flc", 10, 10);
    ASSERT_EQ(frames.size(), 8u);
    // In a bitmap 1 is black, so 0 1 1 0 gives 255 0 0 255. With a maximum of 3 the values are
    // scaled by 85, which turns 2 into 170.
    const std::uint8_t expected[7][4] = {{255, 0, 0, 255},  {0, 85, 170, 255}, {0, 64, 128, 255}, {255, 0, 0, 255},
                                         {0, 64, 128, 255}, {0, 64, 128, 255}, {0, 64, 128, 255}};
    for (int f = 0; f < 7; ++f)
        for (int p = 0; p < 4; ++p) {
            // Pixel 3 is row 5, column 5, so its red byte is at (50 + 5) * 3 = 165.
            const std::size_t at = ((4 + p / 2) * 10 + 4 + p % 2) * 3; // centred at column 4, row 4
            EXPECT_EQ(std::uint8_t(frames[f][at]), expected[f][p]) << files[f].first << " pixel " << p;
        }
}

TEST_F(Converter, FilterReadsGzippedFramesAndNamesNeverBecomeShellText)
{
    write_frames(2, 64, 48);
    // gzip replaces the files, so f0.ppm and f1.ppm are gone and only the filter can get at the
    // pictures.
    ASSERT_EQ(run_in(folder_.path(), {"gzip", "f0.ppm", "f1.ppm"}).status, 0);
    write_bytes(folder_.File("gzlist"), "f0.ppm.gz\nf1.ppm.gz\n");
    // -f feeds the file to the command's standard input. With +f the command has -c, as gunzip
    // would otherwise unpack a named file in place.
    for (const char* filter : {"-fgunzip", "+fgunzip -c"}) {
        std::filesystem::remove(folder_.File("out.flc"));
        ProgramRun run = toravin({"-g64x48", filter, "gzlist", "out.flc"});
        ASSERT_EQ(run.status, 0) << filter << run.err;
        const std::vector<std::string> frames = decode(folder_.path(), "out.flc", 64, 48);
        ASSERT_EQ(frames.size(), 3u);
        EXPECT_TRUE(frames[1] == image(1)) << filter;
    }
    // With -t only files without a PNM magic go through the filter.
    write_bytes(folder_.File("mixed"), "f0.ppm.gz\nplain.ppm\n");
    // Its bytes are not compressed, so gunzip would fail on it; the run passes only when the file
    // skips the filter.
    write_bytes(folder_.File("plain.ppm"), toravin_test::ppm_bytes(64, 48, images_[1]));
    std::filesystem::remove(folder_.File("out.flc"));
    ProgramRun mixed = toravin({"-g64x48", "-t", "-fgunzip", "mixed", "out.flc"});
    EXPECT_EQ(mixed.status, 0) << mixed.err;
    EXPECT_TRUE(decode(folder_.path(), "out.flc", 64, 48).at(1) == image(1));

    // The environment names the filter when no option does.
    std::filesystem::remove(folder_.File("out.flc"));
    // The first character of the variable selects the kind of filter, as - and + do before f.
    EXPECT_EQ(toravin({"-g64x48", "gzlist", "out.flc"}, "", {"TORAVINFILTER=-gunzip"}).status, 0);

    ASSERT_EQ(run_in(folder_.path(), {"gunzip", "f0.ppm.gz"}).status, 0);
    // If this name were put into a shell command as it is, the part behind the semicolon would run
    // and create the file pwned.
    std::filesystem::rename(folder_.File("f0.ppm"), folder_.File("a;touch pwned"));
    write_bytes(folder_.File("evil"), "a;touch pwned\n");
    for (const char* filter : {"-fcat", "+fcat"}) {
        std::filesystem::remove(folder_.File("out.flc"));
        ProgramRun run = toravin({"-g64x48", filter, "evil", "out.flc"});
        EXPECT_EQ(run.status, 0) << filter << run.err;
        EXPECT_FALSE(std::filesystem::exists(folder_.File("pwned"))) << filter;
    }
}

TEST_F(Converter, FailuresRemoveTheIncompleteOutput)
{
    write_frames(2, 64, 48);
    write_bytes(folder_.File("empty.ppm"), "");
    write_bytes(folder_.File("with-empty"), "f0.ppm\nempty.ppm\n");
    // The empty first line ends the list at once, although a name follows.
    write_bytes(folder_.File("first-empty"), "\nf0.ppm\n");
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> env;
        const char* message;
    };
    const Case cases[] = {
        {{"with-empty", "out.flc"}, {}, "Empty data stream\n"},
        {{"first-empty", "out.flc"}, {}, "Can't read image any names from list file\n"},
        {{"-ffalse", "list", "out.flc"}, {}, "failed with status 1"},
        {{"list", "out.flc"}, {"TORAVINFILTER=+"}, "No filter specified\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "-g64x48");
        ProgramRun run = toravin(args, "", c.env);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Remove incomplete output file 'out.flc'\nAbnormal termination\n"), std::string::npos)
            << run.err;
        // Looks for the name anywhere in an entry, so a temporary file named after the output is
        // found too.
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
            EXPECT_EQ(entry.path().filename().string().find("out.flc"), std::string::npos)
                << c.message << ": " << entry.path();
    }
}

// The list and the images are read more than once from their start: a FIFO would block the
// open for ever and a device give bytes without end, so only ordinary files are read, and the
// run fails at once with the name (a hang would end in the time limit's status 124).
TEST_F(Converter, OnlyOrdinaryFilesAreReadAsListOrImage)
{
    write_frames(1, 64, 48);
    // Nothing ever writes to the pipe, so an open for reading would wait.
    ASSERT_EQ(mkfifo(folder_.File("pipe").c_str(), 0600), 0);
    write_bytes(folder_.File("pipe-image"), "f0.ppm\npipe\n");
    write_bytes(folder_.File("zero-image"), "f0.ppm\n/dev/zero\n");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The list itself is tried first, then an image behind a good one, then an image that goes
    // through a filter.
    const Case cases[] = {
        {{"pipe", "out.flc"}, "Error opening list-file 'pipe'\n'pipe' is no regular file\n"},
        {{"/dev/zero", "out.flc"}, "Error opening list-file '/dev/zero'\n'/dev/zero' is no regular file\n"},
        {{"pipe-image", "out.flc"}, "Can't open file 'pipe'\n'pipe' is no regular file\n"},
        {{"zero-image", "out.flc"}, "Can't open file '/dev/zero'\n'/dev/zero' is no regular file\n"},
        {{"-fcat", "pipe-image", "out.flc"}, "Can't open file via pipe 'cat < pipe'\n'pipe' is no regular file\n"},
    };
    for (const Case& c : cases) {
        // Does not go through toravin(), because the program has to run under timeout.
        std::vector<std::string> argv = {"timeout", "30", kToravin, "-g64x48"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const ProgramRun run = run_in(folder_.path(), argv);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(folder_.File("out.flc"))) << c.message;
    }
}

TEST_F(Converter, ImagesWithShortPixelDataAreUsedAndTheRunGoesOn)
{
    write_frames(2, 64, 48);
    // Raw data for 20 of 48 rows, and a grey ASCII image with values for 100 pixels.
    const std::string head = image(1).substr(0, 64 * 20 * 3);
    // 20 rows are 64 * 20 * 3 = 3840 bytes of the 9216 that 48 rows need, the numbers in the
    // message below.
    write_bytes(folder_.File("short.ppm"), "P6 64 48 255\n" + head);
    std::string ascii = "P2 64 48 255\n";
    for (int i = 0; i < 100; ++i)
        ascii += i % 2 ? "200 " : "100 ";
    write_bytes(folder_.File("short.pgm"), ascii);
    // Replaces the list from write_frames(). The good f1.ppm at the end shows that the run went
    // on.
    write_bytes(folder_.File("list"), "f0.ppm\nshort.ppm\nshort.pgm\nf1.ppm\n");

    ProgramRun run = toravin({"-g64x48", "list", "out.flc"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Ready\n"), std::string::npos);
    // Each image is read once, for the colour table: its frame is made from the runs kept then.
    const std::string raw_message = "DATA INCOMPLETE: Can't read all pixels\nExpected 9216 bytes and got only 3840\n";
    const std::string ascii_message = "Unexpected end of file in line 2\nNeed 3072 gray values but got only 100\n";
    EXPECT_EQ(run.err, raw_message + ascii_message);

    ProgramRun probe = run_in(folder_.path(), {"ffprobe", "-v", "error", "-count_frames", "-show_entries",
                                               "stream=nb_read_frames", "-of", "csv=p=0", "out.flc"});
    EXPECT_EQ(probe.out, "5\n"); // four images and the ring frame
    const std::vector<std::string> frames = decode(folder_.path(), "out.flc", 64, 48);
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_TRUE(frames[0] == image(0));
    EXPECT_TRUE(frames[1] == head + std::string(64 * 28 * 3, '\0')) << "the missing rows are black";
    std::string grey(64 * 48 * 3, '\0');
    // Sets the three bytes of pixel i to one grey; pixels from 100 on stay black.
    for (int i = 0; i < 100; ++i)
        grey.replace(3 * i, 3, 3, static_cast<char>(i % 2 ? 200 : 100));
    EXPECT_TRUE(frames[2] == grey);
    EXPECT_TRUE(frames[3] == image(1));
}

TEST_F(Converter, OverwriteQuestion)
{
    write_frames(1, 64, 48);
    struct Case {
        std::string answers;
        int status;
        bool replaced;
    };
    const Case cases[] = {
        {"", 1, false},         // end of input means no
        {"yes\nn\n", 1, false}, // a longer answer asks again
        {"N\n", 1, false},
        {"Y\n", 0, true},
    };
    for (const Case& c : cases) {
        write_bytes(folder_.File("out.flc"), "old");
        ProgramRun run = toravin({"-g64x48", "list", "out.flc"}, c.answers);
        EXPECT_EQ(run.status, c.status) << c.answers;
        // A refused run must leave the old file as it was, although failed runs remove their
        // incomplete output.
        EXPECT_EQ(read_bytes(folder_.File("out.flc")) != "old", c.replaced) << c.answers;
        EXPECT_NE(run.err.find("out.flc already exists\n overwrite out.flc (y/n) "), std::string::npos);
    }
}

TEST_F(Converter, ListLinesMayEndInCarriageReturns)
{
    write_frames(2, 64, 48);
    // A carriage return kept in the name would make it "f0.ppm\r", which does not exist.
    write_bytes(folder_.File("dos"), "f0.ppm\r\nf1.ppm\r\n");
    ProgramRun run = toravin({"-g64x48", "dos", "out.flc"});
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST_F(Converter, ColourTableFileAndTableFromOneImage)
{
    write_frames(2, 64, 48);
    // Only a table is written, so no output name follows the list. 9 colours are accepted here; 8
    // are refused in the test of the option errors.
    ProgramRun run = toravin({"-Qc9", "-wtable.ppm", "list"});
    ASSERT_EQ(run.status, 0) << run.err;
    ProgramRun check = run_in(folder_.path(), {"pnmfile", "table.ppm"});
    EXPECT_NE(check.out.find("PPM plain"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find(" by 1 "), std::string::npos) << check.out;

    // -m with -w needs no list; the table of the table has the same colours.
    run = toravin({"-mtable.ppm", "-wagain.ppm", "ignored-list", "ignored.flc"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Neither file exists; the names are reported and must not stop the run.
    EXPECT_NE(run.err.find("No list-file required: file name 'ignored-list' ignored\n"), std::string::npos);
    EXPECT_NE(run.err.find("Only write color table: file name 'ignored.flc' ignored\n"), std::string::npos);
    EXPECT_EQ(read_bytes(folder_.File("again.ppm")).substr(0, 5), read_bytes(folder_.File("table.ppm")).substr(0, 5));
    run = toravin({"-mtable.ppm", "-g64x48", "list", "out.flc"});
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST_F(Converter, OptionErrorsExplainThemselves)
{
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The files l and o do not exist, so an option error has to come before the list is opened;
    // only the last case gets that far. A width of 1281 is reported as 1282, because odd widths
    // are rounded up before the limit is checked.
    const Case cases[] = {
        {{"-Qc8", "l", "o"}, "Invalid number of colors specified: 8\n"},
        {{"-Qc", "257", "l", "o"}, "Invalid number of colors specified: 257\n"},
        {{"-Qd1", "l", "o"}, "Invalid color depth specified: 1\n"},
        {{"-Qd9", "l", "o"}, "Invalid color depth specified: 9\n"},
        {{"-Qn15", "l", "o"}, "Invalid node limit specified: 15\n"},
        {{"-Qn2049", "l", "o"}, "Invalid node limit specified: 2049\n"},
        {{"-g1281x100", "l", "o"}, "Invalid width: 1282\n"},
        {{"-g640", "l", "o"}, "Invalid geometry: '640'\n"},
        {{"-g640x1025", "l", "o"}, "Invalid height: 1025\n"},
        {{"-N", "-D", "l", "o"}, "Invalid combination of '-D' and '-N'\n"},
        {{"-I", "-mx", "l", "o"}, "Invalid combination of '-I' and '-m <file>'\n"},
        {{"-bx", "l", "o"}, "Invalid number 'x' in argument 1\n"},
        {{"-Qz", "l", "o"}, "Invalid option '-Qz'\n"},
        {{"l", "o", "p"}, "Too many parameters specified\n"},
        {{"l"}, "No FLI-file specified\n"},
        {{"-s"}, "Missing parameter behind option '-s'\n"},
        {{"l", "o"}, "Error opening list-file 'l'\n"},
    };
    for (const Case& c : cases) {
        ProgramRun run = toravin(c.args);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.message << " got: " << run.err;
    }
    // Without arguments the usage text goes to standard output, while the status is still 1.
    ProgramRun bare = toravin({});
    EXPECT_EQ(bare.status, 1);
    EXPECT_NE(bare.out.find("TORAVIN"), std::string::npos);
    EXPECT_NE(bare.out.find("Usage: toravin [options] list-file fli-file\n"), std::string::npos);
}

TEST_F(Converter, OddWidthIsRoundedUpAndBorderClamped)
{
    write_frames(1, 64, 48);
    ProgramRun run = toravin({"-v", "-g641x480", "-b", "300", "list", "out.flc"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(" Resolution: 642x480\n"), std::string::npos) << run.out;
    EXPECT_EQ(u16(read_bytes(folder_.File("out.flc")), 8), 642u);
}

// Samples above a maximum of 255 take two bytes each, high byte first, as netpbm writes them:
// the same picture at a depth of 16, 12 or 10 bits gives the frames of its 8-bit original.
TEST_F(Converter, DeepRawPpmFromNetpbmGivesTheEightBitPicture)
{
    write_frames(2, 64, 48);
    for (const char* maximum : {"65535", "4095", "1023"}) {
        SCOPED_TRACE(maximum);
        std::string names;
        for (int i = 0; i < 2; ++i) {
            const std::string deep = "deep" + std::to_string(i) + ".ppm";
            // A sample of 200 becomes 802 at a maximum of 1023, and 802 * 255 / 1023 is 199.9, so
            // the way back has to round to the nearest value.
            ProgramRun depth = run_in(folder_.path(), {"pnmdepth", maximum, "f" + std::to_string(i) + ".ppm"});
            ASSERT_EQ(depth.status, 0) << depth.err;
            write_bytes(folder_.File(deep), depth.out);
            names += deep + "\n";
        }
        // Makes sure that the input really is raw with the wanted maximum, since an 8-bit file
        // would pass the comparison too.
        ProgramRun info = run_in(folder_.path(), {"pamfile", "deep0.ppm"});
        EXPECT_NE(info.out.find("PPM raw, 64 by 48  maxval " + std::string(maximum)), std::string::npos) << info.out;
        write_bytes(folder_.File("deep-list"), names);
        // A name for each maximum keeps the overwrite question from coming up.
        const std::string animation = std::string("deep") + maximum + ".flc";
        ProgramRun run = toravin({"-g64x48", "deep-list", animation});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> frames = decode(folder_.path(), animation, 64, 48);
        ASSERT_EQ(frames.size(), 3u);
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(frames[i] == image(i)) << "frame " << i + 1;
    }
}
