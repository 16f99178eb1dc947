// The converter run that ends an animation: its argument vector, the output file's place and the
// check of how the conversion ended.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/os2/session.h"

struct PlotControl;

// The output file of the animation: PlotControl.OUTPUT_FILE, inside the default animation
// folder when the name has no folder of its own and that folder is set.
std::string AnimationOutputFile(const PlotControl& control);

// The converter's arguments, each one word: the frame size ("-g<w>x<h>" of the PPM image, or the
// fixed size of JPEG frames with the JPEG filter "-fdjpeg"), the list file and the output file.
std::vector<std::string> ConverterArguments(const PlotControl& control, const std::string& list,
                                            const std::string& output);

// The frame sizes that the converter takes: 10 to 1280 pixels wide (an odd width counted as the
// next even one, which it makes of it) and 10 to 1024 pixels high.
inline constexpr std::int32_t kSmallestAnimationSide = 10;
inline constexpr std::int32_t kWidestAnimation = 1280;
inline constexpr std::int32_t kHighestAnimation = 1024;
bool ConverterTakesFrameSize(std::int32_t width, std::int32_t height);

// True when the converter exited normally with status 0 and left a non-empty output file.
bool ConversionSucceeded(const SessionEnd& end, const std::string& output);
