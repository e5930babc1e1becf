#pragma once
// Small helpers shared by the native tests: private scratch folders and whole-file access.
#include <cstdint>
#include <string>
#include <vector>

// A fresh, empty folder for one test (below the build folder), named after the running test.
std::string MakeTestFolder();

std::vector<uint8_t> ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);
void WriteWholeFile(const std::string& path, const std::string& text);
// The names of the entries directly in a folder (files and folders), sorted.
std::vector<std::string> EntriesOf(const std::string& folder);

// Runs a program of the build's bin folder with its arguments (already quoted for the shell) and
// gives its exit code (-1 when it did not exit normally) and its output, stdout and stderr.
int RunBuiltProgram(const std::string& program, const std::string& arguments, std::string* output = nullptr);

// A full disk, as a process meets it: `work` runs in a child process whose files cannot grow past
// `bytes` (writes beyond fail with an error, as on a full disk). Gives 1 when `work` returned true,
// 0 when false, -1 when the child did not finish normally.
int RunWithWriteLimit(uint64_t bytes, bool (*work)(void* context), void* context);
// The same for a program of the build's bin folder (the limit in 512-byte blocks).
int RunBuiltProgramWithWriteLimit(unsigned blocks, const std::string& program, const std::string& arguments,
                                  std::string* output = nullptr);
