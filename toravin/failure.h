// How the converter reports errors and ends a run that cannot go on.
#pragma once

#include <exception>

namespace toravin {

// Thrown after the message has been printed; main removes the incomplete output and exits with 1.
class RunAborted : public std::exception {
public:
    const char* what() const noexcept override { return "toravin run aborted"; }
};

// printf-style message on standard error.
void print_error(const char* format, ...) __attribute__((format(printf, 1, 2)));

// printf-style message on standard error, then the run ends through RunAborted.
[[noreturn]] void abort_run(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace toravin
