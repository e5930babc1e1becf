// velarik-cli's JSON reader, on any text: it must answer without crashing, and a value it takes
// must be whole (nothing after it).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The reader belongs to velarik-cli, not to the core: the target builds it in.
#include "../cli/json_reader.cpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  JsonValue root;
  std::string problem;
  const bool ok = ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), root, problem);
  if (ok == !problem.empty()) __builtin_trap();
  if (ok && root.kind == JSON_OBJECT) (void)JsonField(root, "levels");
  return 0;
}
