// The one-time preparation of the generic crew textures and the two crew caches, on stand-in
// installations: what is prepared, what is skipped or left alone, the backups and the caches.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <set>

#include "game/file_checksum.h"
#include "game/game_fixture.h"
#include "graphics/bitmap_file.h"
#include "graphics/jam_file.h"
#include "graphics/jam_names.h"
#include "graphics/packed_dib.h"
#include "livery/crew_colours.h"
#include "livery/crew_masks.h"
#include "livery/crew_textures.h"
#include "platform/file_system.h"

namespace {

std::string WriteGame(const std::string& folder, const std::string& options = "") {
  std::string output;
  EXPECT_EQ(RunBuiltProgram("velarik-standin", Quoted(folder) + " " + options, &output), 0) << output;
  return folder;
}

// The result is in the program's own path form, so it goes through HostPath before a host call
// such as mkdir gets it.
std::string TexturePath(const std::string& game, int id) { return JamPath(game, id, VARIANT_SOFTWARE); }
// The bytes of a game file named the program's way (backslashes, any letter case).
std::vector<uint8_t> GameBytes(const std::string& path) { return ReadWholeFile(HostPath(path)); }

// Decodes a texture into a 256-pixel-wide DIB whose height comes from the id's known shape. Tests
// that compare these sheets compare pictures, while those that use GameBytes compare the stored
// files byte for byte.
std::vector<uint8_t> Sheet(const std::string& game, int id) {
  JamShape shape;
  EXPECT_TRUE(JamKnownShape(id, VARIANT_SOFTWARE, shape));
  std::vector<uint8_t> sheet(DibSize(256, shape.rows, VARIANT_SOFTWARE));
  EXPECT_TRUE(JamRead(game, id, VARIANT_SOFTWARE, shape.rows, shape.images, sheet.data())) << id;
  return sheet;
}

// Records what UpdateCrewTextures shows in its window.
struct Window {
  // The hooks add to these fields and nothing resets them, so a test that runs the update twice
  // needs a new Window for the second run.
  int opened = 0, closed = 0, total = 0, steps = 0;
  std::vector<std::pair<int, int>> counters;
  std::vector<unsigned> actions;
  std::vector<std::string> files;
  CrewPreparationWindow hooks;
  // The lambdas capture nothing and find their Window again through the context pointer. Both
  // contexts hold this object's address, so a Window must stay where it was built: a copy would
  // still record into the first one.
  Window() {
    hooks.context = this;
    hooks.open = [](void* c, int n) { static_cast<Window*>(c)->opened++, static_cast<Window*>(c)->total = n; };
    hooks.close = [](void* c) { static_cast<Window*>(c)->closed++; };
    hooks.reporter.context = this;
    hooks.reporter.setCounter = [](void* c, int n, int total) { static_cast<Window*>(c)->counters.push_back({n, total}); };
    hooks.reporter.step = [](void* c, int d) { static_cast<Window*>(c)->steps += d; };
    hooks.reporter.setAction = [](void* c, unsigned, unsigned item) { static_cast<Window*>(c)->actions.push_back(item); };
    hooks.reporter.setFile = [](void* c, const char* path, unsigned) { static_cast<Window*>(c)->files.push_back(path); };
  }
};

class CrewTextures : public ::testing::Test {
 protected:
  // Every test gets a folder and a game of its own. The cache paths are only named here, not
  // created, and the original file bytes are read before a test can change them.
  void SetUp() override {
    folder = MakeTestFolder();
    game = WriteGame(folder + "/game");
    caches = CrewCaches{folder + "/PITJACK.DAT", folder + "/PITCOLOR.DAT"};
    for (int id = JAM_ID_GENERIC_CREW_FIRST; id <= JAM_ID_GENERIC_CREW_LAST; ++id)
      originals.push_back(GameBytes(TexturePath(game, id)));
  }
  // The content is no usable bitmap. It only has to exist, so that a test can see whether an
  // update deletes the caches or leaves them.
  void WriteCaches() {
    WriteWholeFile(caches.standardCrew, std::string("old"));
    WriteWholeFile(caches.colourPreview, std::string("old"));
  }
  std::vector<uint8_t> work = std::vector<uint8_t>(IMAGE_WORK_SIZE);
  std::string folder, game;
  CrewCaches caches;
  // Indexed by texture id less 100, so originals[5] holds the bytes of texture 105. The first
  // generic crew id must therefore stay 100, or the fixed indexes in the tests no longer fit.
  std::vector<std::vector<uint8_t>> originals;
};

TEST(CrewMasks, AreTheOnesTheStandinDraws) {
  const std::string folder = MakeTestFolder();
  WriteGame(folder + "/game", "--write-crew-masks " + Quoted(folder));
  const std::vector<uint8_t> listed = ReadWholeFile(folder + "/fingerprints.txt");
  const std::string list(listed.begin(), listed.end());
  for (int id = JAM_ID_GENERIC_CREW_FIRST; id <= JAM_ID_GENERIC_CREW_LAST; ++id) {
    const CrewMask* mask = FindCrewMask(id);
    ASSERT_NE(mask, nullptr) << id;
    JamShape shape;
    JamKnownShape(id, VARIANT_SOFTWARE, shape);
    EXPECT_EQ(mask->rows, shape.rows);
    const std::vector<uint8_t> drawn = ReadWholeFile(folder + "/crew_" + std::to_string(id) + ".bin");
    // The sizes must match before the memcmp below, which would otherwise read past the end of the
    // shorter buffer.
    ASSERT_EQ(drawn.size(), mask->size) << id;
    EXPECT_EQ(0, std::memcmp(drawn.data(), mask->bytes, mask->size)) << id;
    char line[64];
    // The line must have the builder's exact layout: id, rows and sixteen upper-case hex digits
    // with leading zeros. It is then searched for as a substring, so the order of the list does
    // not matter.
    std::snprintf(line, sizeof line, "%d %d %016llX", id, shape.rows, static_cast<unsigned long long>(mask->fingerprint));
    EXPECT_NE(list.find(line), std::string::npos) << line;
  }
  // 99 lies just below the first crew id, and an id without a mask gives null rather than a
  // neighbour's mask.
  EXPECT_EQ(FindCrewMask(99), nullptr);
}

struct Rule {
  uint8_t mask, before, after;
};

TEST(CrewMasks, RulesApplyInOrder) {
  // Each entry is a mask byte, a pixel and the expected pixel. The colours move in blocks of
  // sixteen: mask 253 takes 70, which is step 6 of the block at 64, to 215, which is 208 + 6 + 1.
  // The extra step stops at the block's end, so mask 246 takes 79 to 207, not to 208 in the next
  // block. A pixel from outside can land on the block's first colour, as 5 does under mask 243,
  // which gives 64, while 0 stays 0.
  const Rule RULES[] = {
      {0, 70, 70},     {255, 70, 70},   {243, 70, 71},   {243, 79, 79},   {243, 5, 64},    {243, 0, 0},
      {246, 64, 193},  {246, 79, 207},  {246, 5, 192},   {253, 70, 215},  {253, 9, 208},   {252, 150, 151},
      {252, 159, 159}, {252, 3, 144},   {252, 70, 70},   {254, 70, 182},  {254, 5, 5},     {247, 70, 246},
      {247, 50, 242},  {247, 64, 240},  {245, 165, 229}, {245, 70, 70},   {242, 140, 132}, {242, 135, 135},
      {242, 144, 144}, {244, 70, 70},
  };
  for (const Rule& r : RULES) {
    // ApplyCrewMask rewrites the pixel in place, so it works on a copy and the table entry stays
    // readable for the failure text.
    uint8_t p = r.before;
    ApplyCrewMask(&p, &r.mask, 1);
    EXPECT_EQ(p, r.after) << "mask " << int(r.mask) << " pixel " << int(r.before);
  }
}

// Three stages on one installation, in an order that matters: the first update prepares all eleven
// textures, the second must find nothing to do, and the restore then depends on the copies made by
// the first.
TEST_F(CrewTextures, PreparesEachStandinTextureOnceAndKeepsTheOriginal) {
  WriteCaches();
  Window window;
  CrewPreparationResult result;
  ASSERT_TRUE(UpdateCrewTextures(game, caches, work.data(), &window.hooks, &result));
  EXPECT_EQ(result.prepared.size(), 11u);
  EXPECT_TRUE(result.failed.empty() && result.unknown.empty());
  EXPECT_EQ(window.opened, 1);
  EXPECT_EQ(window.closed, 1);
  EXPECT_EQ(window.total, 11);
  EXPECT_EQ(window.steps, 11);
  ASSERT_EQ(window.counters.size(), 11u);
  EXPECT_EQ(window.counters.front(), std::make_pair(11, 11)) << "counting down";
  EXPECT_EQ(window.counters.back(), std::make_pair(1, 11));
  // The vector holds a single entry, so the action text is set once for the whole run, whereas the
  // file name and the counter are set for each of the eleven textures.
  EXPECT_EQ(window.actions, std::vector<unsigned>{5015});
  EXPECT_EQ(window.files.size(), 11u);
  EXPECT_FALSE(FileExists(caches.standardCrew)) << "caches go after a preparation";
  EXPECT_FALSE(FileExists(caches.colourPreview));

  // Each is what the stand-in gives as a prepared texture, sealed, and its original is kept.
  const std::string reference = WriteGame(folder + "/prepared", "--crew-textures prepared");
  for (int id = JAM_ID_GENERIC_CREW_FIRST; id <= JAM_ID_GENERIC_CREW_LAST; ++id) {
    EXPECT_TRUE(VerifyFileChecksum(TexturePath(game, id))) << id;
    // The decoded pictures are compared, so the two files may be encoded differently without
    // failing here.
    EXPECT_TRUE(Sheet(game, id) == Sheet(reference, id)) << id;
    EXPECT_TRUE(GameBytes(TexturePath(game, id) + ".old") == originals[id - 100]) << id;
  }

  // A second run: nothing read, rewritten or shown; the caches stay.
  std::vector<std::vector<uint8_t>> prepared;
  for (int id = JAM_ID_GENERIC_CREW_FIRST; id <= JAM_ID_GENERIC_CREW_LAST; ++id)
    prepared.push_back(GameBytes(TexturePath(game, id)));
  // The first update deleted both caches. They are written again so that the second run has
  // something it could wrongly delete.
  WriteCaches();
  Window again;
  // The same result object is passed again although it still lists eleven ids. The update has to
  // clear it, or the check for an empty list below would fail.
  ASSERT_TRUE(UpdateCrewTextures(game, caches, work.data(), &again.hooks, &result));
  EXPECT_EQ(again.opened, 0);
  EXPECT_TRUE(again.counters.empty() && again.files.empty());
  EXPECT_TRUE(result.prepared.empty());
  EXPECT_TRUE(FileExists(caches.standardCrew));
  for (int id = JAM_ID_GENERIC_CREW_FIRST; id <= JAM_ID_GENERIC_CREW_LAST; ++id)
    EXPECT_TRUE(GameBytes(TexturePath(game, id)) == prepared[id - 100]) << id;

  // The copies put the game back byte for byte.
  std::vector<int> restored;
  // Restoring moves in the other direction: each original returns under its own name and its .old
  // copy is gone afterwards, so a later update starts again from an unprepared game.
  ASSERT_TRUE(RestoreCrewTextures(game, caches, &restored));
  EXPECT_EQ(restored.size(), 11u);
  for (int id = JAM_ID_GENERIC_CREW_FIRST; id <= JAM_ID_GENERIC_CREW_LAST; ++id) {
    EXPECT_TRUE(GameBytes(TexturePath(game, id)) == originals[id - 100]) << id;
    EXPECT_FALSE(FileExists(TexturePath(game, id) + ".old"));
  }
}

TEST_F(CrewTextures, APreparedTextureThatLostItsTrailerIsSealedAgainAsItIs) {
  ASSERT_TRUE(UpdateCrewTextures(game, caches, work.data()));
  const std::vector<uint8_t> prepared = GameBytes(TexturePath(game, 105));
  const std::vector<uint8_t> preparedSheet = Sheet(game, 105);
  // The checksum trailer is the last four bytes. Without them the picture is still the prepared
  // one, but the file no longer verifies, which is the state this test needs.
  std::vector<uint8_t> cut(prepared.begin(), prepared.end() - 4);
  ASSERT_TRUE(WriteNewFile(TexturePath(game, 105), cut.data(), cut.size()));
  ASSERT_FALSE(VerifyFileChecksum(TexturePath(game, 105)));
  // The scan lists the textures in id order from 100, so entry 5 is 105. Its picture no longer
  // equals the original, yet it must not count as unknown, because unknown textures are left alone
  // and it would never be sealed again.
  EXPECT_EQ(ScanCrewTextures(game)[5].state, CREW_TEXTURE_UNPREPARED) << "not a foreign texture";

  Window window;
  CrewPreparationResult result;
  ASSERT_TRUE(UpdateCrewTextures(game, caches, work.data(), &window.hooks, &result));
  // The other ten textures are still sealed from the first update and do not count towards the
  // total.
  EXPECT_EQ(window.total, 1);
  EXPECT_EQ(result.prepared, std::vector<int>{105});
  EXPECT_TRUE(result.unknown.empty());
  EXPECT_TRUE(VerifyFileChecksum(TexturePath(game, 105)));
  // A mask must not run twice over one picture. Mask 243, for example, turns 70 into 71, so
  // another pass over prepared pixels could shift them further.
  EXPECT_TRUE(Sheet(game, 105) == preparedSheet) << "its outfit is not split a second time";
  // The .old file dates from the first update. Had the second one copied the current file over it,
  // the only unprepared version would be lost.
  EXPECT_TRUE(GameBytes(TexturePath(game, 105) + ".old") == originals[5]) << "the copy stays the original";
}

// The textures are already prepared and sealed when the update first sees them, so it has no
// original to keep and must not create .old files. Success with no window also means that the
// caches are still valid and stay.
TEST_F(CrewTextures, SealedTexturesAreSkippedWithoutAWindow) {
  const std::string sealed = WriteGame(folder + "/sealed", "--crew-textures prepared");
  std::vector<std::vector<uint8_t>> before;
  for (int id = JAM_ID_GENERIC_CREW_FIRST; id <= JAM_ID_GENERIC_CREW_LAST; ++id)
    before.push_back(GameBytes(TexturePath(sealed, id)));
  WriteCaches();
  Window window;
  EXPECT_TRUE(UpdateCrewTextures(sealed, caches, work.data(), &window.hooks));
  EXPECT_EQ(window.opened, 0);
  EXPECT_TRUE(FileExists(caches.colourPreview));
  for (int id = JAM_ID_GENERIC_CREW_FIRST; id <= JAM_ID_GENERIC_CREW_LAST; ++id) {
    EXPECT_TRUE(GameBytes(TexturePath(sealed, id)) == before[id - 100]) << id;
    EXPECT_FALSE(FileExists(TexturePath(sealed, id) + ".old"));
  }
}

TEST_F(CrewTextures, ForeignMissingAndUnwritableTexturesLoseNothing) {
  // 103: another picture than the mask was made for; 104: absent; 101: its copy cannot be written.
  std::vector<uint8_t> sheet = Sheet(game, 103);
  // Flips one bit of a single pixel, at column 30 of stored row 20. That is enough for the picture
  // to be treated as unknown.
  DibPixels(sheet.data())[256 * 20 + 30] ^= 1;
  ASSERT_TRUE(JamWrite(sheet.data(), 156, 2, game, 103, VARIANT_SOFTWARE));
  const std::vector<uint8_t> foreign = GameBytes(TexturePath(game, 103));
  ASSERT_TRUE(DeleteFileAt(TexturePath(game, 104)));
  ASSERT_TRUE(WriteNewFile(TexturePath(game, 106), originals[5].data(), originals[5].size()));  // 106 with 105's 172 rows instead of 254
  const std::string garbage = "not a texture";
  ASSERT_TRUE(WriteNewFile(TexturePath(game, 110), garbage.data(), garbage.size()));
  // The folder takes the name the copy would need, and the file put inside it keeps it from being
  // removed as an empty folder. Making the copy of 101 therefore has to fail.
  ASSERT_EQ(mkdir(HostPath(TexturePath(game, 101) + ".old").c_str(), 0755), 0);  // a folder in the copy's place
  WriteWholeFile(HostPath(TexturePath(game, 101) + ".old") + "/keep", std::string("x"));

  // Taken before the update. The checks of entries 6 and 10 further down read this same list, so
  // they describe what the scan said before the run.
  const std::vector<CrewTextureStatus> scan = ScanCrewTextures(game);
  EXPECT_EQ(scan[3].state, CREW_TEXTURE_UNKNOWN);
  EXPECT_EQ(scan[4].state, CREW_TEXTURE_MISSING);
  EXPECT_EQ(scan[1].state, CREW_TEXTURE_UNPREPARED);

  Window window;
  CrewPreparationResult result;
  // One failure makes the whole update return false, but it does not stop the run: the textures
  // after 101 are still prepared.
  EXPECT_FALSE(UpdateCrewTextures(game, caches, work.data(), &window.hooks, &result));
  EXPECT_EQ(window.total, 9) << "the wrong-sized and the unreadable textures count; the foreign and the missing do not";
  EXPECT_EQ(result.unknown, std::vector<int>{103});
  EXPECT_EQ(result.failed, (std::vector<int>{101, 106, 110}));
  // Of eleven textures one is unknown, one is missing and three fail, which leaves six.
  EXPECT_EQ(result.prepared.size(), 6u);
  EXPECT_EQ(scan[6].state, CREW_TEXTURE_UNPREPARED) << "tried, and tried again at the next run";
  EXPECT_EQ(scan[10].state, CREW_TEXTURE_UNPREPARED);
  EXPECT_TRUE(GameBytes(TexturePath(game, 106)) == originals[5]);
  EXPECT_EQ(GameBytes(TexturePath(game, 110)), std::vector<uint8_t>(garbage.begin(), garbage.end()));
  // The bad texture is rejected before a copy is made, so no .old file is left that a restore
  // could later take for a good original.
  EXPECT_FALSE(FileExists(TexturePath(game, 106) + ".old"));
  EXPECT_TRUE(GameBytes(TexturePath(game, 103)) == foreign);
  EXPECT_FALSE(FileExists(TexturePath(game, 103) + ".old"));
  EXPECT_FALSE(FileExists(TexturePath(game, 104)));
  // The copy comes before the rewrite. When it cannot be made the texture keeps its original bytes
  // and stays unsealed.
  EXPECT_TRUE(GameBytes(TexturePath(game, 101)) == originals[1]) << "no copy, no change";
  EXPECT_FALSE(VerifyFileChecksum(TexturePath(game, 101)));
}

TEST_F(CrewTextures, CachesAreBuiltFromThePreparedTextures) {
  ASSERT_TRUE(UpdateCrewTextures(game, caches, work.data()));
  std::vector<uint8_t> preview(DibSize(CREW_PREVIEW_WIDTH, CREW_PREVIEW_HEIGHT, VARIANT_SOFTWARE));
  // There is no cache file yet, so this call builds the picture from the game's textures, fills
  // the buffer and writes the cache for later calls.
  ASSERT_TRUE(LoadColourPreview(game, caches.colourPreview, preview.data()));
  ASSERT_TRUE(FileExists(caches.colourPreview));
  const std::vector<uint8_t> extr1 = Sheet(game, JAM_ID_CREW_PREVIEW);
  std::set<int> blocks;
  for (int r = 0; r < CREW_PREVIEW_HEIGHT; ++r) {
    // DIB rows are padded to a multiple of four bytes, hence the stride for the preview. The
    // 256-pixel sheet needs no padding, so its rows are simply 256 bytes apart.
    const uint8_t* row = DibPixels(preview.data()) + DibStride(CREW_PREVIEW_WIDTH, 8) * r;
    ASSERT_EQ(0, std::memcmp(row, DibPixels(extr1.data()) + 256 * r, CREW_PREVIEW_WIDTH)) << r;
    // Collects the colour blocks that occur in the preview; a negative block means that the pixel
    // belongs to no crew part. Each part must show up at least once, or choosing its colour would
    // change nothing in the preview.
    for (int x = 0; x < CREW_PREVIEW_WIDTH; ++x)
      if (CrewBlockOfPixel(row[x]) >= 0) blocks.insert(CrewBlockOfPixel(row[x]));
  }
  for (const CrewPart& part : CREW_PARTS) EXPECT_TRUE(blocks.count(part.block)) << "part " << part.item;

  std::vector<uint8_t> crew(DibSize(CREW_STANDARD_WIDTH, CREW_STANDARD_HEIGHT, VARIANT_SOFTWARE));
  ASSERT_TRUE(LoadStandardCrew(game, caches.standardCrew, crew.data()));
  const std::vector<uint8_t> top = Sheet(game, JAM_ID_CREW_JACK3), bottom = Sheet(game, JAM_ID_CREW_JACK2);
  // The two pictures are stacked and only their first 172 columns are used. A DIB stores its
  // bottom row first, so the upper picture lies in the later rows, 254 to 507. The width of 172 is
  // a multiple of four, so these rows have no padding either.
  for (int r = 0; r < 254; ++r) {
    EXPECT_EQ(0, std::memcmp(DibPixels(crew.data()) + 172 * (254 + r), DibPixels(top.data()) + 256 * r, 172)) << r;
    EXPECT_EQ(0, std::memcmp(DibPixels(crew.data()) + 172 * r, DibPixels(bottom.data()) + 256 * r, 172)) << r;
  }
  // The cache is read as it is from now on, and rebuilt after the next preparation.
  WriteWholeFile(caches.standardCrew, std::string("not a bitmap"));
  // A fresh zeroed buffer, so the comparison passes only if the second load really filled it.
  std::vector<uint8_t> again(crew.size());
  ASSERT_TRUE(LoadStandardCrew(game, caches.standardCrew, again.data()));
  EXPECT_TRUE(again == crew) << "an unreadable cache is made again";
}

TEST_F(CrewTextures, AnUnwritableCacheFailsButTheGameIsUntouched) {
  // The parent folder does not exist, so neither file can be created. Both loaders must report
  // that as a failure even though the textures they read are all present.
  const CrewCaches nowhere{folder + "/missing/PITJACK.DAT", folder + "/missing/PITCOLOR.DAT"};
  std::vector<uint8_t> preview(DibSize(CREW_PREVIEW_WIDTH, CREW_PREVIEW_HEIGHT, VARIANT_SOFTWARE));
  EXPECT_FALSE(LoadColourPreview(game, nowhere.colourPreview, preview.data()));
  std::vector<uint8_t> crew(DibSize(CREW_STANDARD_WIDTH, CREW_STANDARD_HEIGHT, VARIANT_SOFTWARE));
  EXPECT_FALSE(LoadStandardCrew(game, nowhere.standardCrew, crew.data()));
  // This time the cache path is writable and one of the two source textures is gone, so the
  // failure comes from reading. No partly built cache may remain, since a later load would take it
  // as finished.
  ASSERT_TRUE(DeleteFileAt(TexturePath(game, JAM_ID_CREW_JACK2)));
  EXPECT_FALSE(LoadStandardCrew(game, caches.standardCrew, crew.data())) << "a texture missing";
  EXPECT_FALSE(FileExists(caches.standardCrew));
}

TEST(CrewChecksum, AppendFileChecksumSealsAFile) {
  const std::string path = MakeTestFolder() + "/file.bin";
  WriteWholeFile(path, std::string("crew texture bytes"));
  ASSERT_TRUE(AppendFileChecksum(path));
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  ASSERT_EQ(bytes.size(), 18u + 4u);
  EXPECT_TRUE(VerifyFileChecksum(path));
  const ChecksumTrailer t = ChecksumOf(bytes.data(), 18);
  // The trailer is two 16-bit values, low byte first: the byte sum, then the rotating sum. Both
  // cover only the 18 bytes of content, not the trailer itself.
  EXPECT_EQ(bytes[18] | bytes[19] << 8, t.byteSum);
  EXPECT_EQ(bytes[20] | bytes[21] << 8, t.rotating);
  // Sealing needs an existing file and fails on a missing one.
  EXPECT_FALSE(AppendFileChecksum(path + ".none"));
}

}  // namespace
