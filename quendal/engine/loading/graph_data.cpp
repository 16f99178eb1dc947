// Graph data loading: the full load from the graph's sources.
#include "quendal/engine/loading/graph_data.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/os2/codepage850.h"
#include "quendal/engine/loading/ascii_plan.h"
#include "quendal/engine/support/data_paths.h"
#include "quendal/engine/loading/display_transform.h"
#include "quendal/engine/loading/graph_sources.h"
#include "quendal/engine/loading/graph_values.h"
#include "quendal/engine/loading/shared_data.h"

namespace {

// The zeros behind the points of a graph's arrays, as AllocateArrays leaves them.
constexpr std::int64_t kSpareValues = 2;

// The lines of one kind of binary source, each text whole.
struct SourceTexts {
    const char* not_found;   // full path
    const char* unreadable;  // full path
    const char* too_short;   // file name field, size
    const char* read_error;  // file name field
    const char* bad_address; // file name field, block size, first record, first element
};

constexpr auto kYNotFound = CP850("Das y-Datenfile '%s' konnte nicht gefunden werden.");
constexpr auto kYUnreadable = CP850("Das y-Datenfile '%s' konnte nicht gelesen werden.");
// SizeSuffices prints this text and its x and error counterparts with the same arguments, the name
// and then a long long, so the placeholders of all three must stay alike.
constexpr auto kYTooShort = CP850("Das y-Datenfile %s enthält zu wenig Daten.\nGröße des Files: %lld Bytes.");
constexpr auto kYReadError = CP850("Lesefehler im y-Datenfile '%s'.");
constexpr auto kYBadAddress =
    CP850("Die Adressierung im y-Datenfile %s ist ungültig (Blockgröße %d, erster Block %d, erstes Element %d).");
constexpr auto kXNotFound = CP850("Das x-Datenfile '%s' konnte nicht gefunden werden.");
constexpr auto kXUnreadable = CP850("Das x-Datenfile '%s' konnte nicht gelesen werden.");
constexpr auto kXTooShort = CP850("Das x-Datenfile %s enthält zu wenig Daten.\nGröße des Files: %lld Bytes.");
constexpr auto kXReadError = CP850("Lesefehler im x-Datenfile '%s'.");
constexpr auto kXBadAddress =
    CP850("Die Adressierung im x-Datenfile %s ist ungültig (Blockgröße %d, erster Block %d, erstes Element %d).");
constexpr auto kErrorNotFound = CP850("Das Error-Datenfile '%s' konnte nicht gefunden werden.");
constexpr auto kErrorUnreadable = CP850("Das Error-Datenfile '%s' konnte nicht gelesen werden.");
constexpr auto kErrorTooShort = CP850("Das Error-Datenfile %s enthält zu wenig Daten.\nGröße des Files: %lld Bytes.");
constexpr auto kErrorReadError = CP850("Lesefehler im Error-Datenfile '%s'.");
constexpr auto kErrorBadAddress =
    CP850("Die Adressierung im Error-Datenfile %s ist ungültig (Blockgröße %d, erster Block %d, erstes Element %d).");

// The initialisers follow the member order of SourceTexts; two texts swapped would still compile,
// but would be printed with the wrong arguments.
const SourceTexts kYTexts{kYNotFound.c_str(), kYUnreadable.c_str(), kYTooShort.c_str(), kYReadError.c_str(),
                          kYBadAddress.c_str()};
const SourceTexts kXTexts{kXNotFound.c_str(), kXUnreadable.c_str(), kXTooShort.c_str(), kXReadError.c_str(),
                          kXBadAddress.c_str()};
const SourceTexts kErrorTexts{kErrorNotFound.c_str(), kErrorUnreadable.c_str(), kErrorTooShort.c_str(),
                              kErrorReadError.c_str(), kErrorBadAddress.c_str()};

// The line for a file that did not open: no ordinary file, missing, or there and not readable.
const char* NotOpened(const SourceTexts& texts, const DataFile& file, const std::string& path)
{
    // This comes before the path test, because something that exists but is no ordinary file would
    // otherwise be reported as unreadable.
    if (file.Refusal() == FileRefusal::NotAFile)
        return kDataFileNotAFile.c_str();
    return PathExists(path) ? texts.unreadable : texts.not_found;
}

constexpr auto kBytesExpected = CP850("%lld Bytes sollten geladen werden.");
constexpr auto kErrorBarsOff = CP850("Die Fehlerbalken von Graph Nr. %d werden nicht dargestellt.");
constexpr auto kCountFailed = CP850("Fehler beim automatischen Ermitteln der Punktanzahl von Graph Nr. %d.");
constexpr auto kNoMemory = CP850("Für die Daten von Graph Nr. %d ist nicht genug Speicher vorhanden.");
constexpr auto kYTooLarge = CP850("Das y-Datenfile %s enthält mehr Daten, als ein Graph fassen kann.");
constexpr auto kUnknownYType = CP850("Der y-Datentyp %d wird nicht unterstützt!");
constexpr auto kChunkLoaded = CP850("Anzahl geladener Daten [Byte]: %lld");

// The log counts graphs from 1: NUMBER 0 is shown as graph 1.
int GraphNumber(const Graph& graph) { return graph.NUMBER + 1; }

// Carries one full load of one graph. The readers pass results to each other through the graph's
// record, where they set the point count, the block size and the error bar switch, and through the
// flags below. The flags are not reset, so a new load needs a new Loader.
class Loader {
public:
    Loader(Graph& graph, LoadLog& log, SharedColumnStarts* starts)
        : graph_(graph), d_(graph.record), log_(log), starts_(starts)
    {
    }
    int FullLoad();
    const std::optional<LoadedYRange>& YRange() const { return y_range_; }

private:
    bool Allocate();
    void ErrorBarsOff();
    int ReadShared(std::int32_t column, std::int32_t first_element, std::vector<float>& into, bool count_here,
                   std::optional<LoadedYRange>* range = nullptr);
    int LoadSharedY();
    int LoadAscii(bool y_pass);
    int LoadBinaryY();
    void LoadBinaryErrors();
    int LoadX();
    bool AddressUsable(const SeriesAddress& address, int element_size, const char* name, const SourceTexts& texts);
    bool SizeSuffices(const DataFile& file, const SeriesAddress& address, int element_size, const char* name,
                      const SourceTexts& texts);

