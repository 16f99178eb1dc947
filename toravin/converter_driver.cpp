// ConverterDriver: options, overwrite question, output file, and the order of the passes.
#include "toravin/converter_driver.h"

#include "platform/os2/regular_file.h"
#include "toravin/command_line.h"
#include "toravin/failure.h"
#include "toravin/fli_writer.h"
#include "toravin/frame_loader.h"
#include "toravin/image_reader.h"
#include "toravin/list_file.h"
#include "toravin/octree.h"
#include "toravin/output_file.h"
#include "toravin/settings.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace toravin {
namespace {

// Reads the list from its start, one name per call.
class ListPass {
public:
    // The stream belongs to the caller and its position is shared, so no other read of the same
    // list may come between the calls of a running pass.
    explicit ListPass(std::FILE* list) : list_(list) { std::rewind(list_); }
    // The next name, or false (after "Can't read line %d again") when the line reads as empty.
    bool next(std::string& name)
    {
        std::array<char, kListLineSize> line{};
        ++number_;
        // Callers ask for no more names than the check pass counted, so a length of 0 here means
        // the list no longer reads as it did then. The caller's name stays unchanged in that case.
        if (read_list_line(list_, line.data(), line.size()) == 0) {
            print_error("Can't read line %d again\n", number_);
            return false;
        }
        name = line.data();
        return true;
    }

private:
    std::FILE* list_;
    int number_ = 0;
};

// A message for a step that failed; when the output refused a write, seek or close, why it did.
void report_failure(const char* message)
{
    print_error("%s", message);
    if (output_file().has_failed())
        print_error("Reason: %s\n", output_file().failure_reason());
}

// Check pass: every name must exist; returns the count, or -1.
int check_list(std::FILE* list, std::string& last_name)
{
    std::printf("Checking file list\n");
    std::rewind(list);
    int count = 0;
    for (;;) {
        std::array<char, kListLineSize> line{};
        // The first length of 0 ends the list; names behind that point are neither checked nor
        // counted.
        if (read_list_line(list, line.data(), line.size()) == 0)
            break;
        if (!file_exists(line.data())) {
            print_error("Line %d: file '%s' not found\n", count + 1, line.data());
            return -1;
        }
        // The count is compared after the increment, so exactly kMaxListNames names pass.
        if (++count > kMaxListNames) {
            print_error("Too many image names in list file\n");
            print_error("Maximum is %d\n", kMaxListNames);
            return -1;
        }
        // Replaced by each accepted name, so that image N's name is left at the end; write_frames
        // needs it before it has read the lines in between.
        last_name = line.data();
    }
    if (count == 0) {
        print_error("Can't read image any names from list file\n");
        return -1;
    }
    std::printf(" %d images\n", count);
    return count;
}

// Scans all listed images into one octree and finishes the table only after the last, so that
// every frame shares the same colours. When a name can't be read again, ListPass has printed the
// message and the table stays unfinished.
bool build_common_table(std::FILE* list, int images)
{
    const ConverterSettings& options = settings();
    if (options.verbose >= 2)
        std::printf("Generate color table ...\n"
                    "Octree node limit: %d\n",
                    options.node_limit);
    octree_reset();
    ListPass pass(list);
    std::string name;
    for (int i = 0; i < images; ++i) {
        if (!pass.next(name))
            return false;
        scan_image(name, i + 1);
    }
    finish_color_table();
    return true;
}

// Which images the frames show, and the order in which they are loaded (each exactly once).
class FrameSchedule {
public:
    FrameSchedule(int images, bool reverse) : images_(images), reverse_(reverse) { }

    // Image numbers form a ring from 1 to N; adding N keeps the operand of % from going negative.
    // With five images wrap(0) is 4 % 5 + 1 = 5, and wrap(6) is 10 % 5 + 1 = 1.
    int wrap(int image) const { return (image - 1 + images_) % images_ + 1; }
    // The third image a frame is compared with: two back in forward play, one ahead in reverse
    // play. With five images, frame 2 gets image 5 forward, and frame 5 gets image 1 in reverse.
    int third_of(int frame) const { return reverse_ ? wrap(frame + 1) : wrap(frame - 2); }
    int ring_third() const { return images_ == 1 ? 1 : reverse_ ? wrap(2) : wrap(images_ - 1); }

