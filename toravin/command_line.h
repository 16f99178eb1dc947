// The converter's command line: options into the settings, the two file names, the checks.
#pragma once

#include <optional>
#include <string>

namespace toravin {

struct Invocation {
    std::string list_file;   // empty when not needed
    std::string output_file; // the FLI file, or the colour-table file with -w
};

void print_usage();
void print_help();
void print_help_hint();

// Parses and checks argv into settings(); on an error, after -h and without arguments it has
// printed what is due and returns no value (the exit status is then 1).
std::optional<Invocation> parse_command_line(int argc, char** argv);

// A decimal integer with optional sign and leading blanks; anything behind it is ignored.
// Saturates at the int range. No value when no digit follows.
std::optional<int> parse_number(const char* text, const char** end = nullptr);

} // namespace toravin
