// The full path of a data file from its directory and name fields: the directory (with its
// own trailing separator) directly followed by the name, each at most 254 characters; stored
// OS/2 paths have "\" read as "/" and a leading drive letter dropped.
#pragma once

#include <string>

std::string DataFilePath(const char* directory, const char* name);

// True when a directory entry of that name exists: a file that could not be opened then is
// reported as unreadable, not as missing.
bool PathExists(const std::string& path);

// Bounded copy into a fixed field, zero padded, always terminated.
template <std::size_t N>
void CopyToField(char (&field)[N], const std::string& text)
{
    const std::size_t length = text.size() < N - 1 ? text.size() : N - 1;
    text.copy(field, length);
    for (std::size_t i = length; i < N; ++i)
        field[i] = '\0';
}
