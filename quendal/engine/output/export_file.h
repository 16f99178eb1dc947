// The file an export makes, and the way its bytes get there. A regular file, or a name that does
// not exist yet, is written as a hidden partial file beside it (a converter's output: into a
// partial folder beside it) and renamed over it only when complete, so a failed export keeps the
// old file and leaves nothing behind; partials that a killed writer left of the same target are
// removed first. Symbolic links are followed where the kernel would follow them (not another
// user's link in a sticky folder that everyone may write): the file they point to is replaced and
// the link stays. A device node or a FIFO is written in place and never replaced by a rename.
// PLplot writes through a descriptor opened here, never by a name that could change meanwhile.
#pragma once

#include <string>

#include "quendal/engine/support/partial_files.h"

struct PlotControl;

// Who writes the bytes: PLplot writes through the descriptor it is handed and can write into a
// device node or FIFO; a converter makes a new file under the name it is given.
enum class ExportWriter { Plplot, Converter };

// Error() of a commit whose partial file was no longer the file written (something else was put
// under its name meanwhile): not an errno value.
inline constexpr int kPartialFileReplaced = -2;

// Why an export may not replace its target.
enum class ExportRefusal { None, ParameterFile, DataFile };

class ExportTarget {
public:
    ExportTarget() = default;
    ~ExportTarget(); // what was not committed is removed
    ExportTarget(const ExportTarget&) = delete;
    ExportTarget& operator=(const ExportTarget&) = delete;

    // Prepares writing `named` for the writer. False, with Error() set, when it cannot be.
    bool Prepare(const std::string& named, ExportWriter writer);
    // Prepares PLplot's writing of a working file of the settings folder: opened in place, new or
    // emptied, never through a symbolic link. False, with Error() set, when it cannot be opened.
    bool PrepareWorkingFile(const std::string& named);
    // The name the writer writes.
    const std::string& WritePath() const { return write_path_; }
    // The descriptor PLplot writes through, open until the commit or abandon; -1 for a converter.
    int WriteDescriptor() const { return write_fd_; }
    // The file that the export makes or replaces: `named` with its symbolic links followed.
    const std::string& Target() const { return target_; }
    // True when a regular file of that name exists and stays untouched until the commit.
    bool ReplacesAFile() const { return replaces_; }
    // The errno value of the last failure (or kPartialFileReplaced), 0 when there was none.
    int Error() const { return error_; }

    // Makes the written file the target: renamed over it, or copied into a device node or FIFO.
    // False, with Error() set and the target as it was, when that fails.
    bool Commit();
    // Removes what was written; the target stays as it was.
    void Abandon();

private:
    bool Fail(int error);
    bool MakePartialFile();
    bool MakePartialFolder(const std::string& folder);
    bool CopyIntoTarget();

    std::string target_;
    std::string write_path_;
    Partial partial_; // the partial file or folder; no path when written in place
    bool partial_is_folder_ = false;
    bool committed_ = false; // the partial file has become the target
    ExportWriter writer_ = ExportWriter::Plplot;
    bool in_place_ = false;
    bool replaces_ = false;
    // PLplot's file; for a FIFO its write end, held open so that its reader waits for the export.
    int write_fd_ = -1;
    int error_ = 0;
};

// Refuses a target that is the plot's parameter file or one of its data files.
ExportRefusal RefusalFor(const ExportTarget& target, const PlotControl& control);

// True when the file exists and holds at least one byte.
bool IsNonEmptyFile(const std::string& path);
