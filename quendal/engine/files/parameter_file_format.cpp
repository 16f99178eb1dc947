// The format test of parameter files and the reading of graph blocks and text/vector blocks.
#include <algorithm>
#include <cstring>
#include <string>

#include "quendal/engine/files/old_text_format.h"
#include "quendal/engine/files/parameter_file.h"
#include "quendal/engine/files/parameter_file_loader.h"
#include "quendal/engine/support/parameter_file_tags.h"
#include "quendal/engine/support/regular_file.h"

namespace {

// The first line of a file in the old text format begins with these four characters.
constexpr char kTextFormatMark[] = "  **";

// The handle comes in by reference and is nulled, so a caller that closes the same variable again,
// as the loader's FileCloser does, finds nothing left to close.
void CloseFile(std::FILE*& file)
{
    if (file != nullptr)
        std::fclose(file);
    file = nullptr;
}

int BinaryKindOfTag(const char* tag)
{
    if (std::memcmp(tag, kCartesianFileTag, kFileTagLength) == 0)
        return kParameterFileCartesian;
    if (std::memcmp(tag, kPolarFileTag, kFileTagLength) == 0)
        return kParameterFilePolar;
    if (std::memcmp(tag, kContourFileTag, kFileTagLength) == 0)
        return kParameterFileContour;
    return kParameterFileWrongFormat;
}

// The caller has already consumed the marked first line. On success the file stays open,
// positioned for the graph blocks; on each failure it is closed here.
int OpenTextFormat(CoordinateSystem& cs, std::FILE*& file, int load, int headerOnly)
{
    // The mark alone answers a header-only call, so cs stays untouched.
    if (headerOnly) {
        CloseFile(file);
        return kParameterFileCartesian;
    }
    std::string line;
    // Two more lines are passed over, so the coordinate system is read from the fourth line on.
    if (!ReadTextLine(file, line) || !ReadTextLine(file, line)) {
        CloseFile(file);
        return kParameterFileReadError;
    }
    if (load == 1) {
        cs.ResetLegend(1);
        cs.PLACE_LEGEND = 0;
    }
    const int result = QUENDAL_READ_TEXT_COORDINATE_SYSTEM(cs, file);
    if (result != kTextHeaderOk)
        CloseFile(file);
    return result;
}

} // namespace

int QUENDAL_OPEN_PARAMETER_FILE(CoordinateSystem& cs, std::FILE*& file, const char* path, int& textFormat, int load,
                                int headerOnly)
{
    textFormat = 0;
    FileRefusal refusal = FileRefusal::None;
    std::int64_t size = 0;
    // The format is not known before the first line is read, so the larger of the two limits
    // applies here and the binary limit is checked again below.
    file = OpenRegularStream(path, std::max(kMostBinaryParameterBytes, kMostTextParameterBytes), refusal, size);
    if (file == nullptr)
        return refusal == FileRefusal::NotAFile   ? kParameterFileNotAFile
               : refusal == FileRefusal::TooLarge ? kParameterFileTooLarge
                                                  : kParameterFileNotFound;
    std::string firstLine;
    if (!ReadTextLine(file, firstLine)) {
        CloseFile(file);
        return kParameterFileReadError;
    }
    if (firstLine.compare(0, 4, kTextFormatMark) == 0) {
        textFormat = 1;
        return OpenTextFormat(cs, file, load, headerOnly);
    }

    textFormat = 0;
    if (size > kMostBinaryParameterBytes) {
        CloseFile(file);
        return kParameterFileTooLarge;
    }
    // Only binary files stop here. A text file has already gone to OpenTextFormat and is read
    // again whatever load says.
    if (load != 1) {
        CloseFile(file);
        return kParameterFileNotReloaded;
    }
    cs.PLACE_LEGEND = 0;
    // The search for the text mark moved the position, but the tag stands at the very start of the
    // file.
    std::rewind(file);
    char tag[kFileTagLength];
    if (std::fread(tag, 1, kFileTagLength, file) != kFileTagLength) {
        CloseFile(file);
        return kParameterFileReadError;
    }
    const int kind = BinaryKindOfTag(tag);
    // A header-only call learns only that the tag is known: polar and contour files are answered
    // with kParameterFileCartesian too.
    if (kind == kParameterFileWrongFormat || headerOnly) {
        CloseFile(file);
        return kind == kParameterFileWrongFormat ? kind : kParameterFileCartesian;
    }
    if (!cs.ReadRecord(file)) {
        CloseFile(file);
        return kParameterFileReadError;
    }
    if (cs.record.X_MINOR == 0)
        cs.record.X_MINOR = 1;
    if (cs.record.Y_MINOR == 0)
        cs.record.Y_MINOR = 1;
    return kind;
}

GraphBlock QUENDAL_READ_GRAPH_BLOCK(Graph& graph, std::FILE* file, int textFormat)
{
    if (textFormat)
        return QUENDAL_READ_GRAPH_BLOCK_TEXT(graph, file);
    // The record is read into a scratch copy, so a block cut short leaves the graph's record as it
    // was.
    GraphDescriptor scratch;
    // This must be measured before the read, which moves the position. No bytes left means a
    // regular end; even one leftover byte makes the failed read a broken block.
    const bool atEnd = BytesLeft(file) == 0;
    if (!record_fields::ReadRecord(file, scratch))
        return atEnd ? GraphBlock::End : GraphBlock::Broken;
    graph.record = scratch;
    graph.MarkForReload();
    if (graph.record.STEP == 0) {
        graph.record.STEP = 1;
        graph.record.SYMBOL_HEIGHT = 0.0F;
    }
    if (graph.record.LINE_STYLE == 0)
        graph.record.LINE_STYLE = 1;
    return GraphBlock::Read;
}

// Pair 0's text is read; each further pair is a vector with its tag, then a text without one.
// A file may hold anything after the block's start, so the count is bounded by the 30 slots.
AnnotationBlock ReadAnnotationPairs(std::FILE* file, AddText* texts, Vector* vectors, int& count)
{
    count = 0;
    while (count < MAX_NR_OF_TEXTS) {
        const int vectorResult = vectors[count].Read(file);
        // The pair is counted before its vector is judged, so a vector failing in the first pair
        // is reported as number 1.
        ++count;
        if (vectorResult != 0 && vectorResult != 2)
            return AnnotationBlock::Truncated; // a text without its vector
        // Without this stop the next text would be read into a slot past the end of the array.
        if (count == MAX_NR_OF_TEXTS)
            break;
        // A file that ends after a whole pair is complete.
        if (BytesLeft(file) == 0)
            break;
        const int textResult = texts[count].Read(file, 0);
        if (textResult != 0) {
            texts[count].SetDefaults();
            return AnnotationBlock::Truncated;
        }
    }
    return AnnotationBlock::Complete;
}