    Graph& graph_;
    // Refers to the graph's own record, so a count or a switched-off error bar set here stays in
    // the graph after the load.
    GraphDescriptor& d_;
    LoadLog& log_;
    // Serves the y, error and x columns of one load and is released at the end of FullLoad, after
    // the values have been copied into the arrays.
    SharedDataMapping shared_;
    SharedColumnStarts* starts_;
    // Set once the arrays exist. ReadShared allocates on its first column and skips it for the
    // next ones, which would otherwise size the arrays again after y was copied.
    bool allocated_ = false;
    // Tells LoadBinaryY that the error file makes the whole graph fail, as opposed to
    // ErrorBarsOff, after which the load goes on.
    bool error_file_failed_ = false;
    // Filled by LoadSharedY alone; loads from files leave it empty.
    std::optional<LoadedYRange> y_range_;
};

// The point count in the record has to be settled before this call. The one exception is LoadAscii
// with a count of 0, where FitArrays sizes the arrays later.
bool Loader::Allocate()
{
    if (graph_.AllocateArrays()) {
        allocated_ = true;
        return true;
    }
    log_.Printf(kErrorLine, kNoMemory.c_str(), GraphNumber(graph_));
    return false;
}

// Clearing the switch in the record lets the load continue without error bars, and later steps
// that test ERROR_BARS leave them out.
void Loader::ErrorBarsOff()
{
    log_.Printf(kNoticeLine, kErrorBarsOff.c_str(), GraphNumber(graph_));
    d_.ERROR_BARS = 0;
}

// The points of a column at the interval into the array, with the range of what was copied.
LoadedYRange CopyColumn(const float* first, std::int64_t count, std::int64_t interval, std::vector<float>& into)
{
    // Rounds up, since the first point counts: 10 values at interval 3 give (10 + 2) / 3 = 4
    // points, taken from positions 0, 3, 6 and 9. The array size is the upper bound, so the copy
    // cannot run past its end.
    const std::int64_t length = std::min<std::int64_t>((count + interval - 1) / interval, into.size());
    return {CopyWithFiniteRange(first, interval, length, into.data()), length};
}

// One column of the shared block into an array; with count_here the read may find the count.
int Loader::ReadShared(std::int32_t column, std::int32_t first_element, std::vector<float>& into, bool count_here,
                       std::optional<LoadedYRange>* range)
{
    // A count of 0 reaches the read just for the y column, which may determine it. For error and x
    // columns 0 is replaced by 1, so that they do not start a count of their own.
    std::int32_t count = count_here ? d_.POINT_COUNT : (d_.POINT_COUNT == 0 ? 1 : d_.POINT_COUNT);
    const float* values = nullptr;
    if (shared_.ReadColumn(column, first_element, count, values, log_, starts_) != 0)
        return 1;
    // The count must be in the record before Allocate and CopyColumn below, which both work from
    // it.
    if (count_here)
        d_.POINT_COUNT = count;
    if (!allocated_ && !Allocate())
        return 1;
    // First elements count from 1, so element 1 is the start of the column and element 11 lies 10
    // values further on.
    const LoadedYRange copied = CopyColumn(values + (first_element - 1), PointCount(d_), PointInterval(d_), into);
    if (range)
        *range = copied;
    return 0;
}

int Loader::LoadSharedY()
{
    // The y column comes first because it fixes the point count with which the error column is
    // then read.
    if (ReadShared(d_.Y_FIRST_RECORD, d_.Y_FIRST_ELEMENT, graph_.Y_VALUES, true, &y_range_) != 0)
        return 1;
    // A failed error column costs the graph its error bars, not its data.
    if (d_.ERROR_BARS == 1 &&
        ReadShared(d_.ERROR_FIRST_RECORD, d_.ERROR_FIRST_ELEMENT, graph_.ERROR_VALUES[0], false) != 0)
        ErrorBarsOff();
    return 0;
}

int Loader::LoadAscii(bool y_pass)
{
    // A count taken from the table is taken while its values are read: arrays of no points now,
    // fitted to the count by the reading (LoadGraphAsciiData).
    if (y_pass && d_.POINT_COUNT == 0 && !Allocate())
        return 1;
    // The reader may come back with a count instead of values. The arrays are then allocated for
    // that count and the table is read a second time; a second result of that kind ends the loop
    // and fails the load.
    for (int attempt = 0; attempt < 2; ++attempt) {
        switch (LoadGraphAsciiData(graph_, y_pass, log_)) {
        case kAsciiOk: return 0;
        // The y values are kept, so this counts as success without error bars.
        case kAsciiErrorBarsFailed: ErrorBarsOff(); return 0;
        case kAsciiCounted:
            if (d_.POINT_COUNT == 0) {
                log_.Printf(kErrorLine, kCountFailed.c_str(), GraphNumber(graph_));
                return 1;
            }
            if (!Allocate())
                return 1;
            // Continues the for loop, not the switch, and so starts the second reading.
            continue;
        default: return 1;
        }
    }
    return 1;
}

bool Loader::AddressUsable(const SeriesAddress& address, int element_size, const char* name, const SourceTexts& texts)
{
    SeriesAddress check = address;
    // With an automatic count the record still holds 0 here. Raising it to 1 has the check cover
    // at least the first element; the message below prints the block size, record and element as
    // the user set them.
    check.count = std::max<std::int64_t>(check.count, 1);
    if (CheckAddress(check, element_size) == AddressFault::None)
        return true;
    log_.Printf(kErrorLine, texts.bad_address, name, static_cast<int>(address.block_size),
                static_cast<int>(address.first_record), static_cast<int>(address.first_element));
    return false;
}

bool Loader::SizeSuffices(const DataFile& file, const SeriesAddress& address, int element_size, const char* name,
                          const SourceTexts& texts)
{
    const std::int64_t required = RequiredFileSize(address, element_size);
    const std::int64_t size = file.Size();
    if (size >= required)
        return true;
    // Two lines belong together: the notice gives the size the file has, the error line the bytes
    // the address calls for.
    log_.Printf(kNoticeLine, texts.too_short, name, static_cast<long long>(size));
    log_.Printf(kErrorLine, kBytesExpected.c_str(), static_cast<long long>(required));
    return false;
}

int Loader::LoadBinaryY()
{
    const std::string path = DataFilePath(d_.Y_DIRECTORY, d_.Y_FILE);
    CopyToField(graph_.PATHS[0], path);
    CopyToField(graph_.PATHS[3], path);
    const DataFile file(path);
    if (!file.IsOpen()) {
        log_.Printf(kErrorLine, NotOpened(kYTexts, file, path), path.c_str());
        return 1;
    }
    const int s = YElementSize(d_.Y_TYPE);
    // FullLoad has turned negative counts into 0, so a count other than 0 is one the user fixed,
    // and the file must be large enough for it.
    if (d_.POINT_COUNT != 0) {
        if (!AddressUsable(YAddress(d_), s, d_.Y_FILE, kYTexts) ||
            !SizeSuffices(file, YAddress(d_), s, d_.Y_FILE, kYTexts))
            return 1;
    } else {
        // Automatic count: every element from the first one to the end of the file, and the
        // largest power-of-two multiple of the element size up to 2048 that divides the data.
        if (!AddressUsable(YAddress(d_), s, d_.Y_FILE, kYTexts))
            return 1;
        // The division drops an incomplete element at the end: 10 bytes of 4-byte values count as
        // 2 elements.
        const std::int64_t elements = file.Size() / s;
        d_.BLOCK_SIZE = AutomaticBlockSize(elements, s);
        // The first element counts from 1: of 1000 elements with first element 11, 990 are left.
        const std::int64_t available = elements - (d_.Y_FIRST_ELEMENT - 1);
        if (available <= 0) {
            // No point is left to load. The size check for a single point is made for its log
            // lines, which name the file and the bytes needed; its result does not matter, as the
            // load fails anyway.
            SeriesAddress one = YAddress(d_);
            one.count = 1;
            SizeSuffices(file, one, s, d_.Y_FILE, kYTexts);
            return 1;
        }
        // The record holds the count in 32 bits, so the limit is tested before the cast below.
        if (available > INT32_MAX) {
            log_.Printf(kErrorLine, kYTooLarge.c_str(), d_.Y_FILE);
            return 1;
        }
        // The minus sign marks a count that was found automatically: 990 points are stored as
        // -990. PointCount takes the absolute value, and the next full load sees the sign and
        // counts again.
        d_.POINT_COUNT = static_cast<std::int32_t>(-available);
        if (!Allocate())
            return 1;
    }
    // Handed on by QUENDAL_LOAD_BINARY_Y_DATA for real element types; complex series are read
    // without progress lines.
    const ChunkReporter report = [this](std::int64_t loaded) {
        log_.Printf(kProgressLine, kChunkLoaded.c_str(), static_cast<long long>(loaded));
    };
    const int result = QUENDAL_LOAD_BINARY_Y_DATA(file, d_, graph_.X_VALUES, graph_.Y_VALUES, report);
    if (result == kReadFailed) {
        log_.Printf(kErrorLine, kYTexts.read_error, d_.Y_FILE);
        return 1;
    }
    if (result != kReadOk) {
        log_.Write(kErrorLine, "Unbekannter Fehler in QUENDAL_LOAD_BINARY_Y_DATA.");
        return 1;
    }
    if (d_.ERROR_BARS == 1)
        LoadBinaryErrors();
    // LoadBinaryErrors returns nothing, so the flag is the way its fatal case gets here.
    return error_file_failed_ ? 1 : 0;
}

void Loader::LoadBinaryErrors()
{
    const std::string path = DataFilePath(d_.ERROR_DIRECTORY, d_.ERROR_FILE);
    CopyToField(graph_.PATHS[2], path);
    const DataFile file(path);
    if (!file.IsOpen()) {
        log_.Printf(kErrorLine, NotOpened(kErrorTexts, file, path), path.c_str());
        ErrorBarsOff();
        return;
    }
    // ErrorKind must have a value to be dereferenced. It covers the same six types as BinaryYKind,
    // and without one of those the y reading would have failed before this point.
    const int s = ElementSize(*ErrorKind(d_.Y_TYPE));
    // A short error file fails the whole graph; an unreadable one only its error bars.
    if (!AddressUsable(ErrorAddress(d_), s, d_.ERROR_FILE, kErrorTexts) ||
        !SizeSuffices(file, ErrorAddress(d_), s, d_.ERROR_FILE, kErrorTexts)) {
        error_file_failed_ = true;
        return;
    }
    if (ReadErrorSeries(file, d_, graph_.ERROR_VALUES[0]) != kReadOk) {
        log_.Printf(kErrorLine, kErrorTexts.read_error, d_.ERROR_FILE);
        ErrorBarsOff();
    }
}

int Loader::LoadX()
{
    // The shared x column is read with the count that y has fixed and cannot change it.
    if (d_.X_TYPE == kTypeXSharedMemory)
        return ReadShared(d_.X_FIRST_RECORD, d_.X_FIRST_ELEMENT, graph_.X_VALUES, false);
    const std::string path = DataFilePath(d_.X_DIRECTORY, d_.X_FILE);
    CopyToField(graph_.PATHS[1], path);
    const DataFile file(path);
    if (!file.IsOpen()) {
        log_.Printf(kErrorLine, NotOpened(kXTexts, file, path), path.c_str());
        return 1;
    }
    const std::optional<ElementKind> kind = XKind(d_.X_TYPE);
    // An x type without an element kind skips the address and size checks; the reader below then
    // returns kReadFailed, and the load ends with the read error line.
    if (kind) {
        const int s = ElementSize(*kind);
        if (!AddressUsable(XAddress(d_), s, d_.X_FILE, kXTexts) ||
            !SizeSuffices(file, XAddress(d_), s, d_.X_FILE, kXTexts))
            return 1;
    }
    if (QUENDAL_LOAD_BINARY_X_DATA(file, d_, graph_.X_VALUES) != kReadOk) {
        log_.Printf(kErrorLine, kXTexts.read_error, d_.X_FILE);
        return 1;
    }
    return 0;
}

// Runs the sources in a fixed order: y first, because it may determine the point count and
// allocate the arrays, then x, which relies on both. HAS_DATA is -1 while this runs and stays so
// on each early return; it becomes 1 at the end.
int Loader::FullLoad()
{
    graph_.HAS_DATA = -1;
    if (d_.PLOT_TYPE != 0)
        graph_.EQUIDISTANT_X.reset(); // the sources write the x values
    if (d_.Y_TYPE < 0 || d_.Y_TYPE > kTypeSharedMemory) {
        log_.Printf(kErrorLine, kUnknownYType.c_str(), d_.Y_TYPE);
        return 1;
    }
    if (d_.POINT_COUNT > 0) {
        if (!Allocate())
            return 1;
    } else {
        // A negative count comes from an earlier automatic count. Setting it to 0 makes the source
        // count again, so -990 does not survive a file that has grown.
        d_.POINT_COUNT = 0;
    }
    const bool y_ascii = IsAsciiYType(d_.Y_TYPE);
    // With ASCII y as well, both columns are read in the one call for y, which is why the later
    // ASCII x step excludes that case.
    const bool x_ascii = d_.PLOT_TYPE == 2 && d_.X_TYPE == kTypeAsciiReal;
    if (d_.Y_TYPE == kTypeSharedMemory && LoadSharedY() != 0)
        return 1;
    if (y_ascii && LoadAscii(true) != 0)
        return 1;
    if (IsBinaryYType(d_.Y_TYPE) && LoadBinaryY() != 0)
        return 1;
    // An ASCII x table of binary or shared y is read once the y source has fixed the count.
    if (x_ascii && !y_ascii && LoadAscii(false) != 0)
        return 1;
    if (d_.PLOT_TYPE == 2 && !x_ascii && LoadX() != 0)
        return 1;
    // Catches a load in which no step has allocated the arrays.
    if (!allocated_)
        return 1;
    // The range was taken from the raw copy and no longer holds once the values have been changed.
    if (ApplyLoadedValues(graph_))
        y_range_.reset();
    graph_.HAS_DATA = 1;
    graph_.SHOWN_STEP = static_cast<std::int32_t>(PointInterval(d_));
    shared_.Release();
    return 0;
}

// After a reading that gathered its values while it counted them: the arrays hold `length`
// values, the gathered ones kept and the others zero, and the spare zeros, as AllocateArrays
// leaves them for a known count. False, with the line of a failed allocation, when a column
// could not be gathered whole (`complete` false), the count is too large or the arrays cannot grow.
bool FitArrays(Graph& graph, std::int64_t length, bool complete, LoadLog& log)
{
    // An incomplete column, a count that is too large and a failed allocation share one outcome,
    // the out-of-memory line and false.
    bool ok = complete && PointCount(graph.record) <= kMaxPointCount;
    graph.EQUIDISTANT_X.reset();
    std::vector<std::vector<float>*> arrays = {&graph.Y_VALUES, &graph.X_VALUES};
    if (graph.record.ERROR_BARS != 0)
        arrays.insert(arrays.end(), {&graph.ERROR_VALUES[0], &graph.ERROR_VALUES[1]});
    try {
        for (std::size_t i = 0; i < arrays.size() && ok; ++i) {
            // Shrinking comes before growing so that surplus gathered values turn into zeros. With
            // 12 gathered values and a length of 10, the array is cut to 10 and then extended to
            // 12 with two zeros; growing alone would leave values 11 and 12 in the spare places.
            arrays[i]->resize(static_cast<std::size_t>(std::min<std::int64_t>(length, arrays[i]->size())));
            arrays[i]->resize(static_cast<std::size_t>(length + kSpareValues), 0.0F);
        }
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    if (!ok)
        log.Printf(kErrorLine, kNoMemory.c_str(), GraphNumber(graph));
    return ok;
}

} // namespace

int LoadGraphAsciiData(Graph& graph, bool yPass, LoadLog& log)
{
    GraphDescriptor& d = graph.record;
    const std::string y_path = DataFilePath(d.Y_DIRECTORY, d.Y_FILE);
    const std::string x_path = DataFilePath(d.X_DIRECTORY, d.X_FILE);
    const std::string error_path = DataFilePath(d.ERROR_DIRECTORY, d.ERROR_FILE);
    CopyToField(graph.PATHS[0], y_path);
    CopyToField(graph.PATHS[1], x_path);
    CopyToField(graph.PATHS[2], error_path);
    CopyToField(graph.PATHS[3], y_path);
    // Stops at the largest column number, where adding 1 would overflow.
    auto next_column = [](std::int32_t column) { return column < INT32_MAX ? column + 1 : column; };
    // The imaginary part of complex ASCII y is the column after the real part.
    const bool imaginary_only = d.Y_TYPE == kTypeAsciiComplex && d.TRANSFORM == kTransformImaginary;
    AsciiRequest request;
    // For the imaginary part alone, the y slot reads the second column directly: with real parts
    // in column 3 it reads column 4.
    request.slots[kSlotY] = {y_path, graph.Y_VALUES, imaginary_only ? next_column(d.Y_FIRST_RECORD) : d.Y_FIRST_RECORD,
                             d.Y_FIRST_ELEMENT};
    request.slots[kSlotX] = {x_path, graph.X_VALUES, d.X_FIRST_RECORD, d.X_FIRST_ELEMENT};
    request.slots[kSlotError] = {error_path, graph.ERROR_VALUES[0], d.ERROR_FIRST_RECORD, d.ERROR_FIRST_ELEMENT};
    request.slots[kSlotImaginary] = {y_path, {}, next_column(d.Y_FIRST_RECORD), d.Y_FIRST_ELEMENT};
    request.interval = PointInterval(d);
    request.transform = d.TRANSFORM;
    request.angle = d.Y_FACTOR;
    request.y_ascii = yPass && IsAsciiYType(d.Y_TYPE);
    request.x_ascii = d.PLOT_TYPE == 2 && d.X_TYPE == kTypeAsciiReal;
    // Error columns belong to the y pass; a pass for x alone leaves the error values as they are.
    request.error_ascii = request.y_ascii && d.ERROR_BARS == 1;
    // Codes from 2 up are worked out from both parts. Rotated codes fall under this too, since 10
    // is added to them.
    request.complex_derived = request.y_ascii && d.Y_TYPE == kTypeAsciiComplex && d.TRANSFORM >= kTransformMagnitude;
    if (request.y_ascii && d.POINT_COUNT == 0) {
        request.gather = {&graph.Y_VALUES, &graph.X_VALUES, &graph.ERROR_VALUES[0]};
        // The points that fit at this interval, rounded up, plus one: a maximum of 10 at interval
        // 4 would give 3 + 1 = 4.
        request.gather_limit = (kMaxPointCount + request.interval - 1) / request.interval + 1;
        request.gather_spare = kSpareValues;
        // The callback holds references to the request it is stored in, so the request has to stay
        // in place until ReadAsciiData returns.
        request.fit = [&graph, &request, &log](std::int64_t length, bool complete) {
            if (!FitArrays(graph, length, complete, log))
                return false;
            // FitArrays resizes the vectors, which may move their storage. The spans taken earlier
            // would then point to released memory, so they are taken again.
            request.slots[kSlotY].values = graph.Y_VALUES;
            request.slots[kSlotX].values = graph.X_VALUES;
            request.slots[kSlotError].values = graph.ERROR_VALUES[0];
            return true;
        };
    }
    return ReadAsciiData(request, d.POINT_COUNT, log);
}

int QUENDAL_LOAD_GRAPH_DATA(Graph& graph, LoadLog& log, GraphLoadShare* share)
{
    // Cleared before the first return, so that a failed load or an in-place update does not leave
    // the range of the previous graph behind.
    if (share)
        share->y_range.reset();
    if (graph.HAS_DATA == 0)
        return 1;
    // The in-place update is tried unless a reload is demanded; when it cannot serve, everything
    // is read from the sources again.
    if (graph.RELOAD || !UpdateValuesInPlace(graph)) {
        graph.MarkForReload(); // the arrays are sized anew only for a reload
        Loader loader(graph, log, share ? &share->shared_columns : nullptr);
        if (loader.FullLoad() != 0)
            return 1;
        if (share)
            share->y_range = loader.YRange();
    }
    // Runs after the full load and after the in-place update alike, since both can change what the
    // x values depend on.
    BuildEquidistantX(graph);
    return 0;
}
