// The table of outside programs and the shell-like splitting of stored program calls.
#include "quendal/engine/support/outside_programs.h"

#include <unistd.h>

#include <array>
#include <climits>

#include "quendal/engine/support/settings_folder.h"

// Turns stored program calls into argument words and supplies the call for each outside program.
// ProgramCall takes the stored text or builds a call from a program beside this one. QuotedWord
// protects such a path, so that SplitProgramCall later gives it back as one word even if a folder
// name holds blanks.
std::optional<std::vector<std::string>> SplitProgramCall(std::string_view call)
{
    std::vector<std::string> words;
    std::string word;
    // Kept apart from word being empty, so that '' yields an empty argument while a run of blanks
    // yields none.
    bool inWord = false;
    char quote = 0;
    for (std::size_t i = 0; i < call.size(); ++i) {
        const char c = call[i];
        if (quote == '\'') {
            if (c == '\'')
                quote = 0;
            else
                word += c;
        } else if (quote == '"') {
            if (c == '"')
                quote = 0;
            else if (c == '\\' && i + 1 < call.size() && (call[i + 1] == '"' || call[i + 1] == '\\'))
                word += call[++i];
            else
                word += c;
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (inWord)
                words.push_back(std::move(word));
            // A moved-from string has no specified content, so it is cleared before the next word.
            word.clear();
            inWord = false;
        } else {
            inWord = true;
            if (c == '\'' || c == '"')
                quote = c;
            else if (c == '\\' && i + 1 < call.size())
                word += call[++i];
            else
                word += c;
        }
    }
    if (quote != 0)
        return std::nullopt;
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

std::string NameArgument(const std::string& path)
{
    // "-a.ps" becomes "./-a.ps"; an absolute path begins with '/' and is left alone.
    return !path.empty() && (path.front() == '-' || path.front() == '+') ? "./" + path : path;
}

std::string BesideThisProgram(const std::string& name)
{
    char self[PATH_MAX];
    // readlink writes no terminating null, so one byte is held back for it.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length > 0) {
        self[length] = '\0';
        const std::string beside = JoinPath(FolderOf(self), name);
        if (access(beside.c_str(), X_OK) == 0)
            return beside;
    }
    return name;
}

std::string QuotedWord(const std::string& word)
{
    // A single quote cannot be escaped inside single quotes, so each one closes the quoting, adds
    // \' and opens it again: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : word) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string ProgramCall(OutsideProgram program, std::string_view storedCall)
{
    switch (program) {
    case OutsideProgram::PostScriptViewer:
    case OutsideProgram::Print1:
    case OutsideProgram::Print2: return std::string(storedCall);
    case OutsideProgram::Flendar:
        if (!storedCall.empty())
            return std::string(storedCall);
        return QuotedWord(BesideThisProgram("flendar"));
    case OutsideProgram::Player: return "ffplay";
    case OutsideProgram::Browser: return "xdg-open";
    case OutsideProgram::Converter: return QuotedWord(BesideThisProgram("toravin"));
    case OutsideProgram::Quendal: return QuotedWord(BesideThisProgram("quendal"));
    }
    return {};
}
