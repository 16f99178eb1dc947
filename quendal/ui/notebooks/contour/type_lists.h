// The data-type lists of the contour's files page: a drop-down list offers a few types of a type
// table, and a stored type it does not offer (a binary type read from a parameter file) gets an
// entry of its own text, so that it is shown and kept until the user chooses another.
#pragma once

#include "platform/pm/pm.h"
#include "quendal/ui/common/page_tables.h"

#include <cstdint>
#include <initializer_list>
#include <optional>

// Fills the list with the offered types of `table`, and the stored type's entry when it is none
// of them, and selects the stored type.
void ShowTypeList(HWND page, ULONG id, page_tables::CodeList table, std::initializer_list<int> offered, int stored);
// The code in `table` of the entry the user chose; nothing without a choice.
std::optional<std::int32_t> ChosenType(HWND page, ULONG id, page_tables::CodeList table);
