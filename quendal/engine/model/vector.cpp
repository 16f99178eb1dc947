// A vector: record layout, defaults, page exchange and the tagged read and write.
#include "quendal/engine/model/vector.h"

#include <cstring>

static_assert(kVectorRecordSize == 28);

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

template struct record_fields::FieldTable<VectorRecord>;

Vector::Vector() { SetDefaults(); }

void Vector::SetDefaults()
{
    const VectorRecord defaults;
    record.COLOUR = defaults.COLOUR;
    record.LINE_WIDTH = defaults.LINE_WIDTH;
    record.HEAD = defaults.HEAD;
    record.SHOW = defaults.SHOW;
}

void Vector::GetPage(VectorPage& page) const
{
    page.COLOUR = record.COLOUR;
    page.LINE_WIDTH = record.LINE_WIDTH;
    page.HEAD = record.HEAD;
    page.SHOW = record.SHOW;
}

int Vector::PageDiffers(const VectorPage& page) const
{
    return page.COLOUR != record.COLOUR || page.LINE_WIDTH != record.LINE_WIDTH || page.HEAD != record.HEAD ||
           page.SHOW != record.SHOW;
}

int Vector::SetPage(int placementMode, const VectorPage& page)
{
    PLACEMENT = static_cast<std::int16_t>(placementMode);
    if (!PageDiffers(page))
        return 0;
    record.COLOUR = page.COLOUR;
    record.LINE_WIDTH = page.LINE_WIDTH;
    record.HEAD = page.HEAD;
    record.SHOW = placementMode > 0 ? 1 : page.SHOW;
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
