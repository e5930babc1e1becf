// Reading the 187 keys of a team data file (.PER, a settings-form file) through the settings-file
// reader: parsed once and looked up in memory, beside the same reads when the file changes before
// every one of them (each read then opens, reads and parses the whole file, as every read once did).
#include <benchmark/benchmark.h>

#include <sys/time.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/settings_file.h"
#include "bench_folder.h"

namespace {

constexpr int SECTIONS = 11;
constexpr int KEYS_PER_SECTION = 17;  // 187 keys in all

struct Key {
  std::string section, name;
};

std::string WrittenFile(std::vector<Key>& keys) {
  const auto dir = RunBenchFolder("velarik-settings-bench");
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "TEAMS.PER").string();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (int s = 0; s < SECTIONS; ++s) {
    out << "[Equipe" << s << "]\r\n";
    for (int k = 0; k < KEYS_PER_SECTION; ++k) {
      keys.push_back({"Equipe" + std::to_string(s), "Valeur" + std::to_string(k)});
      out << "Valeur" << k << "=" << (s * 100 + k) << "\r\n";
    }
  }
  return path;
}

void BM_ReadAllKeysParsedOnce(benchmark::State& state) {
  std::vector<Key> keys;
  const std::string path = WrittenFile(keys);
  for (auto _ : state)
    for (const Key& key : keys) benchmark::DoNotOptimize(ReadProfileInt(path, key.section, key.name, 0));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}
BENCHMARK(BM_ReadAllKeysParsedOnce);

void BM_ReadAllKeysFileChangedBeforeEachRead(benchmark::State& state) {
  std::vector<Key> keys;
  const std::string path = WrittenFile(keys);
  long stamp = 1000000;
  for (auto _ : state)
    for (const Key& key : keys) {
      const timeval times[2] = {{++stamp, 0}, {stamp, 0}};  // a new version: read and parsed again
      ::utimes(path.c_str(), times);
      benchmark::DoNotOptimize(ReadProfileInt(path, key.section, key.name, 0));
    }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}
BENCHMARK(BM_ReadAllKeysFileChangedBeforeEachRead);

}  // namespace
