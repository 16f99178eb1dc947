// MessageLog: the lines the program writes for the user, with their modes (beep, forced, raise),
// handed to whatever shows them through a MessageSink.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "quendal/engine/support/load_log.h"

struct PlotControl;

// A snapshot of the whole log text: every line followed by a carriage return (0x0D), code page 850.
// `version` grows with every change, so a sink can drop a snapshot older than one it has shown.
struct MessageLogText {
    std::string text;
    std::uint64_t version = 0;
};

// What shows the log: the control dialog, or in batch runs and tests a sink that keeps the lines.
// The log calls its sink outside its own lock, so a sink may block (send to another thread) or
// call back into the log.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    // One line was added (code page 850, without line end).
    virtual void LineAdded(std::string_view line) { (void)line; }
    // Take the text into the message field.
    virtual void TakeText(const MessageLogText& text) = 0;
    // Scroll the message field so that the last lines are visible.
    virtual void ScrollToEnd() { }
    // Show the menu window; with `activate` also bring it forward.
    virtual void ShowMenuWindow(bool activate) { (void)activate; }
    virtual void HideMenuWindow() { }
};

// Mutually exclusive for every thread: appending, clearing and showing take the log's lock, copy
// what they must hand on, and talk to the sink and the speaker after releasing it.
class MessageLog : public LoadLog {
public:
    // A line keeps at most this many characters in the text; the formatted line at most 509.
    static constexpr std::size_t kLineBufferSize = 510;
    static constexpr std::size_t kMaxFormattedLength = 509;
    static constexpr std::size_t kMaxStoredLength = 507;

    MessageLog() = default;
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    // The sink replaces the control dialog's window; null: nobody shows the log. A delivery in
    // flight may still reach the previous sink, so a sink must outlive every writer of the log.
    void SetSink(MessageSink* sink);

    // The mode of the following lines; it stays until the next SetMode.
    void SetMode(LogMode mode);
    // Formats one line (code page 850, printf conventions) and appends it in the current mode.
    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Sets the mode and appends one line, as one step (for writers in several threads).
    void Write(LogMode mode, std::string_view line) override;

    // Empties the log; with hideMenu and AUTO_CLOSE set the menu window is hidden as well.
    void Clear(int hideMenu);
    // Hands the text to the sink and shows the menu window, when there is a line and a sink.
    void Show(int scrollToEnd);
    // The 13 lines of the command-line usage, in forced mode.
    void ShowUsage();
    // The ranges and point counts of the current plot.
    void ShowDataInfo(const PlotControl* control);

    MessageLogText Text() const;
    std::int32_t LineCount() const;

    int ShowInfos() const;
    void SetShowInfos(int on);
    int AutoClose() const;
    void SetAutoClose(int on);

private:
    struct Delivery;
    // Adds a line under the lock in the current mode; what must be sent afterwards goes to `out`.
    void AppendLocked(std::string_view line, Delivery& out);
    void ShowLocked(int scrollToEnd, Delivery& out);
    void Deliver(const Delivery& delivery);

    mutable std::mutex mutex_;
    MessageSink* sink_ = nullptr;
    std::string text_;
    std::uint64_t version_ = 0;
    std::int32_t line_count_ = 0;
    int show_infos_ = 1;
    int auto_close_ = 0;
    int beep_ = 0;
    int force_ = 0;
    int raise_ = 0;
};
