/*
 * Patches values into byte images in memory and writes or removes whole files in the installation
 * folder. Filler overwrites the entire image, so it goes in first, then the values, and the
 * checksum last because it covers them. The file functions report failure by returning false with
 * a message, the Put functions by throwing std::out_of_range.
 */
#include "standin_files.h"

#include <cstring>

#include "platform/file_system.h"

namespace standin {

std::string PathIn(const StandinOptions& options, const std::string& name) {
  return options.folder + "\\" + name;
}

bool WriteInstallationFile(const StandinOptions& options, const std::string& name,
                           const std::vector<uint8_t>& bytes, std::string& error) {
  const std::string path = PathIn(options, name);
  if (!ReplaceFileSafely(path, bytes.data(), bytes.size())) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

bool RemoveInstallationFile(const StandinOptions& options, const std::string& name, std::string& error) {
  const std::string path = PathIn(options, name);
  if (!FileExists(path)) return true;
  // Windows refuses to delete a file marked read-only.
  ClearReadOnly(path);
  if (!DeleteFileAt(path)) {
    error = "cannot remove " + path;
    return false;
  }
  return true;
}

void FillPseudoRandom(std::vector<uint8_t>& bytes, uint32_t seed, uint8_t mask) {
  // Xorshift never leaves state 0, so a zero seed would fill everything with zeros.
  uint32_t state = seed ? seed : 0x9E3779B9u;
  for (uint8_t& byte : bytes) {
    // xorshift32: cheap, and the same sequence on every host.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    byte = static_cast<uint8_t>((state >> 11) & mask);
  }
}

void Put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
  bytes.at(at) = static_cast<uint8_t>(value);
  bytes.at(at + 1) = static_cast<uint8_t>(value >> 8);
}

void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<uint8_t>(value >> (8 * i));
}

void PutBytes(std::vector<uint8_t>& bytes, size_t at, const void* data, size_t n) {
  // With at and n both 0, the range check below would wrap round and throw.
  if (n == 0) return;
  bytes.at(at + n - 1);  // range check before copying
  std::memcpy(bytes.data() + at, data, n);
}

void PutText(std::vector<uint8_t>& bytes, size_t at, const char* text, size_t size) {
  if (size == 0) return;
  std::vector<uint8_t> field(size, 0);
  const size_t length = std::strlen(text);
  // Longer text is cut to leave a final NUL: "ABCD" in a 4-byte field becomes "ABC" and NUL.
  std::memcpy(field.data(), text, length < size ? length : size - 1);
  PutBytes(bytes, at, field.data(), size);
}

void SealWithChecksum(std::vector<uint8_t>& bytes) {
  uint16_t sum = 0, rotating = 0;
  // Needs at least 4 bytes, as the subtraction is unsigned.
  const size_t covered = bytes.size() - 4;
  for (size_t i = 0; i < covered; ++i) {
    sum = static_cast<uint16_t>(sum + bytes[i]);
    // Rotating left by 3 bits makes this sum depend on byte order: bytes 1, 2 give 10 and 2, 1
    // give 17, while the plain sum is 3 for both.
    rotating = static_cast<uint16_t>(((rotating << 3) | (rotating >> 13)) + bytes[i]);
  }
  Put16(bytes, covered, sum);
  Put16(bytes, covered + 2, rotating);
}

}  // namespace standin
