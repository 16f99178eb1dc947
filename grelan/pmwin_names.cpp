// Object names of the window driver: process id with at least four digits, bitmap id with two.
#include "grelan/pmwin_names.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

std::string Format(const char* format, int64_t processId, int32_t bitmapId = 0) {
  char name[64];
  std::snprintf(name, sizeof name, format, static_cast<long long>(processId), bitmapId);
  return name;
}

}  // namespace

std::string PmWinPipeName(int64_t processId) { return Format("\\PIPE\\PMWINDRV%04lld", processId); }

std::string PmWinSharedBlockName(int64_t processId) {
  return Format("\\sharemem\\PMWINDRV%04lld", processId);
}

std::string PmWinBitmapName(int64_t processId, int32_t bitmapId) {
  return Format("\\sharemem\\PMWINDRV%04lld.%02d", processId, bitmapId);
}

std::string PmWinPipeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string base = runtime != nullptr && runtime[0] == '/' ? runtime : "/tmp";
  return base + "/quendal-pmwin-" + std::to_string(getuid());
}

std::string PmWinPipeSocketPath(int64_t processId) {
  const std::string name = PmWinPipeName(processId);
  return PmWinPipeFolder() + "/" + name.substr(name.rfind('\\') + 1);
}
