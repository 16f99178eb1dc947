// The converter run that ends an animation: its argument vector, the output file's place and the
// check of how the conversion ended.
#pragma once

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

// True when the converter exited normally with status 0 and left a non-empty output file.
bool ConversionSucceeded(const SessionEnd& end, const std::string& output);
