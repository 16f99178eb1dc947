// Scripted answers to the program's questions: matching, recording, and failing clearly.
#include "platform/pm/scripted_answers.h"

#include "platform/os2/codepage850.h"
#include "platform/pm/model.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace pm {

namespace {

const char* KindName(QuestionKind kind)
{
    switch (kind) {
    case QuestionKind::Box: return "message box";
    case QuestionKind::FileDialog: return "file dialog";
    case QuestionKind::ColourDialog: return "colour dialog";
    }
    return "question";
}

std::string Describe(QuestionKind kind, const std::string& title, const std::string& text)
{
    // Titles and texts arrive as code page 850 while the failure text is UTF-8, so both are
    // converted here. A box "A" with the text "B" gives: message box titled "A" with "B"; an empty
    // text drops the last part.
    std::string line = std::string(KindName(kind)) + " titled \"" + cp850::ToUtf8(title) + "\"";
    if (!text.empty())
        line += " with \"" + cp850::ToUtf8(text) + "\"";
    return line;
}

} // namespace

ScriptedAnswers::ScriptedAnswers(FailureHandler on_failure) : on_failure_(std::move(on_failure))
{
    Model& m = TheModel();
    std::lock_guard lock(m.mutex);
    if (m.script)
        Fail("a second ScriptedAnswers while one is installed");
    m.script = this;
}

ScriptedAnswers::~ScriptedAnswers()
{
    {
        // The script leaves the model first, so that later look-ups no longer find it while its
        // unused answers are told. A newer script that has taken its place stays installed.
        Model& m = TheModel();
        std::lock_guard lock(m.mutex);
        if (m.script == this)
            m.script = nullptr;
    }
    // Reasons are collected under the lock and told after it, because a handler may call Asked(),
    // which takes the same non-recursive mutex.
    std::vector<std::string> unused;
    {
        std::lock_guard lock(mutex_);
        for (const Answer& answer : answers_)
            if (!answer.used)
                unused.push_back("expected " + Describe(answer.kind, answer.title, answer.text_part) + ", never asked");
    }
    for (const std::string& why : unused)
        Fail(why);
}

ScriptedAnswers& ScriptedAnswers::Box(std::string_view title, std::string_view text_part, ULONG answer)
{
    std::lock_guard lock(mutex_);
    answers_.push_back(Answer{QuestionKind::Box, std::string(title), std::string(text_part), answer, {}, {}, false});
    return *this;
}

ScriptedAnswers& ScriptedAnswers::File(std::string_view title, std::string_view chosen)
{
    std::lock_guard lock(mutex_);
    // An empty chosen name still counts as a name and answers DID_OK; only FileCancelled stores
    // none, which means Cancel.
    answers_.push_back(Answer{QuestionKind::FileDialog, std::string(title), {}, 0, std::string(chosen), {}, false});
    return *this;
}

ScriptedAnswers& ScriptedAnswers::FileCancelled(std::string_view title)
{
    std::lock_guard lock(mutex_);
    answers_.push_back(Answer{QuestionKind::FileDialog, std::string(title), {}, 0, std::nullopt, {}, false});
    return *this;
}

ScriptedAnswers& ScriptedAnswers::Colour(ULONG chosen_rgb)
{
    std::lock_guard lock(mutex_);
    // Only the low 24 bits are kept: 0x12FF0000 is stored as 0xFF0000.
    answers_.push_back(Answer{QuestionKind::ColourDialog, {}, {}, 0, {}, chosen_rgb & 0xFFFFFF, false});
    return *this;
}

ScriptedAnswers& ScriptedAnswers::ColourCancelled()
{
    std::lock_guard lock(mutex_);
    answers_.push_back(Answer{QuestionKind::ColourDialog, {}, {}, 0, {}, std::nullopt, false});
    return *this;
}

std::vector<Question> ScriptedAnswers::Asked() const
{
    std::lock_guard lock(mutex_);
    // A copy, so that the caller can read it while other threads go on asking. Questions that no
    // answer fitted are in it too, with answered false.
    return asked_;
}

const ScriptedAnswers::Answer* ScriptedAnswers::Take(Question question)
{
    std::error_code error;
    question.currentFolder = std::filesystem::current_path(error).string();
    for (Answer& answer : answers_) {
        if (answer.used || answer.kind != question.kind)
            continue;
        if (question.kind != QuestionKind::ColourDialog && answer.title != question.title)
            continue;
        // An empty text_part is found at position 0 of every text, so file and colour answers pass
        // here, as does a box answer stated without text.
        if (question.text.find(answer.text_part) == std::string::npos)
            continue;
        answer.used = true;
        question.answered = true;
        asked_.push_back(std::move(question));
        // Points into answers_, where a later push_back may move the elements; callers copy what
        // they need before they release mutex_.
        return &answer;
    }
    asked_.push_back(std::move(question));
    return nullptr;
}

void ScriptedAnswers::Fail(const std::string& utf8_why)
{
    // The code after a call to Fail runs only when a handler is set and returns; that is why the
    // Answer methods still have a default to give.
    if (on_failure_) {
        on_failure_(utf8_why);
        return;
    }
    std::fprintf(stderr, "scripted answers: %s\n", utf8_why.c_str());
    std::abort();
}

ULONG ScriptedAnswers::AnswerBox(HWND owner, const std::string& caption, const std::string& text, ULONG style)
{
    std::optional<ULONG> answer;
    {
        std::lock_guard lock(mutex_);
        if (const Answer* fit = Take(Question{QuestionKind::Box, caption, text, style, owner, 0, false, {}}))
            answer = fit->box_answer;
    }
    if (answer)
        return *answer;
    // Told without mutex_ held, so that the handler may look at Asked(), where this question
    // already stands.
    Fail("unexpected " + Describe(QuestionKind::Box, caption, text));
    return DefaultBoxAnswer(style);
}

std::pair<LONG, std::string> ScriptedAnswers::AnswerFile(HWND owner, const std::string& title,
                                                         const std::string& proposed)
{
    // The outer optional says whether an answer fitted, the inner one whether it names a file. A
    // scripted Cancel thus stays apart from no answer at all, which must also be told as a
    // failure.
    std::optional<std::optional<std::string>> answer;
    {
        std::lock_guard lock(mutex_);
        // The proposed name is recorded but not matched: file dialogs are told apart by title.
        Question question{QuestionKind::FileDialog, title, {}, 0, owner, 0, false, {}};
        if (const Answer* fit = Take(question))
            answer = fit->file;
        // Take adds the question to asked_ on both of its paths, so back() is this one as long as
        // the lock is held.
        asked_.back().text = proposed;
    }
    if (!answer) {
        Fail("unexpected " + Describe(QuestionKind::FileDialog, title, proposed));
        return {static_cast<LONG>(DID_CANCEL), {}};
    }
    if (!*answer)
        return {static_cast<LONG>(DID_CANCEL), {}};
    return {static_cast<LONG>(DID_OK), **answer};
}

std::optional<ULONG> ScriptedAnswers::AnswerColour(HWND owner, ULONG rgb)
{
    std::optional<std::optional<ULONG>> answer;
    {
        std::lock_guard lock(mutex_);
        if (const Answer* fit = Take(Question{QuestionKind::ColourDialog, {}, {}, 0, owner, rgb, false, {}}))
            answer = fit->rgb;
    }
    if (answer)
        return *answer;
    char start[16];
    std::snprintf(start, sizeof start, "0x%06lX", static_cast<unsigned long>(rgb));
    Fail(std::string("unexpected colour dialog starting at ") + start);
    return std::nullopt;
}

} // namespace pm
