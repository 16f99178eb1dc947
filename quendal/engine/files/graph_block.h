// What reading one graph block of a parameter file found, in the binary and the old text format.
#pragma once

enum class GraphBlock {
    Read,   // a graph
    Empty,  // an empty block of the old text format: no graph; the next block follows
    End,    // the file ends before the block: the graphs are all read
    Broken, // a read error, or the file ends inside the block
};
