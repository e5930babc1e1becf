// The stand-in's archive: 840 entries at the game's sizes, its team pictures packed with every kind
// of token the game's packer uses, and deterministic bytes.
#include "menuarchive/archive_fixture.h"

namespace {

// Width then height of a team's first 30 pictures. The row number is the picture's position in the
// team's entry list, so the order has to match what TeamEntries returns.
constexpr int LOGO_SIZES[30][2] = {
    {29, 119}, {29, 119}, {34, 120}, {43, 120}, {53, 120}, {62, 120}, {72, 120}, {81, 120}, {89, 120}, {97, 120},
    {103, 120}, {109, 119}, {113, 118}, {117, 118}, {119, 117}, {120, 117}, {120, 116}, {119, 116}, {117, 115}, {113, 114},
    {109, 114}, {103, 114}, {97, 115}, {90, 115}, {82, 116}, {72, 116}, {62, 116}, {53, 117}, {43, 118}, {35, 119}};

// What the tokens of a packed stream are, counted.
struct TokenUse {
  int literals = 0, runs = 0, longestRun = 0;
  int copies[8][8] = {};  // [direction][length code]
};

// Steps through a packed stream as a decoder would, but tallies tokens instead of writing pixels.
// The second byte picks the kind: high bit set is a three-byte copy, the pair 1F 7C is a
// three-byte run, and anything else is a two-byte literal. It stops once the tokens cover the
// given pixel count.
void CountTokens(const std::vector<uint8_t>& s, int pixels, TokenUse& use) {
  const int lengths[8] = {2, 3, 4, 5, 6, 7, 14, 28};
  int n = 0;
  for (size_t at = 0; n < pixels && at + 1 < s.size();) {
    const uint8_t b0 = s[at], b1 = s[at + 1];
    if (b1 & 0x80) {
      const uint8_t b2 = s[at + 2];
      // The low three bits are the direction and the next three the length code. A third byte of
      // 0x3A gives direction 2 and code 7, which is a copy of 28 pixels.
      ++use.copies[b2 & 7][(b2 >> 3) & 7];
      n += lengths[(b2 >> 3) & 7];
      at += 3;
    } else if (b0 == 0x1F && b1 == 0x7C) {
      ++use.runs;
      // The count is stored less one, so a byte of 255 means 256 pixels, the longest run one token
      // can hold.
      use.longestRun = std::max(use.longestRun, s[at + 2] + 1);
      n += s[at + 2] + 1;
      at += 3;
    } else {
      ++use.literals;
      ++n;
      at += 2;
    }
  }
}

}  // namespace

TEST(StandinArchive, TeamPicturesHaveTheGamesSizesAndUseEveryToken) {
  ArchiveGame g;
  const std::vector<uint8_t> archive = g.Archive();
  EXPECT_TRUE(std::equal(ARCHIVE_SIGNATURE, ARCHIVE_SIGNATURE + ARCHIVE_SIGNATURE_SIZE, archive.begin()));
  TokenUse use;
  for (int t = 0; t < 11; ++t) {
    int entries[MENU_PICTURES_PER_TEAM];
    TeamEntries(t, entries);
    const uint32_t sizes[15][2] = {{74, 190}, {58, 150}, {200, 46}, {86, 20}, {128, 128}, {128, 128}, {128, 128},
                                   {128, 128}, {78, 78},  {78, 78},   {78, 78},  {78, 78},   {78, 78},   {78, 78}, {115, 56}};
    for (int k = 0; k < MENU_PICTURES_PER_TEAM; ++k) {
      const ArchiveEntry e = EntryIn(archive, entries[k]);
      const uint32_t w = k < 30 ? LOGO_SIZES[k][0] : sizes[k - 30][0];
      const uint32_t h = k < 30 ? LOGO_SIZES[k][1] : sizes[k - 30][1];
      ASSERT_EQ(e.width, w) << entries[k];
      ASSERT_EQ(e.height, h) << entries[k];
      ASSERT_TRUE(IsEntryPacked(e)) << entries[k];
      // The tally carries on across all 11 teams, because the checks after the loops ask for every
      // token kind somewhere in the set, not in each picture.
      CountTokens(StoredBytes(archive, e), static_cast<int>(w * h), use);
      DecodedPixels(archive, entries[k]);  // every one decodes
    }
  }
  EXPECT_GT(use.literals, 0);
  EXPECT_EQ(use.longestRun, 256);
  for (int d = 0; d < 8; ++d)
    for (int c = 0; c < 8; ++c) EXPECT_GT(use.copies[d][c], 0) << "direction " << d << " length code " << c << " (" << use.copies[d][7] << ")";
}

TEST(StandinArchive, TheSameOptionsGiveTheSameBytes) {
  ArchiveGame g;
  const std::vector<uint8_t> archive = g.Archive();
  EXPECT_EQ(archive.size(), 1353812u);
  // Size and fingerprint pin the whole output, so a deliberate change to the pictures or the
  // packer needs both values updated.
  EXPECT_EQ(Fingerprint(archive), 0x7d38532664962eafull) << std::hex << "0x" << Fingerprint(archive);
  ArchiveGame expanded("--archive expanded");
  ArchiveDirectory directory;
  ASSERT_TRUE(ReadArchiveDirectoryAt(ArchiveOf(expanded.game), directory));
  // With the expanded option the team pictures are stored unpacked, while 116 other entries remain
  // packed.
  EXPECT_EQ(SummariseArchive(directory).teamPacked, 0);
  EXPECT_EQ(SummariseArchive(directory).packed, 116);
}
