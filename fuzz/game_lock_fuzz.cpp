// Fuzzing the game lock file's reader: any bytes are refused or give a kind and a process number
// that a lock file written back with them (within the reader's size limit) reads the same.
#include <cstdint>
#include <string>

#include "fuzz_memory_file.h"
#include "platform/game_lock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!PutFuzzMemoryFile(data, size)) return 0;
  std::string kind;
  uint32_t process = 0;
  if (!ReadGameLockHolder(FuzzMemoryFilePath(), kind, process)) return 0;
  if (kind.find(' ') != std::string::npos || size > 256) __builtin_trap();
  const std::string again = "velarik-lock " + kind + " " + std::to_string(process) + "\n";
  if (again.size() > 256) return 0;  // a lock file that long is refused by its size alone
  if (!PutFuzzMemoryFile(reinterpret_cast<const uint8_t*>(again.data()), again.size())) return 0;
  std::string kindAgain;
  uint32_t processAgain = 0;
  if (!ReadGameLockHolder(FuzzMemoryFilePath(), kindAgain, processAgain) || kindAgain != kind || processAgain != process)
    __builtin_trap();
  return 0;
}
