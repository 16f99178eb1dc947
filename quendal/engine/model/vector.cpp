// A vector: record layout, defaults, page exchange and the tagged read and write.
#include "quendal/engine/model/vector.h"

#include <cstring>

#include "quendal/engine/model/page_position.h"

// Keeps one arrow as a record that goes to the file behind a tag and to the page through a shorter
// field list. That list leaves out the two points, so defaults, page comparison and page changes
// do not touch them.
static_assert(kVectorRecordSize == 28);

namespace {

// What the page shows and sets: everything but the two points.
using VectorPageFields =
    record_fields::Members<&VectorRecord::COLOUR, &VectorRecord::LINE_WIDTH, &VectorRecord::HEAD, &VectorRecord::SHOW>;

} // namespace

// Bytes 2 and 3 belong to no field: the 16-bit colour ends there and X starts at 4.
template <typename Self, typename Io>
void VectorRecord::Fields(Self& r, Io& io)
{
    io.S16(0, r.COLOUR);
    io.F32(4, r.X[0]);
    io.F32(8, r.X[1]);
    io.F32(12, r.Y[0]);
    io.F32(16, r.Y[1]);
    io.S16(20, r.LINE_WIDTH);
    io.S16(22, r.HEAD);
    io.S32(24, r.SHOW);
    static_assert(24 + 4 == kVectorRecordSize);
}

// Fields is defined only in this file, so the table declared extern in the header is instantiated
// here.
template struct record_fields::FieldTable<VectorRecord>;

Vector::Vector() { SetDefaults(); }

void Vector::SetDefaults() { VectorPageFields::Copy(record, VectorRecord{}); }

void Vector::GetPage(VectorPage& page) const { VectorPageFields::Copy(page, record); }

int Vector::PageDiffers(const VectorPage& page) const { return VectorPageFields::Differ(page, record) ? 1 : 0; }

int Vector::SetPage(int placementMode, const VectorPage& page)
{
    // Stored before the comparison, so the placement mode takes effect even when the page is
    // unchanged and 0 is returned.
    PLACEMENT = static_cast<std::int16_t>(placementMode);
    if (!PageDiffers(page))
        return 0;
    VectorPageFields::Copy(record, page);
    // Placing or moving an arrow makes it visible, whatever SHOW the page carried.
    if (placementMode > 0)
        record.SHOW = 1;
    return 1;
}

int Vector::Read(std::FILE* file)
{
    const long position = std::ftell(file);
    char tag[kVectorTagLength];
    if (std::fread(tag, 1, kVectorTagLength, file) != kVectorTagLength) {
        SetDefaults();
        return 4;
    }
    if (std::memcmp(tag, kVectorTag, kVectorTagLength) != 0) {
        // Going back lets the caller read the same bytes as something else.
        std::fseek(file, position, SEEK_SET);
        SetDefaults();
        return 2;
    }
    if (!record_fields::ReadRecord(file, record)) {
        SetDefaults();
        return 1;
    }
    return 0;
}

int Vector::Write(std::FILE* file) const
{
    if (!record_fields::WriteTag(file, kVectorTag, kVectorTagLength))
        return 0;
    return record_fields::WriteRecord(file, record);
}

bool Vector::HasDrawablePosition() const
{
    for (int end = 0; end < 2; ++end)
        if (!IsDrawablePagePosition(record.X[end]) || !IsDrawablePagePosition(record.Y[end]))
            return false;
    return true;
}
