#pragma once
// Conversion between the two variants of an image ("Générer Hardware" / "Générer Software").
#include <cstddef>
#include <cstdint>

#include "graphics/picture_options.h"

// Every pixel index v of the 8-bit `source` becomes entry v of the source's own colour table (the
// game palette in the program's own images). `destination` receives a 24-bit PackedDib of the same
// size. False, destination untouched, unless the source's header is width x height, 8-bit.
bool SoftwareToHardware(const uint8_t* source, int width, int height, uint8_t* destination);

// Every 24-bit pixel becomes its ColourCube index; 255 then becomes 39 and, unless keepZero is
// set, 0 becomes 16 (so a converted picture has no transparent pixel unless asked). The result is
// an 8-bit PackedDib with the game palette. False, destination untouched, unless the source's
// header is width x height, 24-bit.
// With CONVERSION_DITHER each pixel's error against its palette colour is spread over the pixels
// not yet converted (DitherToSoftware); the 255 and 0 rules hold the same way.
bool HardwareToSoftware(const uint8_t* source, int width, int height, uint8_t* destination,
                        bool keepZero, SoftwareConversion conversion = CONVERSION_NEAREST);

// Floyd-Steinberg error diffusion, serpentine (each row runs the other way than the one before),
// into the game palette. A pixel whose own colour is nearest to the transparent index is kept
// apart: it becomes index 0 with keepZero and grey 16 without, and neither takes nor gives error,
// so a transparent background stays exactly transparent (or plain grey) and its edge does not
// bleed into the picture. No other pixel becomes 0, with or without keepZero.
// `bgr` holds `height` rows of `width` pixels, `sourceStride` bytes apart; `indexes` rows are
// `stride` bytes apart.
void DitherToSoftware(const uint8_t* bgr, size_t sourceStride, int width, int height, uint8_t* indexes,
                      size_t stride, bool keepZero);

// The same rule for `count` pixels given as blue, green, red triples, into `indexes`.
void ConvertPixelsToSoftware(const uint8_t* bgr, size_t count, uint8_t* indexes, bool keepZero);
