// Answers that a test gives to the message boxes, file dialogs and colour dialogs the program
// asks, in place of a user. While a ScriptedAnswers object lives, every such question goes to it
// instead of the presenter, from any thread; it records what was asked. How to use:
//
//     pm::ScriptedAnswers script([](const std::string& why) { ADD_FAILURE() << why; });
//     script.Box("QUENDAL: Warnung", CP850("Wollen Sie"), MBID_NO)   // title exact, text contains
//           .File("Parameterfile laden", "/tmp/a.bpr")              // DID_OK with this name
//           .FileCancelled("Parameterfile speichern")
//           .Colour(0x00FF00);                                       // or ColourCancelled()
//     ... drive the dialogs ...
//     EXPECT_EQ(script.Asked().size(), 3u);
//
// Titles and texts are code page 850, as the program passes them. Each answer is given once, to
// the first question it fits, in the order stated. A question no answer fits is a failure: the
// handler hears why (UTF-8), and the question gets its default (a box its default button, a
// dialog Cancel), so nothing waits. Answers never used are failures too, told when the object
// goes. Without a handler a failure is printed and the process aborts.
#pragma once

#include "platform/pm/pm.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pm {

enum class QuestionKind { Box, FileDialog, ColourDialog };

struct Question {
    QuestionKind kind = QuestionKind::Box;
    std::string title; // box caption or file dialog title; empty for a colour dialog
    std::string text;  // box text, or the file dialog's proposed name or filter
    ULONG style = 0;   // box style
    HWND owner = 0;
    ULONG rgb = 0;         // colour dialog: the colour it starts with
    bool answered = false; // an answer of the script fitted
    // The process's current folder while the question was asked: a test can tell that a dialog
    // left it alone for the threads that open relative names meanwhile.
    std::string currentFolder;
};

class ScriptedAnswers {
public:
    using FailureHandler = std::function<void(const std::string& utf8_why)>;

    explicit ScriptedAnswers(FailureHandler on_failure = nullptr);
    ~ScriptedAnswers();
    ScriptedAnswers(const ScriptedAnswers&) = delete;
    ScriptedAnswers& operator=(const ScriptedAnswers&) = delete;

    ScriptedAnswers& Box(std::string_view title, std::string_view text_part, ULONG answer);
    ScriptedAnswers& File(std::string_view title, std::string_view chosen);
    ScriptedAnswers& FileCancelled(std::string_view title);
    ScriptedAnswers& Colour(ULONG chosen_rgb);
    ScriptedAnswers& ColourCancelled();

    std::vector<Question> Asked() const;

    // The layer asks these; each records the question and returns its answer.
    ULONG AnswerBox(HWND owner, const std::string& caption, const std::string& text, ULONG style);
    // DID_OK with the chosen name, or DID_CANCEL.
    std::pair<LONG, std::string> AnswerFile(HWND owner, const std::string& title, const std::string& proposed);
    std::optional<ULONG> AnswerColour(HWND owner, ULONG rgb);

private:
    struct Answer {
        QuestionKind kind;
        std::string title;
        std::string text_part;
        ULONG box_answer = 0;
        std::optional<std::string> file; // none: cancelled
        std::optional<ULONG> rgb;        // none: cancelled
        bool used = false;
    };

    // The first unused answer that fits, marked used; records the question. `mutex_` held.
    const Answer* Take(Question question);
    void Fail(const std::string& utf8_why);

    mutable std::mutex mutex_;
    FailureHandler on_failure_;
    std::vector<Answer> answers_;
    std::vector<Question> asked_;
};

} // namespace pm
