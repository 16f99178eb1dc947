// The entry of a data file on a page: one entry field that shows either the file's name or its
// directory (a small button beside it switches), inside a group box whose title says which, and a
// Browse button that asks for the file. The name and directory live in the page's value record;
// the entry only shows one of them and reads it back. How a page uses one:
//
//     static FileEntry z_entry(ids::kContourZGroup, ids::kContourZName);
//     z_entry.ShowName(page, values.Z_FILE, kZTitles);                 // the refresh
//     z_entry.Read(page, values.Z_DIRECTORY, values.Z_FILE);          // before the page stores
//     z_entry.Switch(page, values.Z_DIRECTORY, values.Z_FILE, kZTitles);
//     z_entry.Browse(page, request, values.Z_DIRECTORY, values.Z_FILE, {kZTitles, browse_title, data_path});
#pragma once

#include "platform/pm/pm.h"

#include <string>

struct FileRequest;

// The stored name and directory fields of the records (255 characters each).
using FileField = char[255];

struct FileEntryTitles {
    const char* name;      // the group's title while the entry shows the name
    const char* directory; // while it shows the directory
};

// A directory names a folder: the loader joins it with the name, so it ends in its separator
// ('/', or '\' as stored on OS/2). An empty directory stays empty.
std::string WithClosingSeparator(const std::string& directory);

class FileEntry {
public:
    static constexpr LONG kTextLimit = 254;

    FileEntry(ULONG group, ULONG entry) : group_(group), entry_(entry) { }

    bool ShowsName() const { return shows_name_; }
    // The entry shows the name ("< leer >" for none) under the name title.
    void ShowName(HWND page, const char* name, const FileEntryTitles& titles);
    // The entry shows again what it shows, the name or the directory, from these fields.
    void Show(HWND page, const char* directory, const char* name, const FileEntryTitles& titles);
    // The entry's text into the field it shows: a name shown as "< leer >" is none, a directory
    // gets its closing separator.
    void Read(HWND page, FileField& directory, FileField& name) const;
    // Stores the entry's text and shows the other field.
    void Switch(HWND page, FileField& directory, FileField& name, const FileEntryTitles& titles);

    struct Browsing {
        FileEntryTitles titles;
        const char* dialog_title;      // code page 850
        const char* default_directory; // where the dialog starts when no directory is stored
    };
    // The file dialog for the file (nothing while `request` is busy): the name is shown first;
    // the chosen directory and name are stored and shown. False when nothing was chosen (the
    // fields then stay as they were).
    bool Browse(HWND page, FileRequest& request, FileField& directory, FileField& name, const Browsing& browsing);

private:
    ULONG group_;
    ULONG entry_;
    bool shows_name_ = true;
};
