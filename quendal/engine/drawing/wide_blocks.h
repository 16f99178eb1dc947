// Points reach PLplot as doubles while graphs keep floats. They are widened a block at a time, so
// that drawing a graph makes no second copy of its points.
//
// A line is drawn in blocks of 255 × 16 + 1 points, each sharing its first point with the last
// point of the block before. PLplot's line routine itself works in pieces of 256 points that share
// their end points, so the blocks reach the device as exactly the same pieces as one call over all
// points does, and a dash pattern runs on across them. The blocks are kept small so that their
// columns stay in the same few pages for the whole line: a first touch of a page costs more than
// widening the points on it.
#pragma once

#include <cstdint>
#include <functional>

#include "quendal/engine/model/equidistant_x.h"

inline constexpr int kWideBlockStride = 255 * 16;

// One block: the points first .. first + count − 1 of the drawing, in up to three columns that the
// caller fills before it hands them to PLplot.
struct WideBlock {
    std::int64_t first = 0;
    int count = 0;
    double* x = nullptr;
    double* y = nullptr;
    double* z = nullptr;
};

enum class BlockKind {
    Line,   // consecutive blocks share one point
    Points, // every point in one block only
};

// Runs `each` over the blocks of n points, in order.
void ForEachWideBlock(std::int64_t n, BlockKind kind, const std::function<void(WideBlock&)>& each);

// Copies count floats into doubles.
void WidenInto(const float* values, int count, double* into);

// plline over n points of two float arrays, with gaps at points that are not finite and clipped
// to the data box (draw_data_lines.h). With a rule, x holds its values (x[i] == rule->At(i)).
void DrawWideLine(std::int64_t n, const float* x, const float* y, const EquidistantX* rule = nullptr);
