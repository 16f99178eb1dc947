// A free text: record layout, defaults, page exchange and the tagged read and write.
#include "quendal/engine/model/add_text.h"

#include <cstring>

#include "quendal/engine/model/page_position.h"

// Keeps one free text as a fixed-size record and moves it between the parameter file and its
// notebook page. File access runs through one table of offsets, page access through a member list
// without X and Y, so storing a page cannot move the text. SetPage and Read also update ACTIVE
// from the text they store.
static_assert(kAddTextRecordSize == 544);

namespace {

// Every field but the position.
using FreeTextPageFields =
    record_fields::Members<&AddTextRecord::TEXT_COLOUR, &AddTextRecord::BOX_COLOUR, &AddTextRecord::ANGLE,
                           &AddTextRecord::LINE_SPACING, &AddTextRecord::BOX_LENGTH, &AddTextRecord::BOX,
                           &AddTextRecord::FRAME_IN_FOREGROUND, &AddTextRecord::BOX_FILL, &AddTextRecord::FONT,
                           &AddTextRecord::FONT_SIZE, &AddTextRecord::TEXT>;

void CopyPageFields(AddTextRecord& to, const AddTextRecord& from) { FreeTextPageFields::Copy(to, from); }

} // namespace

// Offsets are written out, so the file layout does not hang on the padding of the struct: TEXT
// starts at 44 and its 500 bytes end at 544.
template <typename Self, typename Io>
void AddTextRecord::Fields(Self& r, Io& io)
{
    io.S16(0, r.TEXT_COLOUR);
    io.S16(2, r.BOX_COLOUR);
    io.F32(4, r.X);
    io.F32(8, r.Y);
    io.F32(12, r.ANGLE);
    io.F32(16, r.LINE_SPACING);
    io.F32(20, r.BOX_LENGTH);
    io.S32(24, r.BOX);
    io.S32(28, r.FRAME_IN_FOREGROUND);
    io.S32(32, r.BOX_FILL);
    io.S32(36, r.FONT);
    io.F32(40, r.FONT_SIZE);
    io.Text(44, r.TEXT);
    static_assert(44 + sizeof(r.TEXT) == kAddTextRecordSize);
}

template struct record_fields::FieldTable<AddTextRecord>;

AddText::AddText() { SetDefaults(); }

void AddText::SetDefaults()
{
    // A reset keeps the X and Y of a text already placed.
    CopyPageFields(record, AddTextRecord{});
    ACTIVE = 0;
}

void AddText::GetPage(TextPage& page) const { CopyPageFields(page, record); }

int AddText::PageDiffers(const TextPage& p) const { return FreeTextPageFields::Differ(p, record) ? 1 : 0; }

int AddText::SetPage(int reposition, const TextPage& page)
{
    // Stored before the comparison, so a request to reposition counts even when the page is
    // unchanged and 0 is returned.
    REPOSITION = reposition;
    if (reposition != 0)
        ACTIVE = 1;
    if (!PageDiffers(page))
        return 0;
    CopyPageFields(record, page);
    // Comes last, so an emptied text goes inactive even if a reposition has just activated it.
    if (record.TEXT[0] == '\0')
        ACTIVE = 0;
    return 1;
}

// The record goes into a scratch copy first: a read that finds no tag (the next graph follows)
// or ends early must leave the live text as it was.
int AddText::Read(std::FILE* file, int expectTag)
{
    // Cleared first: a failing return leaves the text inactive, though its record is unchanged.
    ACTIVE = 0;
    const long position = std::ftell(file);
    int code = 0;
    if (expectTag) {
        char tag[kTextTagLength];
        if (std::fread(tag, 1, kTextTagLength, file) != kTextTagLength)
            code = 4;
        else if (std::memcmp(tag, kTextTag, kTextTagLength) != 0)
            code = 2;
    }
    AddTextRecord scratch;
    if (!record_fields::ReadRecord(file, scratch))
        return 1;
    if (code == 2) {
        // Goes back over the tag and the record read after it, so the caller can read the same
        // bytes as something else.
        std::fseek(file, position, SEEK_SET);
        return 2;
    }
    if (code == 4)
        return 4;
    record = scratch;
    ACTIVE = record.TEXT[0] != '\0';
    return 0;
}

int AddText::Write(std::FILE* file, int withTag) const
{
    if (withTag && !record_fields::WriteTag(file, kTextTag, kTextTagLength))
        return 0;
    return record_fields::WriteRecord(file, record);
}

bool AddText::HasDrawablePosition() const
{
    return IsDrawablePagePosition(record.X) && IsDrawablePagePosition(record.Y);
}
