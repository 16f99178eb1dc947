// The value of a number-like token of an ASCII table, as "%lf" reads it in the C locale: the
// longest prefix that forms a decimal number, 0 when none does (and, as before, 0 for a number
// beyond the range of a double). A plus sign before a digit or a point is passed over.
#pragma once

double AsciiTokenValue(const char* first, const char* last);
