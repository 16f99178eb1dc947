// Fuzz target: loading a parameter file of any bytes (binary or old text format), then saving it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "../fuzz/memory_file.h"
#include "plot_fixture.h"
#include "tests/common/temporary_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int fd = fuzz::MemoryFileOf(data, size);
    if (fd < 0)
        return 0;
    LoggedControl logged;
    PlotControl* pc = logged.control.get();
    std::strcpy(pc->DIRECTORY, "/proc/self/fd");
    std::snprintf(pc->PARAMETER_FILE, sizeof(pc->PARAMETER_FILE), "%d", fd);
    if (QUENDAL_LOAD_PARAMETER_FILE(pc) == 0 && pc->PLOT_KIND >= 0) {
        // Writing back what was read must work too; the target is a fresh temporary folder.
        const TemporaryFolder folder;
        std::strcpy(pc->DIRECTORY, folder.path().c_str());
        std::strcpy(pc->PARAMETER_FILE, "out.bpr");
        QUENDAL_SAVE_PARAMETER_FILE(pc);
    }
    close(fd);
    return 0;
}
