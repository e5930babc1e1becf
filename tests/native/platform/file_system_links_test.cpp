// A symbolic link in a folder the program writes (the game folder above all) never has the program
// change the file it points to: writes refuse the link, a replacement replaces the link itself.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "test_support.h"

namespace {

// Three full host paths: the link lies inside the game folder, while its target lies beside that
// folder, so a write that followed the link would leave the game.
struct LinkedFolder {
  std::string game, target, link;
};

LinkedFolder MakeLinkedFolder() {
  const std::string dir = MakeTestFolder();
  LinkedFolder f{dir + "/game", dir + "/outside.bin", dir + "/game/ZRV.EXE"};
  ::mkdir(f.game.c_str(), 0755);
  WriteWholeFile(f.target, std::string("outside the game"));
  // The link text is relative and resolves from the folder holding the link: game/../outside.bin
  // is the target. The target exists, so a refused write cannot be put down to a dangling link.
  EXPECT_EQ(::symlink("../outside.bin", f.link.c_str()), 0);
  return f;
}

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

TEST(FileSystemLinks, WritesNeverReachTheFileALinkPointsTo) {
  const uint8_t patch[4] = {'X', 'X', 'X', 'X'};
  struct Case {
    const char* what;
    bool (*write)(const std::string& path, const uint8_t* data);
  } cases[] = {
      {"patch", [](const std::string& p, const uint8_t* d) { return PatchFileRange(p, 0, d, 4); }},
      {"new file", [](const std::string& p, const uint8_t* d) { return WriteNewFile(p, d, 4); }},
      {"update handle",
       [](const std::string& p, const uint8_t* d) {
         FileHandle* file = OpenFile(p, FILE_READ_WRITE);
         // A refused open gives null, so the && skips the write and the case reports false, just
         // as the two single-call cases do.
         const bool ok = file && WriteSome(file, d, 4) == 4;
         CloseFile(file);
         return ok;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case keeps a write that got through in one from spoiling the target of
    // the next.
    const LinkedFolder f = MakeLinkedFolder();
    EXPECT_FALSE(c.write(f.link, patch));
    EXPECT_EQ(Text(ReadWholeFile(f.target)), "outside the game");
  }
}

TEST(FileSystemLinks, ClearingReadOnlyLeavesALinksTargetAlone) {
  const LinkedFolder f = MakeLinkedFolder();
  ::chmod(f.target.c_str(), 0444);
  EXPECT_FALSE(ClearReadOnly(f.link));
  struct stat st {};
  ASSERT_EQ(::stat(f.target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
}

TEST(FileSystemLinks, AReplacementReplacesTheLinkItself) {
  const LinkedFolder f = MakeLinkedFolder();
  const std::string text = "new content";
  ASSERT_TRUE(ReplaceFileSafely(f.link, text.data(), text.size()));
  // The two reads belong together: had the write gone through the link, both paths would read the
  // new content. Different texts show that the link's name now leads to a file of its own.
  EXPECT_EQ(Text(ReadWholeFile(f.link)), text);
  EXPECT_EQ(Text(ReadWholeFile(f.target)), "outside the game");
}

TEST(FileSystemLinks, ReadingThroughALinkStillWorks) {
  const LinkedFolder f = MakeLinkedFolder();
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(f.link, bytes));
  EXPECT_EQ(Text(bytes), "outside the game");
}
