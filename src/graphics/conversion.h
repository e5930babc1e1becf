#pragma once
// Conversion between the two variants of an image ("Générer Hardware" / "Générer Software").
#include <cstddef>
#include <cstdint>

// Every pixel index v of the 8-bit `source` becomes entry v of the source's own colour table (the
// game palette in the program's own images). `destination` receives a 24-bit PackedDib of the same
// size. False, destination untouched, unless the source's header is width x height, 8-bit.
bool SoftwareToHardware(const uint8_t* source, int width, int height, uint8_t* destination);

// Every 24-bit pixel becomes its ColourCube index; 255 then becomes 39 and, unless keepZero is
// set, 0 becomes 16 (so a converted picture has no transparent pixel unless asked). The result is
// an 8-bit PackedDib with the game palette. False, destination untouched, unless the source's
// header is width x height, 24-bit.
bool HardwareToSoftware(const uint8_t* source, int width, int height, uint8_t* destination,
                        bool keepZero);

// The same rule for `count` pixels given as blue, green, red triples, into `indexes`.
void ConvertPixelsToSoftware(const uint8_t* bgr, size_t count, uint8_t* indexes, bool keepZero);
