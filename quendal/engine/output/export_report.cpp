// Texts of failed exports.
#include "quendal/engine/output/export_report.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/os2/codepage850.h"
#include "quendal/engine/model/plot_control.h"

namespace {

// Turns error numbers and refusals of an export into German lines for the message log.
// FailureReason picks the sentence for an error, NotWrittenLines puts it between the headline and
// the note on the old file, and ReportNotWritten logs the result. CommitReported joins this to the
// export itself: it checks for a refusal, commits, and reports whichever of the two went wrong.
// The texts are held in code page 850, and those with %s are used as printf formats.
constexpr auto kNotWritten = CP850("Die Datei %s konnte nicht geschrieben werden!");
constexpr auto kOldFileKept = CP850("Die bisherige Datei %s bleibt unverändert.");
constexpr auto kIsParameterFile = CP850("Die Datei %s ist das Parameter-File des Plots und wird nicht überschrieben!");
constexpr auto kNothingToExport = CP850("Es kann nichts dargestellt werden, daher wird %s nicht exportiert.");
constexpr auto kIsDataFile = CP850("Die Datei %s ist ein Datenfile des Plots und wird nicht überschrieben!");

constexpr auto kDiskFull = CP850("Der Datenträger ist voll.");
constexpr auto kNoPermission = CP850("Es fehlt die Berechtigung zum Schreiben.");
constexpr auto kReadOnly = CP850("Der Datenträger ist schreibgeschützt.");
constexpr auto kNoFolder = CP850("Das Verzeichnis existiert nicht.");
constexpr auto kNoNewFiles = CP850("In diesem Verzeichnis können keine Dateien angelegt werden.");
constexpr auto kFileInPath = CP850("Ein Teil des Pfades ist eine Datei und kein Verzeichnis.");
constexpr auto kIsFolder = CP850("Der Name gehört zu einem Verzeichnis.");
constexpr auto kNoReader = CP850("Aus der FIFO liest niemand.");
constexpr auto kNameTooLong = CP850("Der Name ist zu lang.");
constexpr auto kLinkLoop = CP850("Die symbolischen Links führen im Kreis.");
constexpr auto kDeviceError = CP850("Ein-/Ausgabefehler beim Schreiben.");
constexpr auto kPartialReplaced = CP850("Die Zwischendatei wurde während des Schreibens ausgetauscht.");
constexpr auto kOtherError = CP850("Systemfehler: %s.");

} // namespace

std::string FailureReason(int error, const std::string& file)
{
    // A name that cannot be made in a folder that exists (/proc, a FUSE folder) is not a missing
    // folder.
    if (error == ENOENT) {
        // ENOENT alone does not tell a missing folder from one that takes no new files, so the
        // folder itself is looked up, and only an existing directory gives the second text.
        struct stat folder { };
        const std::string where = OpenableFolderOf(file);
        return std::string(stat(where.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode) ? kNoNewFiles.view()
                                                                                        : kNoFolder.view());
    }
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    // An exhausted quota and a file beyond the size limit get the same text as a full disk.
    case EFBIG: return std::string(kDiskFull.view());
    case EACCES:
    case EPERM: return std::string(kNoPermission.view());
    case EROFS: return std::string(kReadOnly.view());
    case ENOTDIR: return std::string(kFileInPath.view());
    case EISDIR: return std::string(kIsFolder.view());
    // OpenFifoForWriting also sets ENXIO itself after its last poll without a reader.
    case ENXIO: return std::string(kNoReader.view());
    case ENAMETOOLONG: return std::string(kNameTooLong.view());
    case ELOOP: return std::string(kLinkLoop.view());
    case EIO: return std::string(kDeviceError.view());
    // Needs its own case: the value is -2 and no errno number, so strerror would have no text for
    // it.
    case kPartialFileReplaced: return std::string(kPartialReplaced.view());
    default: break;
    }
    char text[256];
    std::snprintf(text, sizeof text, kOtherError.c_str(), std::strerror(error));
    return text;
}

namespace {

std::string Formatted(const char* format, const std::string& file)
{
    // snprintf cuts a line that is longer than the buffer, so a very long path loses its end, and
    // with it the rest of the sentence.
    char line[MessageLog::kLineBufferSize];
    std::snprintf(line, sizeof line, format, file.c_str());
    return line;
}

} // namespace

std::vector<std::string> NotWrittenLines(const std::string& file, int error, bool oldFileKept)
{
    std::vector<std::string> lines{Formatted(kNotWritten.c_str(), file)};
    // With error 0 there is no reason to name, and the headline stands without one.
    if (error != 0)
        lines.push_back(FailureReason(error, file));
    if (oldFileKept)
        lines.push_back(Formatted(kOldFileKept.c_str(), file));
    return lines;
}

void ReportNotWritten(PlotControl& control, const std::string& file, int error, bool oldFileKept)
{
    // Each line is a separate log entry, in the same order a message box would show them.
    for (const std::string& line : NotWrittenLines(file, error, oldFileKept))
        control.MESSAGE_LOG->Write(kRaisedErrorLine, line);
}

void ReportReason(PlotControl& control, int error, const std::string& file)
{
    if (error != 0)
        control.MESSAGE_LOG->Write(kRaisedErrorLine, FailureReason(error, file));
}

void ReportNothingToExport(PlotControl& control, const std::string& file)
{
    control.MESSAGE_LOG->Write(kRaisedErrorLine, Formatted(kNothingToExport.c_str(), file));
}

void ReportOldFileKept(PlotControl& control, const std::string& file)
{
    control.MESSAGE_LOG->Write(kRaisedErrorLine, Formatted(kOldFileKept.c_str(), file));
}

bool CommitReported(PlotControl& control, ExportTarget& target, const std::string& shown)
{
    // Checked before the commit, since the rename would already have replaced the input file. The
    // check follows the resolved target, while the messages use `shown`. After a refusal the
    // target still holds its partial file until it is abandoned or destroyed.
    const ExportRefusal refusal = RefusalFor(target, control);
    if (refusal != ExportRefusal::None) {
        ReportRefused(control, shown, refusal);
        return false;
    }
    if (target.Commit())
        return true;
    // Error() and ReplacesAFile() are still valid here: the Abandon() at the end of Commit()
    // clears neither.
    ReportNotWritten(control, shown, target.Error(), target.ReplacesAFile());
    return false;
}

void ReportRefused(PlotControl& control, const std::string& file, ExportRefusal refusal)
{
    // Without this return, None would fall into the data file text below.
    if (refusal == ExportRefusal::None)
        return;
    control.MESSAGE_LOG->SetMode(kRaisedErrorLine);
    control.MESSAGE_LOG->Printf(
        refusal == ExportRefusal::ParameterFile ? kIsParameterFile.c_str() : kIsDataFile.c_str(), file.c_str());
}
