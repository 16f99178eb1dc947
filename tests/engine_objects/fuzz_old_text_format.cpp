// Fuzz target: the old text format reader (header, graph blocks, label markup) over any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "quendal/engine/model/coordinate_system.h"
#include "quendal/engine/model/graph.h"
#include "quendal/engine/files/old_text_format.h"

// Runs the input through the text reader twice over: first as a file, with three lines skipped,
// then the header and, if that is accepted, the graph blocks; afterwards its first 100 bytes go to
// the markup conversion.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (file == nullptr)
        return 0;
    std::string line;
    for (int i = 0; i < 3; ++i)
        ReadTextLine(file, line);
    CoordinateSystem cs;
    if (QUENDAL_READ_TEXT_COORDINATE_SYSTEM(cs, file) == kTextHeaderOk) {
        // Static, so the graphs keep their contents from one input to the next.
        static Graph graphs[MAX_NR_OF_GRAPHS];
        GraphBlock result = GraphBlock::Read;
        for (int count = 0; count < MAX_NR_OF_GRAPHS && (result == GraphBlock::Read || result == GraphBlock::Empty);) {
            result = QUENDAL_READ_GRAPH_BLOCK_TEXT(graphs[count], file);
            // An empty block does not advance, so the next block is read into the same graph.
            if (result == GraphBlock::Read)
                ++count;
        }
    }
    std::fclose(file);

    // No terminator is added; the conversion gets the length instead.
    char text[100];
    const std::size_t n = size < sizeof(text) ? size : sizeof(text);
    for (std::size_t i = 0; i < n; ++i)
        text[i] = static_cast<char>(data[i]);
    QUENDAL_CONVERT_TEXT_MARKUP(text, n);
    return 0;
}
