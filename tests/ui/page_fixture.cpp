// The page fixture without the presenter, and reading saved files.
#include "tests/ui/page_fixture_impl.h"

namespace page_test {

namespace {

// Copies the bytes, since an offset need not be aligned for T. A value not wholly inside gives 0:
// 4 bytes at offset 98 of 100.
template <typename T>
T Read(const std::string& bytes, std::size_t offset)
{
    T value{};
    if (offset + sizeof value <= bytes.size())
        std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

} // namespace

float FloatAt(const std::string& bytes, std::size_t offset) { return Read<float>(bytes, offset); }
std::int32_t Int32At(const std::string& bytes, std::size_t offset) { return Read<std::int32_t>(bytes, offset); }
std::int16_t Int16At(const std::string& bytes, std::size_t offset) { return Read<std::int16_t>(bytes, offset); }
std::string TextAt(const std::string& bytes, std::size_t offset, std::size_t size)
{
    // substr would throw for an offset beyond the end; a field that only runs past it is
    // shortened.
    if (offset >= bytes.size())
        return {};
    const std::string field = bytes.substr(offset, size);
    return field.substr(0, field.find('\0'));
}

// Makes the members for this base here, once.
template class PagesOn<ui_test::UiTest>;

} // namespace page_test
