// Builds files of the old text parameter format line by line, with values at their columns.
#pragma once

#include <cstdio>
#include <string>

namespace text_fixture {

// Builds the header and graph blocks of the old text parameter format as strings, with each
// setting behind a "[". A test changes members of HeaderValues or BlockValues, which are strings
// so that empty or odd values can be written as well, and joins the results of Header and Block.
// At pads a line with blanks so that what is appended starts at a given column, counted from zero;
// a longer line is left uncut.
inline std::string At(std::string text, std::size_t column)
{
    if (text.size() < column)
        text.resize(column, ' ');
    return text;
}

inline void Write(std::FILE* file, const std::string& text)
{
    // Rewinding sets the stream back to its start and allows the switch from writing to reading on
    // the same handle.
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
}

struct HeaderValues {
    std::string width = "10";
    std::string height = "8";
    std::string background = "15";
    std::string foreground = "0";
    std::string xLabel = "Zeit";
    std::string yLabel = "Spannung";
    std::string title = "Titel";
    // Carries its own brackets, so a test can change the number of entries as well as their
    // values.
    std::string fonts = "[2 [1 [1";
};

// Header lines 1 to 17.
inline std::string Header(const HeaderValues& v)
{
    std::string h;
    h += "  ** QUENDAL Parameterdatei\n";
    h += "Version 1\n";
    h += "\n";
    // The label has 19 characters and gets two blanks, which puts the bracket at column 21.
    h += At("Breite, Hoehe (cm):", 21) + "[" + v.width + " [" + v.height + "\n";
    h += At("Hintergrund [" + v.background, 50) + "[" + v.foreground + "\n";
    h += "Skalierung [0\n";
    h += "X: [0 [10 [5 [0\n";
    h += "Y: [-1 [1 [4 [3\n";
    h += "Gitter [1\n";
    h += "Nullinien [0\n";
    h += "Dateiname [0\n";
    h += "X-Text: [" + v.xLabel + "\n";
    h += "Y-Text: [" + v.yLabel + "\n";
    h += "Titel: [" + v.title + "\n";
    h += "Dezimalen [1 [2\n";
    h += "Groessen [0.7 [0.7\n";
    h += "Fonts " + v.fonts + "\n";
    return h;
}

struct BlockValues {
    bool emptyBlock = false;
    std::string yFile = "y.asc";
    std::string yFactor = "1";
    std::string yOffset = "0";
    std::string xFactor = "1";
    std::string xOffset = "0";
    std::string yType = "3";
    std::string yColumn = "2";
    // Empty by default: the "]" then stands at column 18, where the name would begin.
    std::string xFile = "";
    std::string plotType = "0";
    std::string step = "1";
    std::string symbol = "3";
    std::string lineStyle = "0";
    std::string lineWidth = "1";
};

// One 21-line graph block.
inline std::string Block(const BlockValues& v)
{
    std::string b;
    b += "-------------------- Graph --------------------\n";
    b += "Graph\n";
    b += "\n";
    // An empty block differs in this line only and keeps all 21 lines. Otherwise the name starts
    // at column 18 and the factor's bracket stands at 30: "y.asc]" ends at 24 and gets six blanks.
    // A name of more than 11 characters pushes the bracket to the right.
    if (v.emptyBlock)
        b += "- leer\n";
    else
        b += At(At("Y-Datei:", 18) + v.yFile + "]", 30) + "[" + v.yFactor + " [" + v.yOffset + "\n";
    b += "Y: Kolumne [" + v.yColumn + " Zeile [1 Punkte [0\n";
    b += At(At("X-Datei:", 18) + v.xFile + "]", 30) + "[" + v.xFactor + " [" + v.xOffset + "\n";
    b += "X: [1 [1\n";
    // No name is written for the error file, just its closing bracket at column 22.
    b += At(At("Fehler-Datei:", 22) + "]", 34) + "[1 [0\n";
    b += "F: [1 [1\n";
    b += "\n";
    b += "Plottyp [" + v.plotType + "\n";
    b += At("X-Typ", 46) + "[3\n";
    b += "Y-Typ [" + v.yType + "\n";
    b += "Transformation [4\n";
    b += "X-Bereich [0 [100\n";
    b += "Fehlerbalken [0 [4\n";
    b += At("Farbe [9", 28) + "[0\n";
    b += "Schritt [" + v.step + "\n";
    b += "Symbol [" + v.symbol + "\n";
    b += "Groesse [0.1\n";
    b += "Linie [" + v.lineStyle + " [" + v.lineWidth + "\n";
    return b;
}

} // namespace text_fixture
