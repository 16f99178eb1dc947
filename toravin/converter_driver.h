// The conversion run: from the command line to the finished animation.
#pragma once

#include <cstdio>

namespace toravin {

// The whole program; returns the exit status (0 after "Ready").
int run_converter(int argc, char** argv);

// Check, scan and frame passes over the open list (null with -m and -w); returns the number of
// images, or -1 after an error whose message is printed.
int make_animation(std::FILE* list);

} // namespace toravin
