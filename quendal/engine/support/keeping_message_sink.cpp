// The keeping message sink.
#include "quendal/engine/support/keeping_message_sink.h"

#include <cstdio>

#include "platform/os2/codepage850.h"

// Records what the message log sends, so that a batch run or a test can read it back: the lines,
// the newest text snapshot and counts of the calls. One mutex guards all of it, because the log
// calls its sink outside its own lock. The readers return copies, which stay valid while lines are
// still being added.
void KeepingMessageSink::LineAdded(std::string_view line)
{
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
    // Mirrored with the lock still held, so standard error shows the lines in the order lines_
    // keeps them.
    if (mirror_) {
        const std::string utf8 = cp850::ToUtf8(line) + "\n";
        std::fwrite(utf8.data(), 1, utf8.size(), stderr);
        std::fflush(stderr);
    }
}

void KeepingMessageSink::TakeText(const MessageLogText& text)
{
    std::lock_guard lock(mutex_);
    ++calls_.texts;
    // A snapshot can arrive after a newer one from another thread; the newer one stays.
    if (text.version >= last_text_.version)
        last_text_ = text;
}

void KeepingMessageSink::ScrollToEnd()
{
    std::lock_guard lock(mutex_);
    ++calls_.scrolls;
}

void KeepingMessageSink::ShowMenuWindow(bool activate)
{
    std::lock_guard lock(mutex_);
    ++calls_.shows;
    if (activate)
        ++calls_.activations;
}

void KeepingMessageSink::HideMenuWindow()
{
    std::lock_guard lock(mutex_);
    ++calls_.hides;
}

std::vector<std::string> KeepingMessageSink::Lines() const
{
    std::lock_guard lock(mutex_);
    return lines_;
}

std::string KeepingMessageSink::LastText() const
{
    std::lock_guard lock(mutex_);
    return last_text_.text;
}

KeepingMessageSink::Counts KeepingMessageSink::Calls() const
{
    std::lock_guard lock(mutex_);
    return calls_;
}
