// The message log: lines added in their modes, cleared and shown through the sink.
#include "quendal/engine/support/message_log.h"

#include <cstdarg>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/os2/beep.h"

namespace {

// Keeps the log text and its current mode under one mutex and tells the sink and the speaker about
// changes. A call that changes or shows the text collects what must be sent in a Delivery while it
// holds the lock, then passes it to Deliver after releasing it. A sink can therefore call back
// into the log without a deadlock. The version rises with every append or clear and travels with
// each snapshot.
constexpr char kLineEnd = '\r';
constexpr ULONG kBeepBaseHz = 600;
constexpr ULONG kBeepStepHz = 10;
constexpr ULONG kBeepMs = 30;

} // namespace

// Everything one call must hand on after it has released the lock, in the order it is sent.
struct MessageLog::Delivery {
    // Copied under the lock, so that a SetSink meanwhile cannot split one delivery between two
    // sinks.
    MessageSink* sink = nullptr;
    std::vector<std::string> lines;
    std::vector<ULONG> beeps_hz;
    bool take_text = false;
    MessageLogText text;
    bool scroll = false;
    int show_menu = 0; // 0 no, 1 show, 2 show and activate
    bool hide_menu = false;
};

void MessageLog::SetSink(MessageSink* sink)
{
    std::lock_guard lock(mutex_);
    sink_ = sink;
}

void MessageLog::SetMode(LogMode mode)
{
    std::lock_guard lock(mutex_);
    beep_ = mode.beep;
    force_ = mode.forced;
    raise_ = mode.raise;
}

void MessageLog::Printf(const char* format, ...)
{
    char line[kLineBufferSize];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    // vsnprintf returns the length the whole text would have had: 600 becomes 509 here. A failed
    // format gives 0 and still appends an empty line.
    const std::size_t kept =
        length < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(length), kMaxFormattedLength);

    Delivery delivery;
    {
        std::lock_guard lock(mutex_);
        AppendLocked(std::string_view(line, kept), delivery);
    }
    Deliver(delivery);
}

void MessageLog::Write(LogMode mode, std::string_view line)
{
    Delivery delivery;
    {
        std::lock_guard lock(mutex_);
        // Mode and line change under one lock, so no other thread's mode can slip in between. The
        // mode stays set for later Printf calls.
        beep_ = mode.beep;
        force_ = mode.forced;
        raise_ = mode.raise;
        AppendLocked(line.substr(0, kMaxFormattedLength), delivery);
    }
    Deliver(delivery);
}

void MessageLog::AppendLocked(std::string_view line, Delivery& out)
{
    // The raise flag alone does not let a line in: with infos off, a line that neither beeps nor
    // is forced is dropped before it is counted.
    if (force_ == 0 && beep_ == 0 && show_infos_ == 0)
        return;
    // Counted before the pitch is worked out: an error that is the first line of an empty log
    // sounds at 600 + 10 * 1 = 610 Hz.
    ++line_count_;
    text_.append(line.substr(0, kMaxStoredLength));
    text_.push_back(kLineEnd);
    ++version_;
    out.sink = sink_;
    out.lines.emplace_back(line);
    // Successive error lines rise in pitch.
    if (beep_ != 0)
        out.beeps_hz.push_back(kBeepBaseHz + kBeepStepHz * static_cast<ULONG>(line_count_));
    // Runs after the append, so the snapshot it takes already holds this line.
    if (raise_ != 0)
        ShowLocked(1, out);
}

void MessageLog::ShowLocked(int scrollToEnd, Delivery& out)
{
    if (line_count_ == 0 || sink_ == nullptr)
        return;
    out.sink = sink_;
    out.take_text = true;
    out.text = MessageLogText{text_, version_};
    out.scroll = out.scroll || scrollToEnd != 0;
    // The mode of the last write or SetMode decides this for a plain Show as well.
    out.show_menu = raise_ != 0 ? 2 : 1;
}

void MessageLog::Deliver(const Delivery& delivery)
{
    // Null when no sink is set or the line was dropped; the beeps still sound without a sink.
    MessageSink* sink = delivery.sink;
    if (sink != nullptr)
        for (const std::string& line : delivery.lines)
            sink->LineAdded(line);
    // The frequencies are the log's own, all in the speaker's range: a beep cannot fail.
    for (ULONG hz : delivery.beeps_hz)
        (void)DosBeep(hz, kBeepMs);
    if (sink == nullptr)
        return;
    // The text goes before the scroll, which would otherwise stop at the end of the old text.
    if (delivery.take_text)
        sink->TakeText(delivery.text);
    if (delivery.scroll)
        sink->ScrollToEnd();
    if (delivery.show_menu != 0)
        sink->ShowMenuWindow(delivery.show_menu == 2);
    if (delivery.hide_menu)
        sink->HideMenuWindow();
}

void MessageLog::Clear(int hideMenu)
{
    Delivery delivery;
    {
        std::lock_guard lock(mutex_);
        line_count_ = 0;
        text_.clear();
        // Clearing counts as a change, so a snapshot from before it that arrives late is older
        // than the empty one.
        ++version_;
        if (sink_ != nullptr) {
            delivery.sink = sink_;
            delivery.take_text = true;
            delivery.text = MessageLogText{text_, version_};
            delivery.hide_menu = hideMenu != 0 && auto_close_ != 0;
        }
    }
    Deliver(delivery);
}

void MessageLog::Show(int scrollToEnd)
{
    Delivery delivery;
    {
        std::lock_guard lock(mutex_);
        ShowLocked(scrollToEnd, delivery);
    }
    Deliver(delivery);
}

MessageLogText MessageLog::Text() const
{
    std::lock_guard lock(mutex_);
    return MessageLogText{text_, version_};
}

std::int32_t MessageLog::LineCount() const
{
    std::lock_guard lock(mutex_);
    return line_count_;
}

int MessageLog::ShowInfos() const
{
    std::lock_guard lock(mutex_);
    return show_infos_;
}

void MessageLog::SetShowInfos(int on)
{
    std::lock_guard lock(mutex_);
    show_infos_ = on != 0 ? 1 : 0;
}

int MessageLog::AutoClose() const
{
    std::lock_guard lock(mutex_);
    return auto_close_;
}

void MessageLog::SetAutoClose(int on)
{
    std::lock_guard lock(mutex_);
    auto_close_ = on != 0 ? 1 : 0;
}
