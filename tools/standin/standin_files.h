#pragma once
// Small helpers the stand-in writers share: paths inside the installation, writing and removing
// its files, and little-endian values in byte images.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "standin.h"

namespace standin {

// "FOLDER\name" in the program's path form.
std::string PathIn(const StandinOptions& options, const std::string& name);

// Writes a whole file of the installation; false with a message in `error`.
bool WriteInstallationFile(const StandinOptions& options, const std::string& name,
                           const std::vector<uint8_t>& bytes, std::string& error);
// Removes a file of the installation if it is there (a fault option asks for it to be absent);
// false with a message in `error` when it stays.
bool RemoveInstallationFile(const StandinOptions& options, const std::string& name, std::string& error);

// Deterministic filler, so files look like real contents and a read at a wrong offset finds
// neither zeros nor the right values. The same seed gives the same bytes.
void FillPseudoRandom(std::vector<uint8_t>& bytes, uint32_t seed, uint8_t mask = 0xFF);

void Put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value);
void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value);
void PutBytes(std::vector<uint8_t>& bytes, size_t at, const void* data, size_t n);
// A NUL-padded text field of `size` bytes.
void PutText(std::vector<uint8_t>& bytes, size_t at, const char* text, size_t size);

// The game file checksum trailer of everything before the last 4 bytes, written into them.
void SealWithChecksum(std::vector<uint8_t>& bytes);

}  // namespace standin
