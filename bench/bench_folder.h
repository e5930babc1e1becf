#pragma once
// A benchmark's working folder below the system's temporary folder: this run's own (two runs at
// once never share one, and never clobber each other's files) and removed when the run ends.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

inline std::filesystem::path RunBenchFolder(const std::string& name) {
  struct Removal {
    std::vector<std::filesystem::path> folders;
    ~Removal() {
      std::error_code ignored;
      for (const auto& folder : folders) std::filesystem::remove_all(folder, ignored);
    }
  };
  static Removal removal;
  const auto folder = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  bool known = false;
  for (const auto& f : removal.folders) known = known || f == folder;
  if (!known) removal.folders.push_back(folder);
  return folder;
}
