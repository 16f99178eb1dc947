// A free text of a plot: its 544-byte file record, read and written with its tag in the
// text/vector block of the parameter file.
#pragma once

#include <cstdint>
#include <cstdio>

#include "quendal/engine/support/record_fields.h"

inline constexpr std::size_t kAddTextRecordSize = 544;
inline constexpr int MAX_NR_OF_TEXTS = 30;

// The tag before the first text record, without terminator.
inline constexpr char kTextTag[] = "QUENDAL TEXT";
inline constexpr std::size_t kTextTagLength = sizeof(kTextTag) - 1;

// Member initialisers are the defaults (X and Y are set by the placement).
struct AddTextRecord : record_fields::FieldTable<AddTextRecord> {
    static constexpr std::size_t kFileSize = kAddTextRecordSize;

    std::int16_t TEXT_COLOUR = 0;         // 0
    std::int16_t BOX_COLOUR = 15;         // 2
    float X = 0.0F;                       // 4
    float Y = 0.0F;                       // 8
    float ANGLE = 0.0F;                   // 12
    float LINE_SPACING = 1.0F;            // 16
    float BOX_LENGTH = 1.0F;              // 20
    std::int32_t BOX = 0;                 // 24
    std::int32_t FRAME_IN_FOREGROUND = 0; // 28
    std::int32_t BOX_FILL = 1;            // 32
    std::int32_t FONT = 2;                // 36
    float FONT_SIZE = 1.0F;               // 40
    char TEXT[500] = {};                  // 44

    template <typename Self, typename Io>
    static void Fields(Self& r, Io& io);
};
extern template struct record_fields::FieldTable<AddTextRecord>;

// The "Text n" page works on a whole record image.
using TextPage = AddTextRecord;

class AddText {
public:
    AddText();

    AddTextRecord record;
    std::int32_t REPOSITION = 0;
    std::int32_t ACTIVE = 0;
    std::int32_t PLACED = 1;

    void SetDefaults();
    // A stored file may hold anything at the position of a text that was never placed.
    bool HasDrawablePosition() const;
    void GetPage(TextPage& page) const;
    int PageDiffers(const TextPage& page) const;
    int SetPage(int reposition, const TextPage& page);

    // Codes: 0 read (with its tag when expected); 1 the record could not be read whole; 2 no tag
    // (the file position is back before it, the record unchanged); 4 end of file before the tag.
    int Read(std::FILE* file, int expectTag);
    int Write(std::FILE* file, int withTag) const;
};
