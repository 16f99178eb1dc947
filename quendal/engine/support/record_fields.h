// Field-by-field little-endian coding of the fixed-size file records, and the bounded text copy
// that keeps every stored text terminated.
#pragma once

#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>

namespace record_fields {

using Bytes = std::span<std::uint8_t>;
using ConstBytes = std::span<const std::uint8_t>;

inline void PutS16(Bytes bytes, std::size_t offset, std::int16_t value)
{
    const auto u = static_cast<std::uint16_t>(value);
    bytes[offset] = static_cast<std::uint8_t>(u & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>(u >> 8);
}

inline void PutS32(Bytes bytes, std::size_t offset, std::int32_t value)
{
    const auto u = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF);
}

inline void PutF32(Bytes bytes, std::size_t offset, float value)
{
    PutS32(bytes, offset, static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(value)));
}

// Copies at most width - 1 characters and zeroes the rest of the field.
inline void PutText(Bytes bytes, std::size_t offset, std::size_t width, const char* text)
{
    std::size_t length = text == nullptr ? 0 : strnlen(text, width - 1);
    std::memcpy(bytes.data() + offset, text, length);
    std::memset(bytes.data() + offset + length, 0, width - length);
}

inline std::int16_t GetS16(ConstBytes bytes, std::size_t offset)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8)));
}

