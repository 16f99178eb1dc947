// Inserting into and removing from the history list.
#include "quendal/engine/files/history.h"

#include <cstring>

#include "quendal/engine/support/record_fields.h"

namespace {

int FindSlot(const HistorySlots& history, const char* name)
{
    for (int slot = 0; slot < kHistorySlots; ++slot)
        if (std::strcmp(history[slot], name) == 0)
            return slot;
    return -1;
}

// Slots after `from` move up one place; the last slot keeps its text.
void CloseGap(HistorySlots& history, int from)
{
    // Runs upward so that each slot is read before it is overwritten: closing slot 2 of A B C D E
    // F gives A B D E F F.
    for (int slot = from; slot < kHistorySlots - 1; ++slot)
        record_fields::CopyText(history[slot], history[slot + 1]);
}

} // namespace

std::string HistoryEntryName(const char* directory, const char* fileName)
{
    std::string name = directory;
    // An empty folder adds no separator, so a name that is already full passes through unchanged
    // when given with "".
    if (!name.empty() && name.back() != '/')
        name.push_back('/');
    return name + fileName;
}

void InsertHistoryEntry(const char* directory, const char* fileName, HistorySlots& history)
{
    const std::string name = HistoryEntryName(directory, fileName);
    // The size leaves out the terminating zero, so a name of exactly kLongTextSize characters
    // would not fit either.
    if (name.size() >= kLongTextSize)
        return;
    const int listed = FindSlot(history, name.c_str());
    if (listed >= 0)
        CloseGap(history, listed);
    // Runs downward for the same reason that CloseGap runs upward. When C of A B C D E F is
    // inserted again, the gap is closed to A B D E F F, the shift drops the second F, and C A B D
    // E F results.
    for (int slot = kHistorySlots - 1; slot > 0; --slot)
        record_fields::CopyText(history[slot], history[slot - 1]);
    record_fields::CopyText(history[0], name.c_str());
}

void RemoveHistoryEntry(const char* fullName, HistorySlots& history, const char* spare)
{
    const int listed = FindSlot(history, fullName);
    if (listed < 0)
        return;
    CloseGap(history, listed);
    record_fields::CopyText(history[kHistorySlots - 1], spare);
}

void InsertIntoHistory(PlotControl& pc, const char* directory, const char* fileName)
{
    const std::string name = HistoryEntryName(directory, fileName);
    // Tested here as well, so that a name the list does not take is not noted as a change either.
    if (name.size() >= kLongTextSize)
        return;
    InsertHistoryEntry("", name.c_str(), pc.HISTORY);
    pc.HISTORY_CHANGES.push_back({HistoryChange::Kind::Insert, name});
}

void RemoveFromHistory(PlotControl& pc, const char* fullName)
{
    RemoveHistoryEntry(fullName, pc.HISTORY, pc.HISTORY_SPARE);
    // Noted even when the name is not in this list, since the list that the changes are replayed
    // on may hold it.
    pc.HISTORY_CHANGES.push_back({HistoryChange::Kind::Remove, fullName});
}

void ReplayHistoryChanges(const std::vector<HistoryChange>& changes, HistorySlots& history, const char* spare)
{
    for (const HistoryChange& change : changes) {
        if (change.kind == HistoryChange::Kind::Insert)
            InsertHistoryEntry("", change.fullName.c_str(), history);
        else
            RemoveHistoryEntry(change.fullName.c_str(), history, spare);
    }
}