    // Images loaded before frame 1, and before frame k (2..N - 1) is written.
    std::vector<int> loaded_first() const
    {
        if (images_ == 1)
            return {1};
        // Frame 2 looks at image N in forward play, so N has to be present early. In reverse play
        // the frame loop loads one image ahead, beginning with 3, so image 2 must already be
        // there.
        return reverse_ ? std::vector<int>{1, 2} : std::vector<int>{images_, 1};
    }
    int loaded_before(int frame) const { return reverse_ ? frame + 1 : frame; }

    // The record that holds an image: two fixed ones, three taken in turn by the rest.
    int record_of(int image) const
    {
        // The closing frame needs image 1 again, and image N (forward) or 2 (reverse). These keep
        // records of their own, as a rotating one would be overwritten during the loop.
        const int first_fixed = reverse_ ? 1 : images_;
        const int second_fixed = reverse_ ? 2 : 1;
        if (image == first_fixed)
            return 0;
        if (image == second_fixed)
            return 1;
        // A frame looks at three neighbouring images, so three records are enough. Forward, images
        // 2, 3 and 4 go to records 2, 3 and 4; image 5 takes record 2 again, when frame 5 needs
        // only images 3, 4 and 5.
        return 2 + (image - (reverse_ ? 3 : 2)) % 3;
    }

private:
    int images_;
    bool reverse_;
};

// Writes a blank header, frame 1, frames 2 to N and a closing frame from image N back to 1, then
// returns to the start for the real header. On -1 the message is printed and the output is
// incomplete.
int write_frames(std::FILE* list, int images, const std::string& last_name)
{
    const ConverterSettings& options = settings();
    // Memory use does not grow with the number of images. The vector must keep its size from here
    // on, since pointers to its elements are handed to the writer.
    std::vector<FrameRecord> records(5);
    for (FrameRecord& record : records)
        record.pixels.assign(static_cast<std::size_t>(options.width) * options.height, 0);
    const FrameSchedule schedule(images, options.reverse_play);
    OutputFile& output = output_file();
    FliWriter writer(output);

    // The list is read in order; image N's name is known from the check pass.
    ListPass pass(list);
    int next_line = 1;
    auto load = [&](int image) {
        std::string name;
        // Forward play loads image N first. Reading up to its line would use up the lines of the
        // images before it, and this pass never goes back.
        if (image == images && !options.reverse_play && images > 1) {
            name = last_name;
        } else {
            for (; next_line <= image; ++next_line)
                if (!pass.next(name))
                    return false;
        }
        load_frame(name, image, records[schedule.record_of(image)]);
        return true;
    };
    auto record = [&](int image) { return &records[schedule.record_of(image)]; };

    for (int image : schedule.loaded_first())
        if (!load(image))
            return -1;

    std::printf("Begin writing FLI\n");
    // Zeros hold the header's place, because the file size and the offset of frame 2 are known
    // only later.
    const std::array<std::uint8_t, kFliHeaderSize> zeros{};
    if (!output.write(zeros.data(), zeros.size())) {
        report_failure("error writing file header\n");
        return -1;
    }
    std::printf("Frame one\n");
    const std::int64_t first_size = writer.write_frame(nullptr, nullptr, *record(1));
    // The output is buffered in large pieces: the first frame is pushed out at once, so that a
    // disk without room for it says so here.
    if (first_size < 0 || !output.flush()) {
        report_failure("Error writing first frame\n");
        return -1;
    }
    std::int64_t total = first_size;
    for (int frame = 2; frame <= images; ++frame) {
        std::printf("Frame %d\n", frame);
        // The last frame loads nothing: image N was loaded up front in forward play, and no later
        // than for frame N - 1 in reverse play.
        if (frame < images && !load(schedule.loaded_before(frame)))
            return -1;
        // The order is third image, previous image, new image. With five images frame 3 gets 1, 2,
        // 3 forward and 4, 2, 3 in reverse.
        const std::int64_t size =
            writer.write_frame(record(schedule.third_of(frame)), record(frame - 1), *record(frame));
        if (size < 0) {
            report_failure("Error writing frame\n");
            return -1;
        }
        total += size;
    }
    std::printf("Close loop\n");
    // With five images this gets 4, 5, 1 forward and 2, 5, 1 in reverse.
    const std::int64_t ring = writer.write_frame(record(schedule.ring_third()), record(images), *record(1));
    if (ring < 0) {
        report_failure("Error writing frame\n");
        return -1;
    }
    total += ring;

    // The header field has 32 bits, so 4294967295 bytes still fit. The check must precede the
    // casts below, which would cut off the high bits; the offset of frame 2 is smaller and thus
    // covered too.
    const std::int64_t file_size = static_cast<std::int64_t>(kFliHeaderSize) + total;
    if (file_size > 0xFFFFFFFFLL) {
        print_error("Animation too large for the FLI format: %lld bytes\n", static_cast<long long>(file_size));
        return -1;
    }
    FliHeader header;
    header.file_size = static_cast<std::uint32_t>(file_size);
    header.magic = options.old_format ? kMagicFli : kMagicFlc;
    // The closing frame counts in file_size but not here.
    header.frames = static_cast<std::uint16_t>(images);
    header.width = static_cast<std::uint16_t>(options.width);
    header.height = static_cast<std::uint16_t>(options.height);
    header.speed = static_cast<std::uint32_t>(options.speed);
    header.frame2_offset = static_cast<std::uint32_t>(kFliHeaderSize + first_size);
    const std::vector<std::uint8_t> bytes = encode_fli_header(header);
    // Buffered frame data goes out before the seek, so a refusal at this point is still reported
    // as a frame error.
    if (!output.flush()) {
        report_failure("Error writing frame\n");
        return -1;
    }
    if (!output.seek_to_start()) {
        report_failure("fseek error\n");
        return -1;
    }
    if (!output.write(bytes.data(), bytes.size())) {
        report_failure("Write error\n");
        return -1;
    }
    return images;
}

// " overwrite NAME (y/n) " until a one-character answer; false for "n", "N" or the end of input.
bool confirm_overwrite(const std::string& name)
{
    std::fprintf(stderr, "%s already exists\n", name.c_str());
    for (;;) {
        std::fflush(stdout);
        std::fprintf(stderr, " overwrite %s (y/n) ", name.c_str());
        std::fflush(stderr);
        // Room for one character and the terminating zero.
        std::array<char, 2> answer{};
        std::size_t length = read_list_line(stdin, answer.data(), answer.size());
        if (length == 0 && std::feof(stdin))
            return false;
        if (length == 1 && (answer[0] == 'y' || answer[0] == 'Y'))
            return true;
        if (length == 1 && (answer[0] == 'n' || answer[0] == 'N'))
            return false;
        // Tested after the answers, so a last "y" without a line end still counts, while an
        // unclear last answer can't repeat the question for ever.
        if (std::feof(stdin))
            return false;
    }
}

// A filter chosen on the command line wins; the variable is read only when there is none.
void set_filter_from_environment()
{
    ConverterSettings& options = settings();
    if (options.filter_mode != FilterMode::None)
        return;
    const char* value = std::getenv("TORAVINFILTER");
    if (!value)
        return;
    options.filter_mode = FilterMode::Stdin;
    // One leading sign selects the mode and is dropped: "+cmd" gives Argument with "cmd", "-cmd"
    // and plain "cmd" both give Stdin with "cmd".
    if (value[0] == '-' || value[0] == '+') {
        options.filter_mode = value[0] == '+' ? FilterMode::Argument : FilterMode::Stdin;
        ++value;
    }
    options.filter_command = value;
}

int convert(const Invocation& files)
{
    ConverterSettings& options = settings();
    const bool table_only = !options.table_output.empty();
    // The filter applies to list images only; the -m image is always read directly.
    const FilterMode filter_mode = options.filter_mode;
    options.filter_mode = FilterMode::None;

    // Closes the list on every return and when an exception passes; while it is null, fclose is
    // not called.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> list(nullptr, std::fclose);
    if (!files.list_file.empty()) {
        // The list is read three times from its start: only an ordinary file can be.
        FileRefusal refusal = FileRefusal::None;
        std::int64_t size = 0;
        list.reset(OpenRegularStream(files.list_file, kNoSizeLimit, refusal, size));
        if (!list) {
            print_error("Error opening list-file '%s'\n", files.list_file.c_str());
            if (refusal == FileRefusal::NotAFile)
                print_error("'%s' is no regular file\n", files.list_file.c_str());
            return 1;
        }
    }
    if (options.verbose >= 1)
        std::printf("Output:     '%s'\n", files.output_file.c_str());
    // Asked before the output is opened, so a refusal returns without touching the existing file.
    if (file_exists(files.output_file) && !confirm_overwrite(files.output_file))
        return 1;
    if (!output_file().open(files.output_file)) {
        print_error(table_only ? "Error opening color table file '%s'\n" : "Error opening fli-file '%s'\n",
                    files.output_file.c_str());
        print_error("Reason: %s\n", output_file().failure_reason());
        return 1;
    }
    if (!table_only) {
        options.border_color = options.border_color < 0 ? 0 : options.border_color > 255 ? 255 : options.border_color;
        if (options.verbose >= 1)
            std::printf(" Resolution: %dx%d\n Origin:     %dx%d\n Speed:      %d\n", options.width, options.height,
                        options.offset_x, options.offset_y, options.speed);
    }
    if (!options.table_source.empty()) {
        std::printf("Generate color table from file '%s'\n", options.table_source.c_str());
        octree_reset();
        scan_image(options.table_source);
        finish_color_table();
    }
    // The command line's mode must be back before the environment is consulted, or the variable
    // would override it. Both come after the -m scan, which therefore runs unfiltered.
    options.filter_mode = filter_mode;
    set_filter_from_environment();

    if (make_animation(list.get()) < 0) {
        abnormal_exit(1);
        return 1;
    }
    // "Ready" and status 0 depend on this step too, so an error that shows only now still fails
    // the run.
    if (!output_file().commit()) {
        report_failure("Write error\n");
        abnormal_exit(1);
        return 1;
    }
    std::printf("Ready\n");
    return 0;
}

} // namespace

