// Named shared memory of the window driver: create (mode 0600) or map an existing name.
#pragma once

#include <cstdint>
#include <string>

namespace pmwin {

struct NamedMemory {
  void* base = nullptr;
  uint64_t size = 0;
  bool creator = false;
  std::string name;  // the system's name, "\sharemem\..."
};

// Creates a new mapping of size bytes (zeroed); false when the name is taken or memory is short.
bool CreateNamedMemory(const std::string& name, uint64_t size, NamedMemory* out);
// Maps an existing name read-write; false when it does not exist. size is the mapped size.
bool OpenNamedMemory(const std::string& name, NamedMemory* out);
// Unmaps; the creator also removes the name.
void ReleaseNamedMemory(NamedMemory* memory);

}  // namespace pmwin
