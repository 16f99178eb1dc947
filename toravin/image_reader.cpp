// Opening an image (directly or through the filter), recognising its magic and dispatching.
#include "toravin/image_reader.h"

#include "toravin/failure.h"
#include "toravin/image_stream.h"
#include "toravin/settings.h"

#include <cstdio>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace toravin {
namespace {

// Opens an image as a stream, from the file or from a filter command, recognises its format by the
// first bytes and hands it to the matching reader. Images in memory pass through the same path
// behind a memory-backed descriptor. A failure after opening also clears the pixels, so a caller
// does not find half an image. The size check that readers share limits both dimensions before
// buffers are allocated from them.
bool is_known_magic(int magic) { return magic == kMagicFbm || (magic >= 1 && magic <= 6); }

std::unique_ptr<ImageStream> open_image_stream(const std::string& name)
{
    const ConverterSettings& options = settings();
    const bool filtering = options.filter_mode != FilterMode::None;
    // With filter_only_unknown the file is examined first, and only an unrecognised magic leads on
    // to the filter. An empty file fails at once without trying it.
    if (!filtering || options.filter_only_unknown) {
        auto file = ImageStream::open_file(name);
        if (!file || !filtering)
            return file;
        int magic = read_magic(*file);
        if (magic == kMagicEmpty)
            return nullptr;
        if (is_known_magic(magic)) {
            // The check consumed the magic, and read_from_stream reads it again, so the stream
            // must go back to its start.
            if (file->rewind())
                return file;
            print_error("Can't open file '%s'\n", name.c_str());
            return nullptr;
        }
    }
    if (options.filter_command.empty()) {
        print_error("No filter specified\n");
        return nullptr;
    }
    const int mode = static_cast<int>(options.filter_mode);
    if (options.verbose >= 1)
        std::printf(" .... %s%s%s\n", options.filter_command.c_str(), mode == 1 ? " < " : " ", name.c_str());
    return ImageStream::open_filter(options.filter_command, mode, name);
}

int read_from_stream(RgbImage& image, std::unique_ptr<ImageStream> stream)
{
    if (!stream)
        return 0;
    int magic = read_magic(*stream);
    int ok = 0;
    if (magic == kMagicUnknown)
        print_error("No ppm/pgm/pbm or fbm format\n");
    else if (magic == kMagicFbm)
        ok = read_fbm(image, *stream);
    else if (magic != kMagicEmpty)
        ok = read_pnm(image, *stream, magic);
    // The stream is closed even after a failed read, and a failing close turns a successful read
    // into a failure.
    if (!stream->close())
        ok = 0;
    if (!ok)
        free_image(image);
    return ok;
}

} // namespace

int read_image(RgbImage& image, const std::string& name) { return read_from_stream(image, open_image_stream(name)); }

int read_image_from_memory(RgbImage& image, const std::uint8_t* data, std::size_t size)
{
    int fd = memfd_create("toravin-image", MFD_CLOEXEC);
    if (fd < 0)
        return 0;
    std::size_t written = 0;
    // write may accept only part of the data, so the loop continues from the bytes already
    // written.
    while (written < size) {
        ssize_t n = ::write(fd, data + written, size - written);
        if (n <= 0) {
            ::close(fd);
            return 0;
        }
        written += static_cast<std::size_t>(n);
    }
    ::lseek(fd, 0, SEEK_SET);
    return read_from_stream(image, ImageStream::adopt(fd, "memory"));
}

int free_image(RgbImage& image)
{
    // The memory is kept for the next image of the same size: a run reads thousands of them.
    image.rgb.clear();
    return 1;
}

int file_exists(const std::string& name)
{
    struct stat info { };
    // lstat does not follow symbolic links, so a link whose target is missing still counts as
    // existing.
    return ::lstat(name.c_str(), &info) == 0 ? 1 : 0;
}

// Consumes the magic: two bytes for the P formats, eight for FBM including its zero byte, which
// leaves the stream at the first header field. A stream that ends inside the magic is unknown, not
// empty.
int read_magic(ImageStream& stream)
{
    int first = stream.get();
    if (first < 0) {
        print_error("Empty data stream\n");
        return kMagicEmpty;
    }
    if (first == 'P') {
        int digit = stream.get();
        return digit >= '1' && digit <= '6' ? digit - '0' : kMagicUnknown;
    }
    if (first == '%') {
        for (char expected : {'b', 'i', 't', 'm', 'a', 'p', '\0'})
            if (stream.get() != static_cast<unsigned char>(expected))
                return kMagicUnknown;
        return kMagicFbm;
    }
    return kMagicUnknown;
}

// Returns a reference, so assigning to the result changes the limit for every later check.
std::int64_t& image_bytes_limit()
{
    static std::int64_t limit = kMaxImageBytes;
    return limit;
}

int set_image_geometry(RgbImage& image, std::int64_t width, std::int64_t height)
{
    // Must come first, because the next test divides by height.
    if (width <= 0 || height <= 0) {
        print_error("Invalid geometry: %lld x %lld\n", static_cast<long long>(width), static_cast<long long>(height));
        return 0;
    }
    // Dividing the limit avoids a product that could overflow. With the default limit and height
    // 20000, 2147483647 / 3 / 20000 is 35791, so that width passes and 35792 is refused.
    if (width > image_bytes_limit() / 3 / height) {
        print_error("Image too large: %lld x %lld\n", static_cast<long long>(width), static_cast<long long>(height));
        return 0;
    }
    // Reached only after both checks, so a refused size leaves the previous geometry unchanged.
    image.width = static_cast<std::int32_t>(width);
    image.height = static_cast<std::int32_t>(height);
    image.count = static_cast<std::int32_t>(width * height);
    return 1;
}

void report_incomplete_pixels(std::uint64_t expected, std::uint64_t got)
{
    print_error("DATA INCOMPLETE: Can't read all pixels\n");
    print_error("Expected %llu bytes and got only %llu\n", static_cast<unsigned long long>(expected),
                static_cast<unsigned long long>(got));
}

void read_pixel_block(ImageStream& stream, std::uint64_t n, PixelBuffer& block)
{
    // The block's size afterwards tells how many bytes arrived.
    stream.read_block(n, block);
    if (block.size() == n)
        return;
    report_incomplete_pixels(n, block.size());
    block.resize(n, 0);
}

} // namespace toravin
