// The file an export makes, and the way its bytes get there. A regular file, or a name that does
// not exist yet, is written as a hidden partial file beside it (a converter's output: into a
// partial folder beside it) and renamed over it only when complete, so a failed export keeps the
// old file and leaves nothing behind; partials that a killed writer left of the same target are
// removed first. Symbolic links are followed: the file they point to is replaced and the link
// stays. A device node or a FIFO is written in place and never replaced by a rename.
#pragma once

#include <string>

#include "quendal/engine/support/partial_files.h"

struct PlotControl;

// Who writes the bytes: PLplot opens the name it is given itself and can write into a device
// node or FIFO; a converter makes a new file under the name it is given.
enum class ExportWriter { Plplot, Converter };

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
    // The name the writer writes.
    const std::string& WritePath() const { return write_path_; }
    // The file that the export makes or replaces: `named` with its symbolic links followed.
    const std::string& Target() const { return target_; }
    // True when a regular file of that name exists and stays untouched until the commit.
    bool ReplacesAFile() const { return replaces_; }
    // The errno value of the last failure, 0 when there was none.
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
    int reader_hold_ = -1; // a FIFO's write end, held open so that its reader waits for the export
    int error_ = 0;
};

// Refuses a target that is the plot's parameter file or one of its data files.
ExportRefusal RefusalFor(const ExportTarget& target, const PlotControl& control);

// True when the file exists and holds at least one byte.
bool IsNonEmptyFile(const std::string& path);
