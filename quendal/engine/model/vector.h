// A vector (arrow) of a plot: its 28-byte file record, read and written with its tag in the
// text/vector block of the parameter file.
#pragma once

#include <cstdint>
#include <cstdio>

#include "quendal/engine/support/record_fields.h"

inline constexpr std::size_t kVectorRecordSize = 28;

// The tag before every vector record, without terminator.
inline constexpr char kVectorTag[] = "QUENDAL VECTOR";
inline constexpr std::size_t kVectorTagLength = sizeof(kVectorTag) - 1;

// Member initialisers are the defaults (the points are set by the placement).
struct VectorRecord : record_fields::FieldTable<VectorRecord> {
    static constexpr std::size_t kFileSize = kVectorRecordSize;

    std::int16_t COLOUR = 0;     // 0
    float X[2] = {};             // 4   start, end
    float Y[2] = {};             // 12
    std::int16_t LINE_WIDTH = 3; // 20
    std::int16_t HEAD = 1;       // 22  0 none, 1 at the end, 2 at both ends
    std::int32_t SHOW = 0;       // 24

    template <typename Self, typename Io>
    static void Fields(Self& r, Io& io);
};
extern template struct record_fields::FieldTable<VectorRecord>;

// The "Vektor n" page works on a whole record image.
using VectorPage = VectorRecord;

class Vector {
public:
    Vector();

    VectorRecord record;
    std::int32_t PLACED = 1;
    std::int32_t START_POINT_PENDING = 0;
    std::int16_t PLACEMENT = 0; // 0 none, 1 place a new vector, 2 move its start point

    void SetDefaults();
    // A stored file may hold anything at the points of a vector that was never placed.
    bool HasDrawablePosition() const;
    void GetPage(VectorPage& page) const;
    int PageDiffers(const VectorPage& page) const;
    int SetPage(int placementMode, const VectorPage& page);

    // Codes: 0 read; 1 the record could not be read whole; 2 no tag (the file position is back
    // before it); 4 end of file before the tag. Anything but 0 leaves the defaults.
    int Read(std::FILE* file);
    // Tag and record; returns the records written (1 ok).
    int Write(std::FILE* file) const;
};
