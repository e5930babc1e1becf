#pragma once
// Shared pieces of the car-set file tests: a fresh car set with its own working folder, test
// pictures on disk, building and finishing car-set files byte by byte, and a snapshot of the whole
// document to prove that a failed operation changed nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "document/app_state.h"
#include "document/carset_checksum.h"
#include "document/carset_format.h"
#include "document/new_car_set.h"
#include "document/slots.h"
#include "document_fixture.h"
#include "graphics/bitmap_file.h"
#include "graphics/byte_cursor.h"
#include "graphics/packed_dib.h"
#include "livery/slot_sources.h"
#include "platform/file_system.h"
#include "test_support.h"

// A fresh car set whose working folder is a private folder of the test.
struct CarSetTest : ::testing::Test, AllocatedApp {
  std::string folder;
  CarSetTest() {
    folder = MakeTestFolder();
    const std::string work = folder + "/work";
    EXPECT_TRUE(CreateFolderAt(work));
    std::memset(app.workFolder, 0, PATH_CAPACITY);
    std::strncpy(app.workFolder, work.c_str(), PATH_CAPACITY - 1);
    NewCarSet(app);
  }
  std::string Path(const std::string& name) const { return folder + "/" + name; }
};

// Pixel value of a test picture: varied enough that its raw form is the smaller one, unless
// `flat` asks for a picture of one colour per 64-pixel stretch (which compresses well).
inline uint8_t TestPixel(size_t i, int seed, bool flat) {
  if (flat) return static_cast<uint8_t>(seed * 31 + static_cast<int>(i / 64) % 7);
  return static_cast<uint8_t>((i * 2654435761u + static_cast<size_t>(seed) * 97u) >> 13);
}

// A PackedDib of the graphic's variant filled with the test pattern. Hardware pixels have the low
// bits that the 16-bit run-length form drops already clear (blue and red 5 bits, green 6), so a
// picture comes back from a car-set file exactly, whichever form its block took.
inline std::vector<uint8_t> TestImage(int width, int height, GraphicsVariant variant, int seed,
                                      bool flat = false, bool exact565 = true) {
  std::vector<uint8_t> image(DibSize(width, height, variant));
  WriteDibHeader(image.data(), width, height, variant);
  const size_t n = DibStride(width, VariantBitCount(variant)) * static_cast<size_t>(height);
  uint8_t* pixels = DibPixels(image.data());
  for (size_t i = 0; i < n; ++i) {
    pixels[i] = TestPixel(i, seed, flat);
    if (variant == VARIANT_HARDWARE && exact565) pixels[i] &= (i % 3 == 1) ? 0xFC : 0xF8;
  }
  return image;
}

inline std::vector<uint8_t> SectionTestImage(CarSetSection section, GraphicsVariant variant, int seed,
                                             bool flat = false) {
  const CarSetSectionLayout& layout = SectionLayout(section);
  return TestImage(layout.width[variant], layout.height[variant], variant, seed, flat);
}

// Puts a test picture into a bitmap file and makes the slot SLOT_FILE with it.
inline std::vector<uint8_t> LoadSlotFromTestBitmap(CarSetTest& t, const SlotRef& slot, int seed,
                                                   bool flat = false) {
  int width = 0, height = 0;
  EXPECT_TRUE(GraphicImageSize(slot.graphic, slot.variant, width, height));
  std::vector<uint8_t> image = TestImage(width, height, slot.variant, seed, flat);
  const std::string path = t.Path("pic" + std::to_string(slot.graphic) + "_" + std::to_string(slot.index) +
                                  "_" + std::to_string(slot.variant) + ".bmp");
  EXPECT_TRUE(SaveBitmapFile(path, image.data(), width, height));
  EXPECT_TRUE(SetSlotSource(slot, SLOT_FILE, path));
  return image;
}

inline std::vector<uint8_t> PixelsOf(const std::vector<uint8_t>& dib) {
  DibShape shape;
  if (!ReadDibShape(dib.data(), shape)) return {};
  const size_t n = DibStride(shape.width, shape.bitCount) * static_cast<size_t>(shape.height);
  const uint8_t* p = DibPixels(dib.data());
  return std::vector<uint8_t>(p, p + n);
}

// --- Building files by hand ------------------------------------------------------------------

inline void PutU16At(std::vector<uint8_t>& bytes, size_t at, uint16_t v) { PutU16(bytes.data() + at, v); }
inline void PutU32At(std::vector<uint8_t>& bytes, size_t at, uint32_t v) { PutU32(bytes.data() + at, v); }

// A 200-byte header of the given version and revision with an empty directory.
inline std::vector<uint8_t> HandHeader(uint16_t version, uint8_t revision) {
  std::vector<uint8_t> bytes(CARSET_HEADER_SIZE, 0);
  std::memcpy(bytes.data(), "Velarik", 7);
  PutU16At(bytes, 7, version);
  bytes[9] = revision;
  return bytes;
}

inline void SetDirectory(std::vector<uint8_t>& bytes, size_t entry, uint8_t count, uint32_t offset) {
  bytes[entry] = count;
  PutU32At(bytes, entry + 1, offset);
}

// Appends the trailer CarSetChecksum gives for the bytes so far.
inline void FinishFile(std::vector<uint8_t>& bytes) {
  const CarSetTrailer trailer = CarSetChecksum(bytes.data(), bytes.size());
  uint8_t tail[CARSET_TRAILER_SIZE];
  EncodeCarSetTrailer(trailer, tail);
  bytes.insert(bytes.end(), tail, tail + CARSET_TRAILER_SIZE);
}

// Rewrites the trailer of a finished file after its content was changed.
inline void RefinishFile(std::vector<uint8_t>& bytes) {
  bytes.resize(bytes.size() - CARSET_TRAILER_SIZE);
  FinishFile(bytes);
}

// A length-prefixed string of the team-data stream.
inline void AppendText(std::vector<uint8_t>& out, const std::string& text) {
  out.push_back(static_cast<uint8_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

// --- The whole document, for "nothing changed" ----------------------------------------------

struct DocumentSnapshot {
  std::vector<uint8_t> bytes;
};

inline void AddBlock(DocumentSnapshot& s, const void* data, size_t n) {
  const auto* p = static_cast<const uint8_t*>(data);
  s.bytes.insert(s.bytes.end(), p, p + n);
}

inline DocumentSnapshot SnapshotDocument(const AppState& app) {
  DocumentSnapshot s;
  AddBlock(s, app.teams, sizeof(TeamRecord) * TEAM_RECORD_COUNT);
  AddBlock(s, app.tyres, sizeof(TyreSet) * TYRE_SET_COUNT);
  AddBlock(s, app.pitStands, sizeof(PitStandSlot) * PIT_STAND_COUNT);
  AddBlock(s, app.season, sizeof(SeasonSettings));
  AddBlock(s, app.infoText, INFO_TEXT_CAPACITY);
  AddBlock(s, app.helmetImages, HELMET_IMAGES_SIZE);
  AddBlock(s, app.helmetsPresent, sizeof app.helmetsPresent);
  AddBlock(s, app.documentPath, PATH_CAPACITY);
  AddBlock(s, &app.hasInfoText, sizeof app.hasInfoText);
  AddBlock(s, &app.documentVersion, sizeof app.documentVersion);
  AddBlock(s, &app.documentModified, sizeof app.documentModified);
  return s;
}

inline bool SameDocument(const DocumentSnapshot& a, const DocumentSnapshot& b) { return a.bytes == b.bytes; }
