// Builds binary parameter files at explicit offsets, independent of the program's writers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace binary_fixture {

inline void Put16(std::string& b, std::size_t at, std::int16_t v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

inline void Put32(std::string& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline void PutFloat(std::string& b, std::size_t at, float f)
{
    std::uint32_t v;
    std::memcpy(&v, &f, 4);
    Put32(b, at, v);
}

inline void PutText(std::string& b, std::size_t at, const char* text) { std::memcpy(&b[at], text, std::strlen(text)); }

// A valid 520-byte coordinate-system record.
inline std::string CoordinateSystem(float ratio = 0.75F, std::int32_t xMinor = 2)
{
    std::string b(520, '\0');
    PutFloat(b, 0, ratio);
    Put16(b, 4, 15); // BACKGROUND_COLOUR
    Put32(b, 20, static_cast<std::uint32_t>(xMinor));
    Put32(b, 36, 2); // Y_MINOR
    Put16(b, 40, 1); // GRID
    PutText(b, 48, "test.bpr");
    Put16(b, 150, 1); // LEGEND_STYLE
    PutFloat(b, 176, 1.0F);
    PutFloat(b, 180, 1.0F);
    PutFloat(b, 184, 1.0F);
    for (std::size_t at = 188; at <= 200; at += 4)
        Put32(b, at, 2); // fonts
    PutFloat(b, 204, 1.0F);
    PutFloat(b, 208, 1.0F);
    Put32(b, 212, 4);
    Put32(b, 216, 4);
    PutText(b, 220, "X-Achse");
    PutText(b, 320, "Y-Achse");
    PutText(b, 420, "Titel");
    return b;
}

// A valid 1728-byte graph record.
inline std::string Graph(const char* yFile, std::int16_t colour = 9)
{
    std::string b(1728, '\0');
    PutText(b, 255, yFile);
    PutFloat(b, 512, 1.0F); // Y_FACTOR
    Put32(b, 520, 2);       // Y_FIRST_RECORD
    Put32(b, 528, 1);
    PutFloat(b, 1044, 1.0F);
    Put32(b, 1052, 1);
    Put32(b, 1056, 1);
    PutFloat(b, 1572, 1.0F);
    Put32(b, 1580, 1);
    Put32(b, 1584, 1);
    Put32(b, 1588, 512);         // BLOCK_SIZE
    Put16(b, 1694, 3);           // X_TYPE
    Put16(b, 1696, 3);           // Y_TYPE
    Put16(b, 1698, 1);           // TRANSFORM
    Put32(b, 1700, 0x00800000U); // X_START automatic
    PutFloat(b, 1704, 100.0F);
    Put16(b, 1710, 4); // ERROR_COLOUR
    Put16(b, 1712, colour);
    Put16(b, 1716, 1);  // STEP
    Put16(b, 1718, 12); // SYMBOL
    Put16(b, 1724, 1);  // LINE_STYLE
    Put16(b, 1726, 3);  // LINE_WIDTH
    return b;
}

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
    std::string b = "QUENDAL BIN-FILE" + CoordinateSystem();
    for (int i = 0; i < graphs; ++i)
        b += Graph(("g" + std::to_string(i) + ".asc").c_str());
    return b + Annotations(pairs);
}

} // namespace binary_fixture