inline std::int32_t GetS32(ConstBytes bytes, std::size_t offset)
{
    std::uint32_t u = 0;
    for (std::size_t i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
    return static_cast<std::int32_t>(u);
}

inline float GetF32(ConstBytes bytes, std::size_t offset)
{
    return std::bit_cast<float>(static_cast<std::uint32_t>(GetS32(bytes, offset)));
}

// Reads a text field; a field that a file left unterminated is cut at its last byte.
inline void GetText(ConstBytes bytes, std::size_t offset, std::size_t width, char* text)
{
    std::memcpy(text, bytes.data() + offset, width);
    text[width - 1] = '\0';
}

// The two directions of one field table. A record lists its fields once, at their offsets,
// in a template `Fields(record, io)`; Encode runs it with a FieldWriter, Decode with a FieldReader.
// Bytes the table does not name (reserved) stay zero when written and are ignored when read.
class FieldWriter {
public:
    explicit FieldWriter(Bytes bytes) : bytes_(bytes) { std::memset(bytes_.data(), 0, bytes_.size()); }
    void S16(std::size_t offset, const std::int16_t& value) { PutS16(bytes_, offset, value); }
    void S32(std::size_t offset, const std::int32_t& value) { PutS32(bytes_, offset, value); }
    void F32(std::size_t offset, const float& value) { PutF32(bytes_, offset, value); }
    template <std::size_t N>
    void Text(std::size_t offset, const char (&text)[N])
    {
        PutText(bytes_, offset, N, text);
    }

private:
    Bytes bytes_;
};

class FieldReader {
public:
    explicit FieldReader(ConstBytes bytes) : bytes_(bytes) { }
    void S16(std::size_t offset, std::int16_t& value) const { value = GetS16(bytes_, offset); }
    void S32(std::size_t offset, std::int32_t& value) const { value = GetS32(bytes_, offset); }
    void F32(std::size_t offset, float& value) const { value = GetF32(bytes_, offset); }
    template <std::size_t N>
    void Text(std::size_t offset, char (&text)[N]) const
    {
        GetText(bytes_, offset, N, text);
    }

private:
    ConstBytes bytes_;
};

// Gives a record its Encode and Decode from its one field table, the static member template
// `Fields(self, io)` that the record's .cpp defines; that .cpp instantiates this template
// (`template struct record_fields::FieldTable<Record>;`), its header declares it extern. Encode
// and Decode are defined outside the class, so that they are not inline: no other file then
// instantiates them (an inlined copy would call a Fields that only the record's .cpp has).
template <typename Record>
struct FieldTable {
    void Encode(Bytes bytes) const;
    void Decode(ConstBytes bytes);
};

template <typename Record>
void FieldTable<Record>::Encode(Bytes bytes) const
{
    FieldWriter writer(bytes);
    Record::Fields(static_cast<const Record&>(*this), writer);
}

template <typename Record>
void FieldTable<Record>::Decode(ConstBytes bytes)
{
    FieldReader reader(bytes);
    Record::Fields(static_cast<Record&>(*this), reader);
}

// The bounded copy of the records: at most fieldSize - 1 characters, the rest zeros.
inline void CopyText(char* field, std::size_t fieldSize, const char* text)
{
    std::size_t length = text == nullptr ? 0 : strnlen(text, fieldSize - 1);
    std::memmove(field, text, length);
    std::memset(field + length, 0, fieldSize - length);
}

template <std::size_t N>
inline void CopyText(char (&field)[N], const char* text)
{
    CopyText(field, N, text);
}

// True when the first `limit` characters of two texts differ.
inline bool TextsDiffer(const char* a, const char* b, std::size_t limit) { return std::strncmp(a, b, limit) != 0; }

// One field copied and compared as the records store it: a text up to one less than its field
// size, as the bounded copy stores it; other arrays element by element.
template <typename T>
void CopyField(T& to, const T& from)
{
    to = from;
}

template <std::size_t N>
void CopyField(char (&to)[N], const char (&from)[N])
{
    CopyText(to, from);
}

template <typename T, std::size_t N>
void CopyField(T (&to)[N], const T (&from)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        CopyField(to[i], from[i]);
}

template <typename T>
bool FieldsDiffer(const T& a, const T& b)
{
    return a != b;
}

// A field that threads share, paired with a plain copy of it.
template <typename T>
void CopyField(T& to, const std::atomic<T>& from)
{
    to = from.load();
}

template <typename T>
void CopyField(std::atomic<T>& to, const T& from)
{
    to.store(from);
}

template <typename T>
bool FieldsDiffer(const T& a, const std::atomic<T>& b)
{
    return a != b.load();
}

template <std::size_t N>
bool FieldsDiffer(const char (&a)[N], const char (&b)[N])
{
    return TextsDiffer(a, b, N - 1);
}

template <typename T, std::size_t N>
bool FieldsDiffer(const T (&a)[N], const T (&b)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        if (FieldsDiffer(a[i], b[i]))
            return true;
    return false;
}

// One field seen from two records: member Left of the one, member Right of the other, of one type.
template <auto Left, auto Right>
struct Pair {
    template <typename L, typename R>
    static void ToLeft(L& left, const R& right)
    {
        CopyField(left.*Left, right.*Right);
    }
    template <typename L, typename R>
    static void ToRight(R& right, const L& left)
    {
        CopyField(right.*Right, left.*Left);
    }
    template <typename L, typename R>
    static bool Differ(const L& left, const R& right)
    {
        return FieldsDiffer(left.*Left, right.*Right);
    }
};

// The fields two records share, as a list of Pairs: a copy each way and the comparison.
template <typename... Pairs>
struct PairedMembers {
    template <typename L, typename R>
    static void CopyToLeft(L& left, const R& right)
    {
        (Pairs::ToLeft(left, right), ...);
    }
    template <typename L, typename R>
    static void CopyToRight(R& right, const L& left)
    {
        (Pairs::ToRight(right, left), ...);
    }
    template <typename L, typename R>
    static bool Differ(const L& left, const R& right)
    {
        return (Pairs::Differ(left, right) || ...);
    }
};

// The fields of a record that one page owns, named once as members of the record:
//     using DisplayPageFields = record_fields::Members<&Record::AXIS_RATIO, &Record::GRID, ...>;
// Copy copies the listed fields between two records of that type, Differ compares them, Set does
// both and reports a change; the other fields stay as they are.
template <auto... Fields>
struct Members {
    using Paired = PairedMembers<Pair<Fields, Fields>...>;

    template <typename Record>
    static void Copy(Record& to, const Record& from)
    {
        Paired::CopyToLeft(to, from);
    }

    template <typename Record>
    static bool Differ(const Record& a, const Record& b)
    {
        return Paired::Differ(a, b);
    }

    // Copies the listed fields when one of them differs; true for that change.
    template <typename Record>
    static bool Set(Record& to, const Record& from)
    {
        if (!Differ(to, from))
            return false;
        Copy(to, from);
        return true;
    }
};

// Reads one whole record from a file: false on a short read (the record keeps its old values).
template <typename Record>
bool ReadRecord(std::FILE* file, Record& record)
{
    std::array<std::uint8_t, Record::kFileSize> bytes{};
    if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
        return false;
    record.Decode(bytes);
    return true;
}

// Writes one whole record; returns the number of records written (1 or 0), as the callers expect.
template <typename Record>
int WriteRecord(std::FILE* file, const Record& record)
{
    std::array<std::uint8_t, Record::kFileSize> bytes{};
    record.Encode(bytes);
    return std::fwrite(bytes.data(), bytes.size(), 1, file) == 1 ? 1 : 0;
}

// Writes a tag of fixed length, without terminator; true when it was written whole.
inline bool WriteTag(std::FILE* file, const char* tag, std::size_t length)
{
    return std::fwrite(tag, 1, length, file) == length;
}

} // namespace record_fields
