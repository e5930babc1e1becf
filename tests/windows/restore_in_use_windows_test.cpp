// A restore while another program holds one of the game's files open without sharing (as the
// running game does): the command names the file, changes nothing it cannot finish, and the same
// restore succeeds once the file is let go.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game_test_support.h"
#include "platform/file_system.h"
#include "ui/wide_text.h"
#include "win_test_support.h"

namespace {


// Starts restore_file_holder on `file` and waits until the file is really held.
HANDLE HoldFile(const std::wstring& file, const std::wstring& signal) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  std::wstring command = QuotedW(BinFolder() + L"\\restore_file_holder.exe") + L" " + QuotedW(file) + L" " + QuotedW(signal);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                      &process))
    return nullptr;
  CloseHandle(process.hThread);
  for (int waited = 0; waited < 200 && !FileIsInUse(Cp1252FromWide(file)); ++waited) Sleep(50);
  return process.hProcess;
}

}  // namespace

TEST(RestoreInUseWindows, AHeldFileIsNamedAndTheRestoreWorksOnceItIsLetGo) {
  const std::wstring folder = MakeTestFolderW();
  const std::wstring game = folder + L"\\Zarvora";
  WriteStandinW(game);
  const std::string gameAnsi = Cp1252FromWide(game);
  const std::string livery = gameAnsi + "\\ZRVJAMS\\Liveries\\MCLARE98.JAM";
  const std::vector<uint8_t> original = WholeFileBytes(livery);
  ASSERT_FALSE(original.empty());
  const std::wstring carset = folder + L"\\jeu.zrv";
  RunCliW(L"import " + QuotedW(game) + L" -o " + QuotedW(carset) + L" --only car", 0);
  // The car's picture changes in the car set (the stand-in's other team's), so the export writes it.
  const std::wstring changed = folder + L"\\autre.zrv";
  RunCliW(L"carset get " + QuotedW(carset) + L" car 4 software " + QuotedW(folder + L"\\car.bmp") + L" --game " + QuotedW(game), 0);
  RunCliW(L"carset put " + QuotedW(carset) + L" car 3 software " + QuotedW(folder + L"\\car.bmp") + L" -o " +
          QuotedW(changed) + L" --game " + QuotedW(game),
      0);
  RunCliW(L"export " + QuotedW(changed) + L" " + QuotedW(game) + L" --only car:3:software", 0);
  const std::vector<uint8_t> exported = WholeFileBytes(livery);
  ASSERT_NE(exported, original);

  const std::wstring signal = folder + L"\\let-go";
  HANDLE holder = HoldFile(WideFromCp1252(livery), signal);
  ASSERT_NE(holder, nullptr);
  ASSERT_TRUE(FileIsInUse(livery));
  const std::string refused = RunCliW(L"restore " + QuotedW(game), 1);
  EXPECT_NE(refused.find("MCLARE98.JAM"), std::string::npos) << refused;
  EXPECT_NE(refused.find("ouvert par un autre programme"), std::string::npos) << refused;
  WriteNewFile(Cp1252FromWide(signal), "", 0);
  EXPECT_EQ(WaitForSingleObject(holder, 30000), WAIT_OBJECT_0);
  CloseHandle(holder);
  EXPECT_EQ(WholeFileBytes(livery), exported) << "held: left as it was";
  RunCliW(L"restore " + QuotedW(game), 0);
  EXPECT_EQ(WholeFileBytes(livery), original);
}