int make_animation(std::FILE* list)
{
    const ConverterSettings& options = settings();
    int images = 0;
    std::string last_name;
    if (list) {
        images = check_list(list, last_name);
        if (images < 0)
            return -1;
        std::rewind(list);
    }
    // Runs are kept only by this conversion's colour-table pass, and only while doubling does not
    // change the pixels between the passes.
    run_store().reset(options.individual_tables || options.double_images ? 0 : images, kKeptRunsBudget);
    // Three cases: individual tables need no scan, a table from -m was finished by convert, and
    // otherwise the list is scanned here.
    if (options.individual_tables)
        reset_individual_remapping();
    else if (options.table_source.empty() && !build_common_table(list, images))
        return -1;
    // A table-only run ends here without frames; its 1 merely means success, as convert tests only
    // for a negative result.
    if (!options.table_output.empty())
        return write_color_table(output_file()) ? 1 : (report_failure("Write error\n"), -1);
    return write_frames(list, images, last_name);
}

int run_converter(int argc, char** argv)
{
    std::optional<Invocation> files = parse_command_line(argc, argv);
    if (!files)
        return 1;
    // RunAborted comes with its message already printed, so its handler is empty. By the time a
    // handler runs, unwinding has closed the list; all three then share the exit below.
    try {
        return convert(*files);
    } catch (const RunAborted&) {
    } catch (const std::bad_alloc&) {
        print_error("Can't allocate memory\n");
    } catch (const std::length_error&) {
        print_error("Internal error: chunk buffer too small\n");
    }
    abnormal_exit(1);
    return 1;
}

} // namespace toravin
