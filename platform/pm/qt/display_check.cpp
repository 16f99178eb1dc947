// The display check before the toolkit starts.
#include "platform/pm/qt/display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace pm {
namespace {

const char* Named(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

// The first platform of QT_QPA_PLATFORM ("xcb;offscreen", "wayland:option"), or empty.
std::string AskedPlatform()
{
    const char* asked = Named("QT_QPA_PLATFORM");
    if (asked == nullptr)
        return {};
    const std::string first(asked, std::strcspn(asked, ";:"));
    return first;
}

// The connection that found the X server answering. It stays open until the toolkit has its own:
// a server whose last client leaves resets itself, and refuses connections meanwhile.
xcb_connection_t* g_probe = nullptr;

DisplayState XDisplay()
{
    if (Named("DISPLAY") == nullptr)
        return DisplayState::NoneNamed;
    if (g_probe != nullptr)
        return DisplayState::Usable;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return DisplayState::Unreachable;
    }
    g_probe = connection;
    return DisplayState::Usable;
}

// The compositor's socket: WAYLAND_DISPLAY itself when it is a path, else in XDG_RUNTIME_DIR.
DisplayState WaylandDisplay()
{
    const char* display = Named("WAYLAND_DISPLAY");
    if (display == nullptr)
        return DisplayState::NoneNamed;
    std::string path = display;
    if (path[0] != '/') {
        const char* runtime = Named("XDG_RUNTIME_DIR");
        if (runtime == nullptr)
            return DisplayState::Unreachable;
        path = std::string(runtime) + "/" + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return DisplayState::Unreachable;
    path.copy(address.sun_path, path.size());
    const int socket_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket_fd < 0)
        return DisplayState::Unreachable;
    const bool answers = connect(socket_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(socket_fd);
    return answers ? DisplayState::Usable : DisplayState::Unreachable;
}

} // namespace

DisplayState CheckDisplay()
{
    const std::string platform = AskedPlatform();
    if (platform == "xcb")
        return XDisplay();
    if (platform.rfind("wayland", 0) == 0)
        return WaylandDisplay();
    if (!platform.empty())
        return DisplayState::Usable;
    if (Named("DISPLAY") != nullptr)
        return XDisplay();
    return WaylandDisplay();
}

void ReleaseDisplayProbe()
{
    if (g_probe != nullptr)
        xcb_disconnect(g_probe);
    g_probe = nullptr;
}

} // namespace pm
