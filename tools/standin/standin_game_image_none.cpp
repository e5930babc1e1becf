// Outside Windows there is no game program to start: the stand-in executable is data only.
#include "standin_exe.h"

namespace standin {

bool GameProgramImage(std::vector<uint8_t>& image) {
  image.clear();
  return true;
}

}  // namespace standin
