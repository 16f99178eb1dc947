// Error messages and the abnormal end of a run.
#include "toravin/failure.h"

#include <cstdarg>
#include <cstdio>

namespace toravin {
namespace {

void print_error_list(const char* format, va_list args)
{
    std::fflush(stdout);
    std::vfprintf(stderr, format, args);
}

} // namespace

void print_error(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    print_error_list(format, args);
    va_end(args);
}

void abort_run(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    print_error_list(format, args);
    va_end(args);
    throw RunAborted();
}

} // namespace toravin
