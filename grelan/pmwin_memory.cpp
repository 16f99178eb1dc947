// Named shared memory on POSIX shm: "\sharemem\NAME" becomes "/NAME" in upper case.
#include "grelan/pmwin_memory.h"

#include <cctype>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pmwin {
namespace {

// Creates, maps and releases named shared memory, translating each system name to a POSIX one
// through ShmName. Creator and opener meet only because both use that translation. The creator
// flag and the name kept in NamedMemory decide whether release also removes the name. The prefix
// must stay in lower case, as names are lowered before the comparison.
constexpr const char kPrefix[] = "\\sharemem\\";

bool ShmName(const std::string& name, std::string* out) {
  const std::string prefix = kPrefix;
  if (name.size() <= prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(name[i])) != prefix[i]) return false;
  }
  out->assign(1, '/');
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    // POSIX names portably allow a slash only at the front, so one inside the name is refused; a
    // backslash becomes a dot.
    if (c == '/' || c < 0x20) return false;
    out->push_back(c == '\\' ? '.' : static_cast<char>(std::toupper(c)));
  }
  return true;
}

bool Map(int fd, uint64_t size, NamedMemory* out) {
  void* base = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (base == MAP_FAILED) return false;
  out->base = base;
  out->size = size;
  return true;
}

}  // namespace

bool CreateNamedMemory(const std::string& name, uint64_t size, NamedMemory* out) {
  std::string shm;
  if (size == 0 || !ShmName(name, &shm)) return false;
  // O_EXCL makes the call fail on a name already in use instead of sharing its memory.
  const int fd = shm_open(shm.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool ok = ftruncate(fd, static_cast<off_t>(size)) == 0 && Map(fd, size, out);
  // The mapping outlives the descriptor.
  close(fd);
  if (!ok) {
    // Frees the name again, so a later attempt is not refused because of this one.
    shm_unlink(shm.c_str());
    return false;
  }
  out->creator = true;
  out->name = name;
  return true;
}

bool OpenNamedMemory(const std::string& name, NamedMemory* out) {
  std::string shm;
  if (!ShmName(name, &shm)) return false;
  const int fd = shm_open(shm.c_str(), O_RDWR | O_CLOEXEC, 0);
  if (fd < 0) return false;
  struct stat st{};
  // A size of 0 is refused: the creator may not have reached its ftruncate yet, and an empty
  // mapping is impossible.
  const bool ok = fstat(fd, &st) == 0 && st.st_size > 0 &&
                  Map(fd, static_cast<uint64_t>(st.st_size), out);
  close(fd);
  if (!ok) return false;
  out->creator = false;
  out->name = name;
  return true;
}

void ReleaseNamedMemory(NamedMemory* memory) {
  if (memory->base != nullptr) munmap(memory->base, memory->size);
  std::string shm;
  // Removing the name leaves other processes' existing mappings intact; only new opens fail.
  if (memory->creator && ShmName(memory->name, &shm)) shm_unlink(shm.c_str());
  *memory = NamedMemory{};
}

}  // namespace pmwin
