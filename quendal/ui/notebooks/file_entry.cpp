// The name-or-directory entry of a data file.
#include "quendal/ui/notebooks/file_entry.h"

#include "quendal/engine/files/parameter_file_loader.h"
#include "quendal/engine/support/record_fields.h"
#include "quendal/ui/common/dialog_texts.h"
#include "quendal/ui/common/file_dialog.h"
#include "quendal/ui/common/page_controls.h"

// Only a closing backslash is looked for here; any other text that is not empty goes through
// DirectoryWithSeparator.
std::string WithClosingSeparator(const std::string& directory)
{
    if (directory.empty() || directory.back() == '\\')
        return directory;
    return DirectoryWithSeparator(directory.c_str());
}

namespace {

void Store(FileField& field, const std::string& text) { record_fields::CopyText(field, text.c_str()); }

} // namespace

void FileEntry::ShowName(HWND page, const char* name, const FileEntryTitles& titles)
{
    shows_name_ = true;
    page_controls::SetText(page, group_, titles.name);
    // An empty name is shown as the placeholder, which Read turns back into an empty name.
    page_controls::SetText(page, entry_, name[0] == '\0' ? dialog_texts::kEmptyName.c_str() : name);
}

void FileEntry::Show(HWND page, const char* directory, const char* name, const FileEntryTitles& titles)
{
    if (shows_name_) {
        ShowName(page, name, titles);
        return;
    }
    page_controls::SetText(page, group_, titles.directory);
    page_controls::SetText(page, entry_, directory);
}

void FileEntry::Read(HWND page, FileField& directory, FileField& name) const
{
    // The text goes only into the field that is shown; the other one keeps its value.
    const std::string text = page_controls::TextOf(page, entry_, kTextLimit);
    if (!shows_name_)
        Store(directory, WithClosingSeparator(text));
    else
        Store(name, text == dialog_texts::kEmptyName.c_str() ? std::string() : text);
}

void FileEntry::Switch(HWND page, FileField& directory, FileField& name, const FileEntryTitles& titles)
{
    // Read before the flag turns, because the flag tells which field the text belongs to; the
    // other way round a directory would be stored as the name.
    Read(page, directory, name);
    shows_name_ = !shows_name_;
    Show(page, directory, name, titles);
}

bool FileEntry::Browse(HWND page, FileRequest& request, FileField& directory, FileField& name, const Browsing& browsing)
{
    if (request.busy != 0)
        return false;
    // Switching also reads a directory just typed, so the dialog starts there.
    if (!shows_name_)
        Switch(page, directory, name, browsing.titles);
    request.busy = 1;
    request.item = entry_;
    request.directory = directory[0] != '\0' ? directory : browsing.default_directory;
    request.name = name;
    request.title = browsing.dialog_title;
    if (RunFileDialog(FileKind::DataFile, request, page) != 0)
        return false;
    // The request's texts are copied into the page's own fields first, and the name is then shown
    // from there.
    Store(directory, request.directory);
    Store(name, request.name);
    ShowName(page, name, browsing.titles);
    return true;
}
