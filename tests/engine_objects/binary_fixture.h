// Builds binary parameter files at explicit offsets, independent of the program's writers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/common/record_offsets.h"

namespace binary_fixture {

// Builds parameter files in memory as strings: each record starts as a zero-filled block of its
// full size, and the Put functions overwrite fields at byte offsets, low byte first. They neither
// grow the string nor check the offset, so the block must exist before the first call.
// CartesianFile joins the pieces in file order: tag, coordinate system, graphs, then text and
// vector pairs.
inline void Put16(std::string& b, std::size_t at, std::int16_t v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// Takes an unsigned value so that the shifts work on the plain bit pattern; signed callers cast.
// 512 becomes the bytes 00 02 00 00.
inline void Put32(std::string& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Copies the bit pattern instead of converting the value: 1.0F is 0x3F800000 and is stored as 00
// 00 80 3F.
inline void PutFloat(std::string& b, std::size_t at, float f)
{
    std::uint32_t v;
    std::memcpy(&v, &f, 4);
    Put32(b, at, v);
}

// Writes no terminator; the zero fill supplies it as long as the text is shorter than its field.
inline void PutText(std::string& b, std::size_t at, const char* text) { std::memcpy(&b[at], text, std::strlen(text)); }

// A valid coordinate-system record.
inline std::string CoordinateSystem(float ratio = 0.75F, std::int32_t xMinor = 2)
{
    namespace field = record_offsets::coordinate_system;
    std::string b(record_offsets::kCoordinateSystemBytes, '\0');
    PutFloat(b, field::kAxisRatio, ratio);
    Put16(b, field::kBackgroundColour, 15);
    Put32(b, field::kXMinor, static_cast<std::uint32_t>(xMinor));
    Put32(b, field::kYMinor, 2);
    Put16(b, field::kGrid, 1);
    PutText(b, field::kFileName, "test.bpr");
    Put16(b, field::kLegendStyle, 1);
    PutFloat(b, field::kLegendBoxLength, 1.0F);
    PutFloat(b, field::kLegendLineSpacing, 1.0F);
    PutFloat(b, field::kLegendFontSize, 1.0F);
    // Relies on the font fields lying side by side, four bytes each, with kLegendFont as the last
    // one.
    for (std::size_t at = field::kNumbersFont; at <= field::kLegendFont; at += 4)
        Put32(b, at, 2); // fonts
    PutFloat(b, field::kNumbersFontSize, 1.0F);
    PutFloat(b, field::kLabelFontSize, 1.0F);
    Put32(b, field::kXDecimals, 4);
    Put32(b, field::kYDecimals, 4);
    PutText(b, field::kXLabel, "X-Achse");
    PutText(b, field::kYLabel, "Y-Achse");
    PutText(b, field::kTitle, "Titel");
    return b;
}

// A valid graph record.
inline std::string Graph(const char* yFile, std::int16_t colour = 9)
{
    namespace field = record_offsets::graph;
    std::string b(record_offsets::kGraphBytes, '\0');
    PutText(b, field::kYFile, yFile);
    PutFloat(b, field::kYFactor, 1.0F);
    Put32(b, field::kYFirstRecord, 2);
    Put32(b, field::kYFirstElement, 1);
    PutFloat(b, field::kXFactor, 1.0F);
    Put32(b, field::kXFirstRecord, 1);
    Put32(b, field::kXFirstElement, 1);
    PutFloat(b, field::kErrorFactor, 1.0F);
    Put32(b, field::kErrorFirstRecord, 1);
    Put32(b, field::kErrorFirstElement, 1);
    Put32(b, field::kBlockSize, 512);
    Put16(b, field::kXType, 3);
    Put16(b, field::kYType, 3);
    Put16(b, field::kTransform, 1);
    // Goes in as a bit pattern through Put32, so no float conversion is involved.
    Put32(b, field::kXStart, 0x00800000U); // automatic
    PutFloat(b, field::kXEnd, 100.0F);
    Put16(b, field::kErrorColour, 4);
    Put16(b, field::kColour, colour);
    Put16(b, field::kStep, 1);
    Put16(b, field::kSymbol, 12);
    Put16(b, field::kLineStyle, 1);
    Put16(b, field::kLineWidth, 3);
    return b;
}

// The text starts at 44 of 544 bytes, which leaves room for 499 characters and the terminator.
inline std::string Text(const char* text)
{
    std::string b(544, '\0');
    Put16(b, 2, 15); // BOX_COLOUR
    PutFloat(b, 16, 1.0F);
    PutFloat(b, 20, 1.0F);
    Put32(b, 32, 1); // BOX_FILL
    Put32(b, 36, 2); // FONT
    PutFloat(b, 40, 1.0F);
    PutText(b, 44, text);
    return b;
}

inline std::string Vector(std::int32_t show)
{
    std::string b(28, '\0');
    PutFloat(b, 4, 0.1F);
    PutFloat(b, 8, 0.5F);
    Put16(b, 20, 3);
    Put16(b, 22, 1);
    Put32(b, 24, static_cast<std::uint32_t>(show));
    return b;
}

// A text/vector block of `pairs` pairs.
inline std::string Annotations(int pairs)
{
    std::string b;
    for (int i = 0; i < pairs; ++i) {
        // Only the first text carries a tag, whereas every vector has one. The first pair
        // therefore takes 12 + 544 + 14 + 28 = 598 bytes and each later pair 586; zero pairs give
        // an empty string.
        if (i == 0)
            b += "QUENDAL TEXT";
        b += Text(("Text " + std::to_string(i)).c_str());
        b += "QUENDAL VECTOR" + Vector(1);
    }
    return b;
}

// A two-dimensional file with graphs named g0.asc, g1.asc, ... and annotation pairs.
inline std::string CartesianFile(int graphs, int pairs)
{
    // The tag fills 16 bytes. The numbers of graphs and pairs are not written anywhere; they show
    // only in the records that follow.
    std::string b = "QUENDAL BIN-FILE" + CoordinateSystem();
    for (int i = 0; i < graphs; ++i)
        b += Graph(("g" + std::to_string(i) + ".asc").c_str());
    return b + Annotations(pairs);
}

} // namespace binary_fixture
