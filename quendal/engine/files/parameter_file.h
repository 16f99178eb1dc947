// The binary parameter file, record by record: the format test, graph blocks, the text/vector
// block and the checks of values read from a file. Whole-plot loading and saving: parameter_file_control.h.
#pragma once

#include <cstdint>
#include <cstdio>

#include "quendal/engine/files/graph_block.h"
#include "quendal/engine/model/add_text.h"
#include "quendal/engine/model/contour.h"
#include "quendal/engine/model/coordinate_system.h"
#include "quendal/engine/model/graph.h"
#include "quendal/engine/model/vector.h"
#include "quendal/engine/model/zlegend.h"
#include "quendal/engine/support/parameter_file_tags.h"

// Results of QUENDAL_OPEN_PARAMETER_FILE. The old text format answers with the results of
// QUENDAL_READ_TEXT_COORDINATE_SYSTEM (0 ok, 1 a header line missing, 5 no valid size).
inline constexpr int kParameterFileCartesian = 0; // also: any valid header (headerOnly)
inline constexpr int kParameterFilePolar = 10;
inline constexpr int kParameterFileContour = 4;
inline constexpr int kParameterFileWrongFormat = 3;
inline constexpr int kParameterFileNotFound = 2;
inline constexpr int kParameterFileReadError = 1;
inline constexpr int kParameterFileNotReloaded = -1;
inline constexpr int kParameterFileNotAFile = 6; // a FIFO, device or folder
inline constexpr int kParameterFileTooLarge = 7; // larger than its format allows

// The largest binary file: tag and coordinate system, 30 graphs, and 30 texts and vectors with
// their tags (a contour file is smaller).
inline constexpr std::int64_t kMostBinaryParameterBytes =
    kFileTagLength + kCoordinateSystemRecordSize + MAX_NR_OF_GRAPHS * kGraphDescriptorSize + kTextTagLength +
    MAX_NR_OF_TEXTS * (kAddTextRecordSize + kVectorTagLength + kVectorRecordSize);
// The largest file of the old text format: the header and 31 graph blocks, with as many empty
// blocks again, of lines of at most 199 characters and a line end.
inline constexpr std::int64_t kMostTextParameterBytes = (17 + 2 * 31 * 21) * 201;

// Opens a parameter file and reads its header into the coordinate system. Only an ordinary file
// of at most the size its format allows is read (6 and 7 otherwise), so that a FIFO, a device or
// a huge file is refused at once. On codes 0, 10 and 4
// (and 0 of the text format) the file is left open at the body in `file` unless headerOnly;
// on every other code it is closed and `file` is null.
int QUENDAL_OPEN_PARAMETER_FILE(CoordinateSystem& cs, std::FILE*& file, const char* path, int& textFormat, int load,
                                int headerOnly);

// One graph block. A binary block is Read whole, or the file ends before it (End) or inside it
// (Broken), and the graph then keeps what it held; the text form can also be Empty.
GraphBlock QUENDAL_READ_GRAPH_BLOCK(Graph& graph, std::FILE* file, int textFormat);

// Results of ReadAnnotationPairs.
enum class AnnotationBlock {
    Complete,  // the pairs up to the end of the block were read
    Truncated, // the file ends inside a text or vector record
};

// Reads the pairs of a text/vector block whose first text (pair 0, with its tag) is already read
// into texts[0]. At most MAX_NR_OF_TEXTS pairs are read, whatever follows; `count` receives the
// number of pairs read.
AnnotationBlock ReadAnnotationPairs(std::FILE* file, AddText* texts, Vector* vectors, int& count);

// The first invalid field of a record read from a file (a colour, font code, symbol, position,
// ratio or count that would index a table or size something), or null when all are valid.
const char* InvalidCoordinateSystemField(const CoordinateSystemRecord& record);
const char* InvalidGraphField(const GraphDescriptor& record);
const char* InvalidZLegendField(const ZLegendRecord& record);
const char* InvalidContourField(const ContourRecord& record);
const char* InvalidAnnotationField(const AddTextRecord& text, const VectorRecord& vector);
