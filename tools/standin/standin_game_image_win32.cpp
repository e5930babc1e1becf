// The game program that starts the stand-in ZRV.EXE, carried as a resource of the generator.
#include <windows.h>

#include "standin_exe.h"
#include "standin_resources.h"

namespace standin {

bool GameProgramImage(std::vector<uint8_t>& image) {
  image.clear();
  HRSRC resource = FindResourceW(nullptr, MAKEINTRESOURCEW(STANDIN_GAME_PROGRAM_RESOURCE), RT_RCDATA);
  if (!resource) return false;
  HGLOBAL loaded = LoadResource(nullptr, resource);
  const DWORD size = SizeofResource(nullptr, resource);
  const auto* bytes = static_cast<const uint8_t*>(loaded ? LockResource(loaded) : nullptr);
  if (!bytes || size == 0) return false;
  image.assign(bytes, bytes + size);
  return true;
}

}  // namespace standin
