// Maps the system's object names (\SEM32\NAME, \SHAREMEM\NAME, \PIPE\NAME) onto Linux names.
#include "platform/os2/object_names.h"

#include <cctype>
#include <cstdlib>

namespace os2 {
namespace {

// A name passes a case-blind prefix check, then a rewrite character by character, and the two Shm
// functions put the namespace in front. A name that fails a check gives nullopt, which they pass
// on. The environment is read anew on each call, so processes meet under one name only while their
// namespace values agree.
constexpr std::size_t kMaxNameLength = 200;

// Independent of the locale; bytes outside a-z, such as those of UTF-8 sequences, stay as they
// are.
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperAscii(a[i]) != UpperAscii(b[i]))
            return false;
    return true;
}

} // namespace

std::optional<std::string> ObjectNameAfter(std::string_view name, std::string_view prefix)
{
    if (name.size() <= prefix.size() || !SameIgnoringCase(name.substr(0, prefix.size()), prefix))
        return std::nullopt;
    const std::string_view rest = name.substr(prefix.size());
    if (rest.size() > kMaxNameLength)
        return std::nullopt;
    std::string mapped;
    mapped.reserve(rest.size());
    for (const char c : rest) {
        // Unsigned, because where char is signed a byte from 0x80 up would be negative and count
        // as a control character.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || byte < 0x20 || byte == 0x7F)
            return std::nullopt;
        mapped += c == '\\' ? '.' : UpperAscii(c);
    }
    // Tested after the mapping, since a rest of a single backslash becomes "." only there.
    if (mapped == "." || mapped == "..")
        return std::nullopt;
    return mapped;
}

std::string NamespacePrefix()
{
    const char* value = std::getenv("QUENDAL_OBJECT_NAMESPACE");
    if (!value)
        return "/";
    const std::string_view space(value);
    if (space.empty() || space.size() > 32)
        return "/";
    for (const char c : space)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
            return "/";
    return "/" + std::string(space) + ".";
}

std::optional<std::string> SemaphoreShmName(std::string_view name)
{
    auto rest = ObjectNameAfter(name, "\\SEM32\\");
    if (!rest)
        return std::nullopt;
    // "SEM32." keeps \SEM32\X (/SEM32.X) apart from \SHAREMEM\X (/X).
    return NamespacePrefix() + "SEM32." + *rest;
}

std::optional<std::string> SharedMemoryShmName(std::string_view name)
{
    auto rest = ObjectNameAfter(name, "\\SHAREMEM\\");
    if (!rest)
        return std::nullopt;
    // With the namespace "t1", \sharemem\a\b gives "/t1.A.B".
    return NamespacePrefix() + *rest;
}

} // namespace os2
