#pragma once
// The kinds of ".ZRU" file the team data reader knows.
#include <string>

enum ZruKind : int {
  ZRU_KIND_UNKNOWN = 0,
  ZRU_KIND_100 = 100,  // header "set", layout A
  ZRU_KIND_120 = 120,  // header "120", layout B
  ZRU_KIND_160 = 160,  // header "KESTRIN" with version 160, layout B
  ZRU_KIND_170 = 170,
  ZRU_KIND_180 = 180,
};

// The kind named by the file's first bytes (case ignored), or ZRU_KIND_UNKNOWN when the header is
// not one of them, the file cannot be read or its checksum trailer does not verify.
int IdentifyZruFile(const std::string& path);
