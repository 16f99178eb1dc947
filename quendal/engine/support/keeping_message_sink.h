// A message sink that keeps every line (batch runs and tests) and, in batch mode, mirrors each
// line to standard error in UTF-8.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "quendal/engine/support/message_log.h"

class KeepingMessageSink : public MessageSink {
public:
    explicit KeepingMessageSink(bool mirrorToStandardError = false) : mirror_(mirrorToStandardError) { }

    void LineAdded(std::string_view line) override;
    void TakeText(const MessageLogText& text) override;
    void ScrollToEnd() override;
    void ShowMenuWindow(bool activate) override;
    void HideMenuWindow() override;

    // What arrived so far (lines in code page 850).
    std::vector<std::string> Lines() const;
    std::string LastText() const;
    struct Counts {
        int texts = 0;       // TakeText
        int scrolls = 0;     // ScrollToEnd
        int shows = 0;       // ShowMenuWindow
        int activations = 0; // ShowMenuWindow(true)
        int hides = 0;       // HideMenuWindow
    };
    Counts Calls() const;

private:
    mutable std::mutex mutex_;
    bool mirror_;
    std::vector<std::string> lines_;
    MessageLogText last_text_;
    Counts calls_;
};
