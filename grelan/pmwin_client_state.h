// The client's per-process window-driver state, shared by the client function files.
#pragma once

#include "grelan/pmwin_command.h"
#include "grelan/pmwin_shared_block.h"

#include <optional>

namespace pmwin {

// Writes one command in one 16-byte message: 0, or PMWIN_ERR_PIPE.
int32_t SendCommand(int32_t code, int32_t argument1, int32_t argument2, int32_t argument3);
// The mapped shared block while a server runs.
std::optional<PmWinSharedBlock> SharedBlock();
// Fixed poll step of every wait of the client.
constexpr int32_t kPollStepMs = 30;
void SleepOneStep();

} // namespace pmwin
