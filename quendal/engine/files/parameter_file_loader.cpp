// The non-template helpers of loading and saving parameter files.
#include "quendal/engine/files/parameter_file_loader.h"

#include <algorithm>
#include <cstring>

#include "quendal/engine/model/add_text.h"

std::string DirectoryWithSeparator(const char* directory)
{
    std::string joined = directory != nullptr ? directory : "";
    // An empty directory stays empty, since a lone separator would turn a relative name into one
    // at the root.
    if (!joined.empty() && joined.back() != '/')
        joined.push_back('/');
    return joined;
}

std::string ParameterFilePath(const char* directory, const char* file)
{
    if (file != nullptr && file[0] == '/')
        return file;
    return DirectoryWithSeparator(directory) + (file != nullptr ? file : "");
}

int WindowHeightForRatio(int width, float axisRatio)
{
    constexpr double kFlatLimit = 0.6;
    constexpr double kLargestHeight = 32767.0;
    double a = axisRatio;
    // A ratio of 0.4 becomes 0.4 + 0.02 + 0.02 = 0.44, so a width of 1000 gives a height of 440
    // instead of 400.
    if (a < kFlatLimit)
        a = a + (kFlatLimit - a) * 0.1 + 0.02;
    const double height = static_cast<double>(width) * a;
    // Written as a negation so that NaN also ends here. The upper bound is applied before the
    // cast, because converting a double beyond the range of int is undefined.
    if (!(height >= 1.0))
        return 1;
    return static_cast<int>(height > kLargestHeight ? kLargestHeight : height);
}

long BytesLeft(std::FILE* file)
{
    const long position = std::ftell(file);
    if (position < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return 0;
    const long end = std::ftell(file);
    // The position is restored so that callers can ask between two reads.
    std::fseek(file, position, SEEK_SET);
    return end > position ? end - position : 0;
}

bool TextTagFollows(std::FILE* file)
{
    const long position = std::ftell(file);
    char tag[kTextTagLength];
    const bool found =
        std::fread(tag, 1, kTextTagLength, file) == kTextTagLength && std::memcmp(tag, kTextTag, kTextTagLength) == 0;
    std::fseek(file, position, SEEK_SET);
    return found;
}
