// Option settings of the converter: set once from the command line, read by every stage.
#pragma once

#include <cstdint>
#include <string>

namespace toravin {

enum class Placement { Centred, FromStart, FromEnd };

enum class FilterMode { None = 0, Stdin = 1, Argument = 2 };

struct ConverterSettings {
    bool individual_tables = false; // -I
    int max_colors = 256;           // -Qc
    int color_depth = 8;            // -Qd
    int node_limit = 512;           // -Qn
    int reduce_levels = 7;          // -Qr
    std::string table_source;       // -m
    std::string table_output;       // -w
    bool double_buffer = false;     // -D
    bool reverse_play = false;      // -N
    bool old_format = false;        // -O
    int border_color = 0;           // -b
    int width = 640;                // -g
    int height = 480;
    Placement placement_x = Placement::Centred; // +ox / -ox
    int offset_x = 0;
    Placement placement_y = Placement::Centred; // +oy / -oy
    int offset_y = 0;
    int speed = 72;                            // -s
    int verbose = 0;                           // -v, -vv
    FilterMode filter_mode = FilterMode::None; // -f, +f, TORAVINFILTER
    std::string filter_command;
    bool filter_only_unknown = false; // -t
    bool double_images = false;       // -W
};

// The one settings instance of the process.
ConverterSettings& settings();

} // namespace toravin
