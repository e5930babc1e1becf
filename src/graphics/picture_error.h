#pragma once
// How far a Software picture is from the 24-bit picture it was made from, as the eye sees it from a
// little way off: over square blocks, the mean source colour against the mean palette colour of the
// same block, the three channels' differences summed (0..765) and averaged over the blocks. Used
// to show what dithering buys (the benchmark, the tests).
#include <cstdint>

// `hardware` and `software` are PackedDibs of width x height; blocks of `block` x `block` pixels
// from the first row in memory (a partial block at the edges counts with the pixels it has).
double MeanBlockError(const uint8_t* hardware, const uint8_t* software, int width, int height, int block);
