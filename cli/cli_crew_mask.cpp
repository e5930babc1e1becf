// velarik-cli crew mask export GAMEDIR N OUT.BMP, crew mask import GAMEDIR N IN.BMP.
#include "cli_crew_mask.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/file_checksum.h"
#include "graphics/bitmap_file.h"
#include "graphics/jam_names.h"
#include "graphics/packed_dib.h"
#include "json_writer.h"
#include "livery/crew_mask_bitmap.h"
#include "platform/file_system.h"
#include "platform/program_settings.h"
#include "platform/work_files.h"
#include "resources/ids_install.h"
#include "resources/string_table.h"
#include "text/display_format.h"
#include "text/text_encoding.h"

namespace {

std::string Message(unsigned id, std::initializer_list<FormatArg> parts) {
  return FormatDisplayText(StringText(id), parts);
}

// Returns the failure code itself, so that a caller can report and leave in one statement. The
// text goes to stderr, which keeps stdout for results.
int Fail(unsigned id, std::initializer_list<FormatArg> parts) {
  std::fprintf(stderr, "%s\n", Message(id, parts).c_str());
  return CLI_FAILED;
}

// strtol stops at the first character it cannot use, so "104" leaves end on the terminator and is
// taken, while "104a" leaves it on the 'a' and is refused. A number too large for long is clamped
// by strtol and then fails the range test. jamId is written only on success.
bool ParseTexture(const std::string& word, int& jamId) {
  char* end = nullptr;
  const long n = std::strtol(word.c_str(), &end, 10);
  if (word.empty() || *end != '\0' || n < JAM_ID_GENERIC_CREW_FIRST || n > JAM_ID_GENERIC_CREW_LAST) return false;
  jamId = static_cast<int>(n);
  return true;
}

int Export(const std::string& game, int jamId, const std::string& word) {
  std::vector<uint8_t> picture;
  bool hadMask = false;
  if (!MakeCrewMaskPicture(game, jamId, picture, hadMask))
    return Fail(IDS_CREW_MASK_NO_TEXTURE, {Cp1252ToUtf8(JamPath(game, jamId, VARIANT_SOFTWARE))});
  const std::string out = CliPathArgument(word);
  DibShape shape;
  // Width and height come from the picture's own header. A header that cannot be read is reported
  // with the same message as a file that cannot be saved.
  if (!ReadDibShape(picture.data(), shape) || !SaveBitmapFile(out, picture.data(), shape.width, shape.height))
    return Fail(IDS_CREW_MASK_NOT_KEPT, {word});
  std::printf("%s\n", Message(IDS_CREW_MASK_EXPORTED, {word}).c_str());
  return CLI_OK;
}

int Import(const std::string& game, int jamId, const std::string& word, bool dryRun, bool json) {
  CrewMaskFromPicture made;
  int x = 0, y = 0;
  // x and y matter only for CREW_MASK_WRONG_VALUE, where they name the offending place. Each
  // failure returns before anything is printed on stdout or kept.
  switch (CrewMaskFromBitmapFile(game, jamId, CliPathArgument(word), made, x, y)) {
    case CREW_MASK_NO_TEXTURE: return Fail(IDS_CREW_MASK_NO_TEXTURE, {Cp1252ToUtf8(JamPath(game, jamId, VARIANT_SOFTWARE))});
    case CREW_MASK_WRONG_SIZE: return Fail(IDS_CREW_MASK_WRONG_SIZE, {word});
    case CREW_MASK_WRONG_VALUE: return Fail(IDS_CREW_MASK_WRONG_VALUE, {std::to_string(x) + ", " + std::to_string(y)});
    default: break;
  }
  // The counts first, so that what the mask will do is seen before it is kept.
  const std::string folder = CrewMaskFolderInUse();
  const std::string file = CrewMaskFilePath(folder, jamId);
  JsonWriter out;
  if (json) out.BeginObject().Value("jamId", jamId).Value("dryRun", dryRun).BeginArray("rules");
  // sizeof serves as the number of rules, which holds only while an entry is one byte wide. The
  // same index r reads the rule, its selected count and its changes count, so the three must stay
  // in the same order.
  for (size_t r = 0; r < sizeof CREW_MASK_RULES; ++r) {
    if (made.selected[r] == 0) continue;
    if (json)
      out.BeginObject().Value("rule", static_cast<int>(CREW_MASK_RULES[r])).Value("selected", made.selected[r])
          .Value("changes", made.changes[r]).EndObject();
    else
      std::printf("%s\n", Message(IDS_CREW_MASK_RULE_COUNT, {std::to_string(CREW_MASK_RULES[r]),
                                                             std::to_string(made.selected[r]),
                                                             std::to_string(made.changes[r])}).c_str());
  }
  if (json) out.EndArray();
  // The || keeps KeepCrewMask from being called on a dry run, and makes kept true there so that
  // the command still ends with CLI_OK.
  const bool kept = dryRun || KeepCrewMask(folder, made.mask);
  const bool prepared = VerifyFileChecksum(JamPath(game, jamId, VARIANT_SOFTWARE));
  if (json) {
    // On a dry run kept is true, so it is combined with !dryRun to report false. A failed keep
    // also prints this object, then its message on stderr from the last line.
    out.Value("file", Cp1252ToUtf8(file)).Value("kept", kept && !dryRun).Value("texturePrepared", prepared).EndObject();
    std::printf("%s\n", out.out.c_str());
  } else if (!dryRun && kept) {
    std::printf("%s\n", Message(IDS_CREW_MASK_KEPT, {Cp1252ToUtf8(file)}).c_str());
    if (prepared) std::printf("%s\n", Message(IDS_CREW_MASK_ALREADY_PREPARED, {}).c_str());
  }
  return kept ? CLI_OK : Fail(IDS_CREW_MASK_NOT_KEPT, {Cp1252ToUtf8(file)});
}

}  // namespace

int RunCrewMask(const CliArgs& args) {
  // crew mask export|import GAMEDIR N FILE [--dry-run]
  std::vector<std::string> words;
  bool dryRun = false;
  // The switch may stand anywhere after the subcommand. "mask import DIR 104 IN.BMP --dry-run"
  // leaves the three words DIR, 104 and IN.BMP.
  for (size_t i = 2; i < args.words.size(); ++i) {
    if (args.words[i] == "--dry-run") dryRun = true;
    else words.push_back(args.words[i]);
  }
  const std::string what = args.words.size() > 1 ? args.words[1] : "";
  int jamId = 0;
  // An unknown option is collected as an ordinary word, so the count of three refuses it as well.
  if ((what != "export" && what != "import") || words.size() != 3)
    return CliUsage("crew", "crew mask export|import GAMEDIR N FILE expected");
  if (!ParseTexture(words[1], jamId)) return CliUsage("crew", "N is a generic crew texture, 100-110");
  if (what == "export" && dryRun) return CliUsage("crew", "--dry-run is for import");
  const std::string game = CliPathArgument(words[0]);
  return what == "export" ? Export(game, jamId, words[2]) : Import(game, jamId, words[2], dryRun, args.json);
}
