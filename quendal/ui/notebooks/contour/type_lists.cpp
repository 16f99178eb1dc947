// The files page's data-type lists.
#include "quendal/ui/notebooks/contour/type_lists.h"

#include "platform/pm/dialog.h"

#include <algorithm>
#include <vector>

namespace {

// Fills a drop-down list from a code table and turns the user's selection back into a code. Rows
// go in by code but come back by text, because a row's place in the list is not its place in the
// table. The buffer holds 31 characters and the closing zero.
constexpr std::size_t kItemText = 32;

// Keeps the order of `offered` and skips codes the table lacks. A stored type outside `offered`
// goes last: with 1 and 2 offered and 7 stored, the list holds 1, 2, 7, provided the table knows
// all three.
std::vector<page_tables::CodeEntry> OfferedTypes(page_tables::CodeList table, std::initializer_list<int> offered,
                                                 int stored)
{
    std::vector<page_tables::CodeEntry> entries;
    for (const int code : offered)
        if (const std::optional<int> at = page_tables::PositionOfCode(table, code))
            entries.push_back(table[static_cast<std::size_t>(*at)]);
    if (std::find(offered.begin(), offered.end(), stored) == offered.end())
        if (const std::optional<int> at = page_tables::PositionOfCode(table, stored))
            entries.push_back(table[static_cast<std::size_t>(*at)]);
    return entries;
}

} // namespace

void ShowTypeList(HWND page, ULONG id, page_tables::CodeList table, std::initializer_list<int> offered, int stored)
{
    const std::vector<page_tables::CodeEntry> entries = OfferedTypes(table, offered, stored);
    WinSendDlgItemMsg(page, id, LM_DELETEALL, 0, 0);
    for (const page_tables::CodeEntry& entry : entries)
        WinSendDlgItemMsg(page, id, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(entry.text));
    // A stored code the table lacks has no row, so LIT_NONE leaves the list without a selection.
    const auto at = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.code == stored; });
    const LONG position = at == entries.end() ? LIT_NONE : static_cast<LONG>(at - entries.begin());
    WinSendDlgItemMsg(page, id, LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(position)), TRUE);
}

std::optional<std::int32_t> ChosenType(HWND page, ULONG id, page_tables::CodeList table)
{
    // The cast to SHORT turns LIT_NONE into -1, which the test below catches.
    const auto selection = static_cast<SHORT>(LONGFROMMR(WinSendDlgItemMsg(page, id, LM_QUERYSELECTION, 0, 0)));
    if (selection < 0)
        return std::nullopt;
    char text[kItemText] = {};
    WinSendDlgItemMsg(page, id, LM_QUERYITEMTEXT, MPFROM2SHORT(static_cast<USHORT>(selection), sizeof text),
                      MPFROMP(text));
    return page_tables::CodeOfText(table, text);
}
