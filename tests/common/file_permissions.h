// Work that must meet file permissions as an ordinary user meets them, also when the tests run
// as root: it runs on a thread that has given up root's override of them, for itself and for the
// programs it starts, so the test needs no other user (who might not reach the build).
#pragma once

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

namespace file_permissions {

// Takes reading, writing and searching past the permissions from the calling thread and from what
// it starts later. Capabilities belong to a thread, so the rest of the process keeps them. Empty
// when done, else the reason.
inline std::string GiveUpOverride()
{
    constexpr int kOverrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH};
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, sets) != 0)
        return std::string("capget: ") + std::strerror(errno);
    for (const int capability : kOverrides) {
        // A program that root starts gets every capability of the bounding set back.
        if (geteuid() == 0 && prctl(PR_CAPBSET_READ, capability, 0, 0, 0) == 1 &&
            prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0)
            return std::string("dropping a capability from the bounding set: ") + std::strerror(errno);
        const unsigned bit = 1U << (capability % 32);
        __user_cap_data_struct& set = sets[capability / 32];
        set.effective &= ~bit;
        set.permitted &= ~bit;
        set.inheritable &= ~bit;
    }
    if (syscall(SYS_capset, &header, sets) != 0)
        return std::string("capset: ") + std::strerror(errno);
    return {};
}

// Runs `work` on a thread of its own that meets the file permissions. Empty when it ran, else the
// reason why it could not.
inline std::string RunBoundByPermissions(const std::function<void()>& work)
{
    std::string refused;
    std::thread bound([&] {
        refused = GiveUpOverride();
        if (refused.empty())
            work();
    });
    bound.join();
    return refused;
}

} // namespace file_permissions
