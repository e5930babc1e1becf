#pragma once
// The masks that prepare the game's eleven generic crew textures (JamId 100 to 110) for the crew
// colours: per texture rows x 256 bytes, one per pixel of its 256-pixel-wide sheet, bottom row
// first (the order of a PackedDib's rows). The files in src/resources/crew_masks/ are the source;
// the build embeds them (crew_masks_data.cpp, generated).
//
// A mask fits one texture pixel for pixel, so each carries the fingerprint of the texture it was
// made for (CrewTextureFingerprint of the decoded, unprepared sheet); preparation leaves any other
// texture alone.
#include <cstddef>
#include <cstdint>

struct CrewMask {
  int jamId;
  int rows;
  uint64_t fingerprint;
  const uint8_t* bytes;  // rows * 256
  size_t size;
};

// The mask of a generic crew texture; null when the program carries none for that id.
const CrewMask* FindCrewMask(int jamId);
