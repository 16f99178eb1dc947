// Loading of the presenter module.
#include "quendal/ui/app/presenter_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace {

using StartFunction = decltype(&quendal_start_presenter);
using StopFunction = decltype(&quendal_stop_presenter);

// Set only after a start that returned Started; null means there is nothing to stop.
StopFunction g_stop = nullptr;

} // namespace

std::string PresenterModulePath()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without a slash in the name, dlopen searches the system's library paths instead of a fixed
    // folder.
    if (error)
        return "quendal-presenter.so";
    // The first parent_path drops the program name, the second its folder: /opt/q/bin/quendal
    // gives /opt/q/lib/quendal-presenter.so.
    return (program.parent_path().parent_path() / "lib" / "quendal-presenter.so").string();
}

PresenterStart StartPresenter(int& argc, char** argv, std::string& error)
{
    const std::string path = PresenterModulePath();
    // Toolkit libraries keep threads and handlers of their own: the module is never unloaded.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (module == nullptr) {
        // dlerror may return null, and a std::string must not be assigned from null, so the path
        // stands in as the reason.
        const char* reason = dlerror();
        error = reason != nullptr ? reason : path;
        return PresenterStart::Failed;
    }
    const auto start = reinterpret_cast<StartFunction>(dlsym(module, "quendal_start_presenter"));
    const auto stop = reinterpret_cast<StopFunction>(dlsym(module, "quendal_stop_presenter"));
    // Both symbols are required before the start runs, so a started presenter can always be
    // stopped.
    if (start == nullptr || stop == nullptr) {
        error = path + ": quendal_start_presenter or quendal_stop_presenter is missing";
        return PresenterStart::Failed;
    }
    const auto started = static_cast<PresenterStart>(start(&argc, argv));
    // The two display results leave error untouched; the caller tells them apart by the returned
    // value.
    if (started == PresenterStart::Started)
        g_stop = stop;
    else if (started == PresenterStart::Failed)
        error = "Qt could not be started";
    return started;
}

void StopPresenter()
{
    if (g_stop != nullptr)
        g_stop();
}
