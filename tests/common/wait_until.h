// Waiting in the tests for something another thread or process does: a bounded loop that takes
// a step (serve messages, sleep) until a condition holds, so that a fault fails the test instead
// of hanging it.
#pragma once

#include <chrono>

namespace wait_until {

using Clock = std::chrono::steady_clock;

// Takes `step` until `done` holds or the deadline has passed; true when `done` held. `done` is
// asked before every step, so a condition that holds at once takes no step.
template <typename Done, typename Step>
bool Until(Done&& done, Clock::time_point deadline, Step&& step)
{
    while (!done()) {
        if (Clock::now() > deadline)
            return false;
        step();
    }
    return true;
}

template <typename Done, typename Step>
bool Until(Done&& done, Clock::duration limit, Step&& step)
{
    return Until(done, Clock::now() + limit, step);
}

} // namespace wait_until
