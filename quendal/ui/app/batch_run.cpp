// The windowless run: the first drawing thread exports (or reports a start-up error) and ends.
#include "quendal/ui/app/batch_run.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/os2/codepage850.h"
#include "platform/os2/threads.h"
#include "quendal/engine/run/drawing_thread.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/files/history.h"
#include "quendal/engine/support/engine_host.h"
#include "quendal/engine/support/keeping_message_sink.h"
#include "quendal/ui/common/settings_save.h"
#include "quendal/ui/app/working_files.h"

namespace {

// The run without windows keeps the history itself: a parameter file that cannot be found or has
// the wrong format leaves it, as in the screen run. The jobs that load run one after the other,
// and the settings file is written after the last one.
class BatchHost : public EngineHost {
public:
    explicit BatchHost(PlotControl& control) : control_(control) { }
    void RemoveHistoryEntry(const std::string& fullName) override { RemoveFromHistory(control_, fullName.c_str()); }

private:
    PlotControl& control_;
};

// As at the shut-down of a screen run the settings file records no overwrite warning. The write
// merges this run's history into what other runs wrote meanwhile, and leaves a file that holds
// the lines already as it is (rewriting it would wait for the disk to take the export too). A
// file that cannot be written is reported on standard error; the run's status stays that of its
// export, which a script asks about.
void KeepSettings(PlotControl& control)
{
    control.WARN_OVERWRITE = 0;
    SaveSettingsFile(control);
}

} // namespace

void WriteEarlierLines(const MessageLog& log)
{
    std::string text = log.Text().text;
    std::replace(text.begin(), text.end(), '\r', '\n');
    const std::string utf8 = cp850::ToUtf8(text);
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    std::fflush(stderr);
}

int RunWithoutWindows(PlotControl& control)
{
    // Without windows: boxes go to standard error with their default answer, no mouse, no menu,
    // and the log's lines go to standard error as they come.
    BatchHost windowless(control);
    const EngineHostScope installed(windowless);
    WriteEarlierLines(*control.MESSAGE_LOG);
    KeepingMessageSink console(true);
    control.MESSAGE_LOG->SetSink(&console);
    // The first job runs on this thread: a drawing thread of its own would only be one more
    // thread to schedule (on a busy machine, a wait) while this one waits for it.
    control.DRAW_THREAD_ID = 0;
    QUENDAL_DRAWING_THREAD(reinterpret_cast<std::uintptr_t>(&control));
    // An animation chains its frame threads: each names its successor before it ends.
    for (TID tid = control.DRAW_THREAD_ID; tid != 0;) {
        TID waited = tid;
        // ERROR_INVALID_THREADID: the frame thread has ended and was waited for already.
        (void)DosWaitThread(&waited, DCWW_WAIT);
        const TID next = control.DRAW_THREAD_ID;
        tid = next != tid ? next : 0;
    }
    KeepSettings(control);
    RemoveTemporaryFiles(control);
    control.MESSAGE_LOG->SetSink(nullptr);
    return BatchExitStatus() != 0 ? 1 : 0;
}
