// A process-wide replaceable function (the mouse, the notebook restore): set by one thread, read
// by the drawing thread, copied out under a lock so that it is called without one.
#pragma once

#include <mutex>
#include <utility>

template <typename Function>
class DrawHook {
public:
    void Set(Function function)
    {
        std::lock_guard lock(mutex_);
        function_ = std::move(function);
    }
    Function Get() const
    {
        std::lock_guard lock(mutex_);
        return function_;
    }

private:
    mutable std::mutex mutex_;
    Function function_;
};
