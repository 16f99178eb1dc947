// Data directories relative to a root folder.
#include "quendal/ui/notebooks/relative_paths.h"

#include "quendal/engine/files/parameter_file_loader.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/support/path_utilities.h"
#include "quendal/ui/common/file_dialog.h"

#include <cctype>

namespace {

// The cast is needed because std::tolower is undefined for negative values, which a signed char
// can hold.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

} // namespace

bool HasDriveLetter(const char* directory)
{
    // For an empty string the first test fails at the terminator, so the second character is not
    // read.
    return std::isalpha(static_cast<unsigned char>(directory[0])) != 0 && directory[1] == ':';
}

std::optional<std::string> AskForRoot(HWND page, const PlotControl& control, const char* title)
{
    FileRequest request;
    request.busy = 1;
    request.directory = control.DIRECTORY;
    request.title = title;
    if (RunFileDialog(FileKind::Directory, request, page) != 0)
        return std::nullopt;
    return DirectoryWithSeparator(request.directory.c_str());
}

bool OnOtherDrive(const char* directory, const std::string& root)
{
    // Case does not matter: "d:" and a root of "D:/" share a drive. An empty root, or one starting
    // with '/', matches no letter, so a directory with a drive then counts as being elsewhere.
    return HasDriveLetter(directory) && Lower(directory[0]) != Lower(root.empty() ? '\0' : root[0]);
}

std::string RelativeDirectory(const char* directory, const std::string& root)
{
    std::string path = directory;
    if (path.empty())
        return path;
    for (char& c : path)
        if (c == '\\')
            c = '/';
    // "D:\DATA\RUN" is "D:/DATA/RUN" by now and becomes "/DATA/RUN", an absolute path that can be
    // set against the root.
    if (HasDriveLetter(path.c_str()))
        path.erase(0, 2);
    path = DirectoryWithSeparator(path.c_str());
    QUENDAL_MAKE_RELATIVE_PATH(path, root);
    return path;
}
