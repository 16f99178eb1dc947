// The converter run of an animation: arguments, output place and the check of its end.
#include "quendal/engine/output/animation_converter.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "quendal/engine/output/animation_files.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/support/outside_programs.h"

// Prepares a converter run and judges its result. The path from AnimationOutputFile is meant to go
// to ConverterArguments as the output and to ConversionSucceeded as the file to look for. Lengths
// are bounded by the buffer sizes, so a text that fills its buffer needs no terminator.
std::string AnimationOutputFile(const PlotControl& control)
{
    const std::string name(control.OUTPUT_FILE, strnlen(control.OUTPUT_FILE, sizeof control.OUTPUT_FILE));
    const char* folder = control.DEFAULT_PATHS[kPathAnimations];
    if (name.find('/') != std::string::npos || folder[0] == '\0')
        return name;
    return JoinFolder(std::string_view(folder, strnlen(folder, kPathTextSize)), name);
}

std::vector<std::string> ConverterArguments(const PlotControl& control, const std::string& list,
                                            const std::string& output)
{
    std::vector<std::string> arguments;
    // PPM frames use the image size of the control; the other type has two fixed sizes, chosen by
    // PORTRAIT.
    if (control.EXPORT_TYPE == kExportPpm) {
        arguments.push_back("-g" + std::to_string(control.IMAGE_CX) + "x" + std::to_string(control.IMAGE_CY));
    } else {
        arguments.emplace_back(control.PORTRAIT != 0 ? "-g540x405" : "-g590x705");
        arguments.emplace_back("-fdjpeg");
    }
    arguments.push_back(NameArgument(list));
    arguments.push_back(NameArgument(output));
    return arguments;
}

bool ConverterTakesFrameSize(std::int32_t width, std::int32_t height)
{
    // The sum is 64 bits wide because the largest 32-bit width is odd and would overflow. A width
    // of 9 counts as 10 and passes; 1281 counts as 1282 and fails.
    const std::int64_t even = static_cast<std::int64_t>(width) + (width % 2 != 0 ? 1 : 0);
    return even >= kSmallestAnimationSide && even <= kWidestAnimation && height >= kSmallestAnimationSide &&
           height <= kHighestAnimation;
}

bool ConversionSucceeded(const SessionEnd& end, const std::string& output)
{
    // With the error code a missing file gives false instead of an exception. A failed file_size
    // returns a huge value, hence the last test.
    std::error_code error;
    return end.exited && end.exit_code == 0 && std::filesystem::is_regular_file(output, error) &&
           std::filesystem::file_size(output, error) > 0 && !error;
}
