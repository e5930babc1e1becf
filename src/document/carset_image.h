#pragma once
// Reading one image of a car-set file (ReadCarSetImage), in probe mode (does the file hold it?) or
// read mode (decode it). The pages' fetches use it for SLOT_CARSET slots and the load to probe.
//
// The file is outside input: every offset and size it gives is checked against its length before
// anything is read or allocated, and nothing is written outside the caller's image.
#include <cstdint>
#include <string>
#include <vector>

#include "document/carset_format.h"

struct FileHandle;

enum CarSetImageMode { CARSET_PROBE, CARSET_READ };

enum CarSetImageResult : int {
  CARSET_IMAGE_FAILED = -1,    // read mode: the image could not be obtained; probe: damaged section
  CARSET_IMAGE_ABSENT = 0,     // probe: the file does not hold the slot
  CARSET_IMAGE_STORED = 3,     // probe: a block is stored; read: the image is in `out`
  CARSET_IMAGE_CONVERTED = 4,  // probe: the slot is a conversion of the other variant (no block)
};

// `path` is a car-set file of format `formatVersion` (the document's documentVersion). `index` is
// the team (per-team sections), the tyre set 0..1 (tyre sections) or 0; `variant` is ignored by
// the single-variant sections (rain tyres, driver menus), which are Hardware. In read mode `out`
// receives the image as a PackedDib of the section's size (SectionDibSize bytes; Software images
// get the game palette); read mode answers CARSET_IMAGE_STORED or CARSET_IMAGE_FAILED.
// Probe mode answers absent, stored or converted (converted only in the sections that store no
// block for it), or CARSET_IMAGE_FAILED when the file cannot be opened as a car set or the
// section's table lies outside it.
CarSetImageResult ReadCarSetImage(const std::string& path, uint32_t formatVersion,
                                  CarSetSection section, int index, GraphicsVariant variant,
                                  CarSetImageMode mode, uint8_t* out);

// --- The same on a file already open (the load probes every slot through one handle) ---------

struct CarSetFileView {
  FileHandle* file = nullptr;
  uint64_t length = 0;                   // the whole file, trailer included
  uint8_t header[CARSET_HEADER_SIZE]{};  // the first 200 bytes
};

// Opens `path` for reading and reads its header. False (nothing left open) when the file cannot
// be opened, is shorter than a header and a trailer, or does not start with the magic.
bool OpenCarSetView(const std::string& path, CarSetFileView& view);
void CloseCarSetView(CarSetFileView& view);

// Offset just past the last byte a section may use: the start of the trailer.
inline uint64_t CarSetContentEnd(const CarSetFileView& view) { return view.length - CARSET_TRAILER_SIZE; }

CarSetImageResult ReadCarSetImageFrom(const CarSetFileView& view, uint32_t formatVersion,
                                      CarSetSection section, int index, GraphicsVariant variant,
                                      CarSetImageMode mode, uint8_t* out);

// Reads `n` bytes at `offset`, only when they lie wholly before the trailer.
bool ReadCarSetRange(const CarSetFileView& view, uint64_t offset, void* buffer, size_t n);

// The slot's whole image block (flag, size and data) as the file stores it, for copying it
// unchanged into another car-set file. True only when ReadCarSetImageFrom would read the image:
// the block lies inside the file, a raw block has the image's size and a compressed stream gives
// exactly the image's pixels (checked without decoding them).
bool ReadCarSetBlockFrom(const CarSetFileView& view, uint32_t formatVersion, CarSetSection section, int index,
                         GraphicsVariant variant, std::vector<uint8_t>& block);
