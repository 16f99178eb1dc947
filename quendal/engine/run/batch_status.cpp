// The failure mark of a run without windows.
#include "quendal/engine/run/batch_status.h"

#include <atomic>

namespace {

std::atomic<int> g_batch_failed{0};

} // namespace

void MarkBatchFailed() { g_batch_failed = 1; }

int BatchExitStatus() { return g_batch_failed.load(); }
