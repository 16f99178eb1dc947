// RunFileDialog: the one routine through which the program asks the user for a file or a folder.
// It prepares the platform's file dialog for one of thirteen kinds (start folder, filter or
// proposed name, title, open or save as), checks the answer (overwrite questions, a forbidden
// name) and stores the result where the kind requires. The dialog is given its start folder in
// the name it starts with: the current folder, which is the whole process's, changes only where
// a parameter file is chosen (its folder becomes current). Names are stored as chosen: file names
// are case-sensitive.
#pragma once

#include <string>

#include "platform/pm/pm.h"

struct PlotControl;

enum class FileKind : int {
    PaletteLoad = -2,   // result: the caller's name
    PaletteSave = -1,   // result: the caller's name
    Template = 0,       // result: DIRECTORY and PARAMETER_FILE
    LoadParameters = 1, // result: DIRECTORY and PARAMETER_FILE
    SaveParameters = 2, // result: DIRECTORY and PARAMETER_FILE
    LegendFile = 3,     // result: the caller's name
    MonoExport = 4,     // result: EXPORT_FILE
    ColourExport = 5,   // result: EXPORT_FILE
    Animation = 6,      // result: OUTPUT_FILE
    PpmExport = 7,      // result: EXPORT_FILE
    DataFile = 8,       // result: the request's directory and name
    Directory = 9,      // result: the request's directory
    Program = 10,       // result: the request's name
};

// The caller's record for the kinds DataFile, Directory and Program.
struct FileRequest {
    // Set to 1 by the caller before the call (it opens no second request while one is open);
    // RunFileDialog sets it to 0 on return.
    int busy = 0;
    // The caller's entry field (in the owner dialog) that shows the result; 0 for none.
    ULONG item = 0;
    std::string directory; // start folder; the result of DataFile (ending in '/') and Directory
    std::string name;      // the result of DataFile and Program
    std::string title;     // code page 850
};

// 0 when a file was chosen and stored, 1 when the user cancelled or a check refused. Owner 0 is
// the desktop. The kinds up to LegendFile hold the dialog lock while the dialog is shown.
int RunFileDialog(FileKind kind, PlotControl& control, HWND owner);
// The kinds whose file only the asking page reads or writes (PaletteLoad, PaletteSave and
// LegendFile) give its full name in `chosen`: PlotControl.OUTPUT_FILE belongs to the animation
// export, which may be running while a page asks. The overload above refuses these kinds.
int RunFileDialog(FileKind kind, PlotControl& control, HWND owner, std::string& chosen);
int RunFileDialog(FileKind kind, FileRequest& request, HWND owner);

// The folder and the name of a full name, split at its last '/'; the root keeps its '/', a name
// without '/' has no folder.
struct SplitName {
    std::string folder;
    std::string name;
};
SplitName SplitFullName(const std::string& fullName);

// The name from its first '.' on replaced by the extension (appended when it has no '.').
std::string WithExtension(const std::string& name, const std::string& extension);
