#pragma once
// Mapping blocks of sheet rows through a 256-entry byte table: the inner step of decoding a
// Software JAM image whose pixels are local indexes into its colour table.
//
// On x86-64 processors that offer byte permutes over 64-byte registers (AVX-512 VBMI) the rows go
// 64 pixels a step; everywhere else, and whenever the wide path is switched off, a plain loop
// does the same work (jam_wide_paths.h switches the wide one off). Both give the same bytes for
// every input.
#include <cstddef>
#include <cstdint>

// For each of `rows` rows: out[x] = map[in[x]] for x in 0..width-1, then `in` advances by
// `inStride` bytes and `out` by `outStride` (negative for a bitmap's bottom-up rows). The rows of
// `in` and `out` never overlap; `map` holds 256 bytes.
void MapSheetRows(const uint8_t* in, ptrdiff_t inStride, uint8_t* out, ptrdiff_t outStride, int rows, int width,
                  const uint8_t* map);

// True when this processor runs the wide path (and it has not been switched off).
bool WideSheetMappingInUse();
