// A stand-in for the outside window-server program: connects to the client named by the process
// id argument, publishes a usable size, and records each command's code on standard output.
#include "grelan/pmwin.h"
#include "grelan/pmwin_command.h"
#include "grelan/pmwin_names.h"
#include "grelan/pmwin_shared_block.h"
#include "platform/os2/pipe.h"
#include "platform/os2/shared_memory.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const long client = std::strtol(argv[1], nullptr, 10);
    os2::PacketPipe pipe;
    if (os2::ConnectPipe(PmWinPipeName(client), &pipe, 3000, static_cast<PID>(client)) != NO_ERROR) {
        return 3;
    }
    void* block = nullptr;
    if (DosGetNamedSharedMem(&block, PmWinSharedBlockName(client).c_str(), PAG_READ | PAG_WRITE) != NO_ERROR) {
        return 4;
    }
    PmWinSharedBlock(block).PublishLimits(800, 600);
    for (;;) {
        PmWinCommand::Wire wire{};
        size_t got = 0;
        if (pipe.Read(wire.data(), wire.size(), &got, 5000) != NO_ERROR || got != wire.size())
            break;
        const PmWinCommand c = PmWinCommand::Decode(wire);
        std::printf("%d\n", c.code);
        std::fflush(stdout);
        if (c.code == PMWIN_CMD_QUIT)
            break;
    }
    return DosFreeMem(block) == NO_ERROR ? 0 : 1;
}
