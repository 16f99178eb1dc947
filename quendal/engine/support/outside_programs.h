// The one table of outside programs quendal starts, and how a stored program call becomes an
// argument vector (split like shell words, never run through a shell).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class OutsideProgram {
    PostScriptViewer, // PROGRAM_CALLS[0]
    Flendar,          // PROGRAM_CALLS[1]: PostScript to JPEG
    Print1,           // PROGRAM_CALLS[2]
    Print2,           // PROGRAM_CALLS[3]
    Player,           // the animation player
    Browser,          // opens the manual
    Converter,        // toravin
    Quendal,          // this program, for a cloned graph window
};

// Splits a program call into words as a shell would (blanks separate, '...' and "..." quote,
// a backslash escapes the next character outside single quotes), without expanding anything.
// nullopt for an unterminated quote.
std::optional<std::vector<std::string>> SplitProgramCall(std::string_view call);

// One word that SplitProgramCall gives back unchanged (quoted as a shell would need it).
std::string QuotedWord(const std::string& word);

// A file name as an argument of an outside program: "./" stands before a relative name that
// begins with '-' or '+', so that the program reads it as that name and never as an option.
std::string NameArgument(const std::string& path);

// A program that lies beside the running quendal program, else the bare name (looked up on PATH).
std::string BesideThisProgram(const std::string& name);

// The call of `program`: for the first four the call stored in the settings (`storedCall`, from
// PlotControl.PROGRAM_CALLS; an empty flendar call falls back to the "flendar" beside quendal),
// the Linux default for the others. Code page 850, as stored.
std::string ProgramCall(OutsideProgram program, std::string_view storedCall = {});
