// velarik-cli carset: a fresh car-set file, what a file holds, the load's verdict, and its images
// as bitmap files.
#include <cstdio>
#include <string>
#include <vector>

#include "carset_file/carset_load.h"
#include "cli_carset_access.h"
#include "cli_command.h"
#include "cli_image.h"
#include "document/app_state_lifetime.h"
#include "document/carset_ids.h"
#include "document/carset_image.h"
#include "document/document_ids.h"
#include "document/new_car_set.h"
#include "graphics/bitmap_file.h"
#include "json_writer.h"
#include "livery/slot_sources.h"
#include "platform/file_system.h"
#include "resources/string_table.h"
#include "text/text_encoding.h"

namespace {

// The words after "carset" here must match the strings RunCarSet compares against; nothing but
// care keeps the two lists in step.
constexpr const char* CARSET_USAGE =
    "velarik-cli carset new OUT.ZRV\n"
    "    save a fresh car set (header, team data, trailer)\n"
    "velarik-cli carset info FILE.ZRV [--json]\n"
    "    format, directory, slot states, team data, tyre sets, season and information text\n"
    "velarik-cli carset verify FILE.ZRV [--deep]\n"
    "    the load's checks: exit 0 when the file would load, 1 with the load's message;\n"
    "    --deep also reads and decodes every stored image\n"
    "velarik-cli carset resave FILE.ZRV OUT.ZRV\n"
    "    load the file and save it again (format 110, revision 3), its images read from FILE\n"
    "velarik-cli carset extract FILE.ZRV DIR\n"
    "    every stored image as a BMP file named after its section, team or set and variant\n"
    "velarik-cli carset get FILE.ZRV KIND [N] software|hardware OUT.BMP [--game GAMEDIR]\n"
    "    the slot's pixels whatever its state (file, car set, conversion, game)\n"
    "velarik-cli carset put FILE.ZRV KIND [N] software|hardware IN.BMP|IN.JAM -o OUT.ZRV [--game GAMEDIR]\n"
    "    the page's \"Charger\", then the car set saved to OUT.ZRV\n"
    "velarik-cli carset convert FILE.ZRV KIND [N] --to software|hardware -o OUT.ZRV [--game GAMEDIR]\n"
    "    the page's \"Générer\" of that variant, then the car set saved to OUT.ZRV\n"
    "    (KIND: see \"Image kinds\" in velarik-cli --help)";

// Indexed by the numeric value of GraphicsVariant, so the order has to follow that enum. The words
// appear in the JSON, the text listing and the extracted file names, so changing one changes all
// three.
const char* const VARIANT_NAMES[2] = {"software", "hardware"};

// Ties a car set to a scope, so a subcommand can return early without releasing anything itself.
// The destructor also runs after a failed load, because CliLoadCarSet can return false when the
// blocks are already allocated. Copying is deleted since two copies would free the same blocks
// twice.
struct LoadedCarSet {
  AppState app{};
  bool loaded = false;
  std::string problem;
  explicit LoadedCarSet(const std::string& path) { loaded = CliLoadCarSet(app, path, problem); }
  ~LoadedCarSet() { CliReleaseCarSet(app); }
  LoadedCarSet(const LoadedCarSet&) = delete;
  LoadedCarSet& operator=(const LoadedCarSet&) = delete;
};

// Returns the exit code so a caller can report and leave in one statement. The text goes out as it
// is, so it must already be UTF-8.
int Failed(const std::string& problem) {
  std::fprintf(stderr, "%s\n", problem.c_str());
  return CLI_FAILED;
}

// The car set keeps its names in Windows-1252, while the console text and the JSON are written as
// UTF-8. A name printed without this conversion would come out broken at its first accented
// letter.
std::string Text(const char* ansi) { return Cp1252ToUtf8(ansi); }

// --- The file's own records: directory and state bytes ------------------------------------

struct DirectoryLine {
  const char* name;
  // Position of the entry in the file header, as GetDirectoryEntry takes it. It is not the
  // section's own position in the file, which is the offset held inside the entry.
  size_t offset;
};
// The order here is the order of output in both forms of "info". PrintInfo sets the names in a
// column nine wide, which "pitstands" fills exactly; a longer name would push its row out of line.
const DirectoryLine DIRECTORY[] = {
    {"teamdata", CARSET_DIR_TEAM_DATA}, {"cars", 25},      {"helmets", 30},    {"cockpits", 35},
    {"pitcrews", 40},                   {"infotext", CARSET_DIR_INFO_TEXT}, {"menus", 50},
    {"tyres", 55},                      {"pitstands", 65}, {"rain", 70},
};

// The state byte the file records for a slot (0 when the section is absent or cannot be read).
int FileStateByte(const CarSetFileView& view, const CarSetSectionLayout& layout, int index, int variant) {
  const CarSetDirectoryEntry entry = GetDirectoryEntry(view.header, layout.directoryOffset);
  uint8_t state = 0;
  // An empty section is refused before its offset is used. The sum is formed in 64 bits so that a
  // damaged offset cannot wrap: 0xFFFFFFF0 plus 0x20 stays 0x100000010, beyond the file, instead
  // of becoming 0x10 and reading a header byte. A returned 0 cannot be told from a stored 0.
  if (entry.count == 0 ||
      !ReadCarSetRange(view, uint64_t{entry.offset} + SectionStateOffset(layout, index, static_cast<GraphicsVariant>(variant)),
                       &state, 1))
    return 0;
  return state;
}

void WriteDirectoryJson(JsonWriter& w, const CarSetFileView& view) {
  w.BeginArray("directory");
  for (const DirectoryLine& line : DIRECTORY) {
    const CarSetDirectoryEntry e = GetDirectoryEntry(view.header, line.offset);
    // The offset is widened to long long because an unsigned value above 2147483647 would turn
    // negative as an int.
    w.BeginObject().Value("section", line.name).Value("count", int(e.count)).Value("offset", (long long)e.offset).EndObject();
  }
  w.EndArray();
}

// Takes the state bytes straight from the file, not from the loaded car set, so it shows what was
// recorded there. A section gives one object per variant it has, and a section with a single
// variant gives one.
void WriteStatesJson(JsonWriter& w, const CarSetFileView& view) {
  w.BeginArray("slots");
  for (int s = 0; s < CARSET_IMAGE_SECTION_COUNT; ++s) {
    const CarSetSectionLayout& layout = SectionLayout(static_cast<CarSetSection>(s));
    for (int v = 0; v < 2; ++v) {
      if (!layout.hasVariant[v]) continue;
      w.BeginObject().Value("section", layout.name).Value("variant", VARIANT_NAMES[v]).BeginArray("states");
      // The position in the array is the slot index, so a slot that cannot be read is written as 0
      // and not left out.
      for (int i = 0; i < layout.slotCount; ++i) w.Number(FileStateByte(view, layout, i, v));
      w.EndArray().EndObject();
    }
  }
  w.EndArray();
}

// --- The loaded car set ------------------------------------------------------------------

void WriteNumbers(JsonWriter& w, const char* key, const uint16_t* values, int count) {
  w.BeginArray(key);
  for (int i = 0; i < count; ++i) w.Number(values[i]);
  w.EndArray();
}

void WriteTeamJson(JsonWriter& w, const TeamRecord& r, int t) {
  w.BeginObject().Value("team", t).Value("name", Text(r.teamName)).Value("engine", Text(r.engineName));
  w.Value("powerQualifying", int(r.enginePowerQualifying)).Value("powerRace", int(r.enginePowerRace));
  w.Value("failureProbability", int(r.failureProbability)).Value("tyreMaker", int(r.tyreMaker));
  WriteNumbers(w, "carNumbers", r.carNumber, 2);
  w.BeginArray("drivers");
  for (const DriverBlock& d : r.driver)
    w.BeginObject()
        .Value("name", Text(d.name))
        .Value("performanceQualifying", int(d.performanceQualifying))
        .Value("performanceRace", int(d.performanceRace))
        .Value("abilityQualifying", int(d.abilityQualifying))
        .Value("abilityRace", int(d.abilityRace))
        .Value("sFlag", int(d.sFlag))
        .EndObject();
  w.EndArray();
  w.BeginArray("pitCrewColours");
  for (uint8_t c : r.pitCrewColours) w.Number(c);
  w.EndArray();
  w.Value("pitPosition", int(r.pitPosition));
  // The nested arrays are passed as one flat run, last index fastest. The counts 6 and 24 must
  // equal the total number of elements, since WriteNumbers has no other bound.
  WriteNumbers(w, "numberPlace", &r.numberPlace[0][0], 6);
  WriteNumbers(w, "numberSource", &r.numberSource[0][0][0], 24);
  w.EndObject();
}

void WriteSeasonJson(JsonWriter& w, const SeasonSettings& s) {
  w.BeginObject("season");
  w.BeginArray("points");
  for (uint8_t p : s.points) w.Number(p);
  w.EndArray();
  w.Value("oppositionSpread", int(s.oppositionSpread)).Value("powerDependsOnCar", int(s.powerDependsOnCar));
  w.BeginArray("levelNames");
  for (const auto& name : s.levelName) w.String(Text(name));
  w.EndArray();
  w.EndObject();
}

// Joins two sources: version, directory and slot states come from the raw file view, while teams,
// tyres and season come from the loaded state. Both must therefore belong to the same file, and
// the load must have succeeded because app.season is dereferenced unchecked.
std::string InfoJson(const AppState& app, const CarSetFileView& view) {
  JsonWriter w;
  w.BeginObject();
  w.Value("version", int(CarSetVersionOf(view))).Value("revision", int(CarSetRevisionOf(view)));
  w.Value("length", (long long)view.length);
  WriteDirectoryJson(w, view);
  WriteStatesJson(w, view);
  w.BeginArray("teams");
  for (int t = 0; t < TEAM_COUNT; ++t) WriteTeamJson(w, app.teams[t], t);
  w.EndArray();
  w.BeginArray("tyreSets");
  for (int k = 0; k < TYRE_SET_COUNT; ++k) w.String(Text(app.tyres[k].name));
  w.EndArray();
  WriteSeasonJson(w, *app.season);
  // The length is counted up to the terminating zero, in Windows-1252 bytes, so it equals the
  // number of characters and not the UTF-8 size. Without a text the pointer is not read and 0 is
  // written.
  w.Value("infoTextLength", (long long)(app.hasInfoText ? std::string(app.infoText).size() : 0));
  w.EndObject();
  return w.out;
}

void PrintNumbers(const char* label, const uint16_t* values, int count) {
  std::printf("  %s", label);
  for (int i = 0; i < count; ++i) std::printf(" %u", values[i]);
  std::printf("\n");
}

// Gives the same facts as InfoJson, as lines for a reader, and has the same needs: an open view
// and a successfully loaded state. A field added to one has to be added to the other by hand.
void PrintInfo(const AppState& app, const CarSetFileView& view) {
  std::printf("format %u revision %u, %llu bytes\n", CarSetVersionOf(view), CarSetRevisionOf(view),
              (unsigned long long)view.length);
  for (const DirectoryLine& line : DIRECTORY) {
    const CarSetDirectoryEntry e = GetDirectoryEntry(view.header, line.offset);
    std::printf("section %-9s count %3u offset %u\n", line.name, e.count, e.offset);
  }
  for (int s = 0; s < CARSET_IMAGE_SECTION_COUNT; ++s) {
    const CarSetSectionLayout& layout = SectionLayout(static_cast<CarSetSection>(s));
    for (int v = 0; v < 2; ++v) {
      if (!layout.hasVariant[v]) continue;
      std::printf("states %-9s %-8s", layout.name, VARIANT_NAMES[v]);
      for (int i = 0; i < layout.slotCount; ++i) std::printf(" %d", FileStateByte(view, layout, i, v));
      std::printf("\n");
    }
  }
  for (int t = 0; t < TEAM_COUNT; ++t) {
    const TeamRecord& r = app.teams[t];
    std::printf("team %d: %s / %s, %u/%u BHP, failure %u, tyres %u, numbers %u %u, pit %u\n", t,
                Text(r.teamName).c_str(), Text(r.engineName).c_str(), r.enginePowerQualifying, r.enginePowerRace,
                r.failureProbability, r.tyreMaker, r.carNumber[0], r.carNumber[1], r.pitPosition);
    for (const DriverBlock& d : r.driver)
      std::printf("  driver %s: performance %u/%u, ability %d/%d, S %u\n", Text(d.name).c_str(),
                  d.performanceQualifying, d.performanceRace, d.abilityQualifying, d.abilityRace, d.sFlag);
    std::printf("  crew colours");
    for (uint8_t c : r.pitCrewColours) std::printf(" %u", c);
    std::printf("\n");
    PrintNumbers("number place", &r.numberPlace[0][0], 6);
    PrintNumbers("number source", &r.numberSource[0][0][0], 24);
  }
  // Tyre sets are shown from 1, as in the "_set1" of ImageFileName, whereas teams are shown from
  // 0. The JSON gives the tyre sets without numbers, in index order.
  for (int k = 0; k < TYRE_SET_COUNT; ++k) std::printf("tyre set %d: %s\n", k + 1, Text(app.tyres[k].name).c_str());
  const SeasonSettings& s = *app.season;
  std::printf("points");
  for (uint8_t p : s.points) std::printf(" %u", p);
  std::printf("\nopposition spread %u, power depends on car %u\n", s.oppositionSpread, s.powerDependsOnCar);
  for (int i = 0; i < LANGUAGE_COUNT; ++i) std::printf("level name %d: %s\n", i, Text(s.levelName[i]).c_str());
  std::printf("information text: %zu characters\n", app.hasInfoText ? std::string(app.infoText).size() : 0);
}

// --- Subcommands ---------------------------------------------------------------------------

int RunNew(const CliArgs& args) {
  // words[0] is the subcommand itself, so one file argument makes two words. The other subcommands
  // count in the same way.
  if (args.words.size() != 2) return CliUsage("carset", "carset new takes one file");
  AppState app{};
  std::string problem;
  int result = CLI_OK;
  // Both branches run on to FreeAppState, so whatever a failed allocation had already obtained is
  // released as well.
  if (!AllocateAppState(app, ProgramFilePath(), LocalTimeOfDay())) {
    result = CliFail(IDS_CARSET_OUT_OF_MEMORY);
  } else {
    NewCarSet(app);
    if (!CliSaveCarSet(app, args.words[1], problem)) result = Failed(problem);
  }
  FreeAppState(app);
  return result;
}

int RunInfo(const CliArgs& args) {
  if (args.words.size() != 2) return CliUsage("carset", "carset info takes one file");
  LoadedCarSet set(args.words[1]);
  if (!set.loaded) return Failed(set.problem);
  CarSetFileView view;
  // Opens the file a second time because the directory and state bytes are read from it directly.
  // OpenCheckedCarSet returns 0 on success. It needs the converted path, whereas LoadedCarSet
  // takes the word as typed and converts it itself.
  if (OpenCheckedCarSet(CliPathArgument(args.words[1]), view) != 0) return Failed(set.problem);
  if (args.json)
    std::printf("%s\n", InfoJson(set.app, view).c_str());
  else
    PrintInfo(set.app, view);
  // Closed after the output, since both forms still read state bytes through the view while they
  // write.
  CloseCarSetView(view);
  return CLI_OK;
}

// Declared early because ReadEveryStoredImage names the failing image with it.
std::string ImageFileName(const CarSetSectionLayout& layout, int index, int variant);

// Reads and decodes every stored image (the trailer covers only the first and last 32 KB); gives
// the first that cannot be read, as "cars_team03_hardware".
bool ReadEveryStoredImage(const std::string& path, uint32_t version, std::string& failed) {
  CarSetFileView view;
  // Here `failed` stays empty, and RunVerify then prints its message without an image name.
  if (!OpenCarSetView(path, view)) return false;
  bool ok = true;
  for (int s = 0; s < CARSET_IMAGE_SECTION_COUNT && ok; ++s) {
    const CarSetSection section = static_cast<CarSetSection>(s);
    const CarSetSectionLayout& layout = SectionLayout(section);
    // One buffer per section, sized without regard to the variant, so it serves both variants and
    // all slots. RunExtract sizes its buffer per variant with SectionDibSize instead.
    std::vector<uint8_t> image(SectionWorkSize(layout));
    for (int v = 0; v < 2 && ok; ++v) {
      if (!layout.hasVariant[v]) continue;
      const GraphicsVariant variant = static_cast<GraphicsVariant>(v);
      for (int i = 0; i < layout.slotCount && ok; ++i) {
        // A probe passes no buffer and asks whether the slot has a stored image. Slots in another
        // state are skipped, not counted as failures; after this test, an answer other than
        // CARSET_IMAGE_STORED from the read is an error.
        if (ReadCarSetImageFrom(view, version, section, i, variant, CARSET_PROBE, nullptr) != CARSET_IMAGE_STORED)
          continue;
        ok = ReadCarSetImageFrom(view, version, section, i, variant, CARSET_READ, image.data()) ==
             CARSET_IMAGE_STORED;
        // Setting ok to false ends all three loops through their conditions, so the first bad
        // image is the one named and the view is still closed below.
        if (!ok) {
          failed = ImageFileName(layout, i, v);
          failed.resize(failed.size() - 4);  // without ".bmp"
        }
      }
    }
  }
  CloseCarSetView(view);
  return ok;
}

// Accepts --deep before or after the file name by sorting the words first and counting the files
// afterwards. The ordinary load always comes first; the deep pass adds to it and relies on the
// document version it found.
int RunVerify(const CliArgs& args) {
  std::vector<std::string> files;
  bool deep = false;
  for (size_t i = 1; i < args.words.size(); ++i) {
    if (args.words[i] == "--deep")
      deep = true;
    else
      files.push_back(args.words[i]);
  }
  if (files.size() != 1) return CliUsage("carset", "carset verify takes one file");
  LoadedCarSet set(files[0]);
  if (!set.loaded) return Failed(set.problem);
  std::string failed;
  if (deep && !ReadEveryStoredImage(CliPathArgument(files[0]), set.app.documentVersion, failed))
    return CliFail(IDS_CARSET_READ_FAILED, failed.empty() ? std::string() : "image " + failed);
  std::printf("ok: format %u%s\n", set.app.documentVersion, deep ? ", every stored image read" : "");
  return CLI_OK;
}

int RunResave(const CliArgs& args) {
  if (args.words.size() != 3) return CliUsage("carset", "carset resave takes a file and a new file");
  LoadedCarSet set(args.words[1]);
  if (!set.loaded) return Failed(set.problem);
  std::string problem;
  // Nothing is altered between load and save, so differences between the two files come from the
  // loading and saving code alone. The new file's path is passed as typed, because CliSaveCarSet
  // converts it.
  if (!CliSaveCarSet(set.app, args.words[2], problem)) return Failed(problem);
  return CLI_OK;
}

// Builds the name from section, slot and variant: a "cars" slot with index 3 in hardware gives
// "cars_team03_hardware.bmp". The slot count alone decides between team, set and no number, so
// this works only while TEAM_COUNT and TYRE_SET_COUNT differ. Two digits keep team 2 ahead of team
// 10 when sorted.
std::string ImageFileName(const CarSetSectionLayout& layout, int index, int variant) {
  std::string name = layout.name;
  char part[32];
  if (layout.slotCount == TEAM_COUNT) {
    std::snprintf(part, sizeof part, "_team%02d", index);
    name += part;
  } else if (layout.slotCount == TYRE_SET_COUNT) {
    std::snprintf(part, sizeof part, "_set%d", index + 1);
    name += part;
  }
  // The variant is named only where the section has a software form. A section with hardware
  // images alone has one picture per slot, so its names are already distinct.
  if (layout.hasVariant[VARIANT_SOFTWARE]) name += std::string("_") + VARIANT_NAMES[variant];
  return name + ".bmp";
}

// Stops at the first image that cannot be read or written and leaves the files made so far in the
// folder. Existing files are not checked for beforehand.
int RunExtract(const CliArgs& args) {
  if (args.words.size() != 3) return CliUsage("carset", "carset extract takes a file and a folder");
  LoadedCarSet set(args.words[1]);
  if (!set.loaded) return Failed(set.problem);
  const std::string folder = CliPathArgument(args.words[2]);
  if (!FolderExists(folder) && !CreateFolderAt(folder)) return Failed("cannot create " + args.words[2]);
  const std::string path = set.app.documentPath;
  int written = 0;
  for (int s = 0; s < CARSET_IMAGE_SECTION_COUNT; ++s) {
    const CarSetSection section = static_cast<CarSetSection>(s);
    const CarSetSectionLayout& layout = SectionLayout(section);
    for (int v = 0; v < 2; ++v) {
      if (!layout.hasVariant[v]) continue;
      const GraphicsVariant variant = static_cast<GraphicsVariant>(v);
      // Width, height and size can differ between variants, so the buffer is made anew for each
      // variant and reused for its slots.
      std::vector<uint8_t> image(SectionDibSize(layout, variant));
      for (int i = 0; i < layout.slotCount; ++i) {
        const uint32_t version = set.app.documentVersion;
        if (ReadCarSetImage(path, version, section, i, variant, CARSET_PROBE, nullptr) != CARSET_IMAGE_STORED) continue;
        const std::string name = ImageFileName(layout, i, v);
        if (ReadCarSetImage(path, version, section, i, variant, CARSET_READ, image.data()) != CARSET_IMAGE_STORED) {
          std::fprintf(stderr, "%s: %s\n", name.c_str(), std::string(StringText(IDS_CARSET_READ_FAILED)).c_str());
          return CLI_FAILED;
        }
        if (!SaveBitmapFile(folder + "\\" + name, image.data(), layout.width[v], layout.height[v]))
          return Failed("cannot write " + name);
        // Printed after the write has succeeded, so standard output lists files that exist; errors
        // go to stderr.
        std::printf("%s\n", name.c_str());
        ++written;
      }
    }
  }
  std::printf("%d images\n", written);
  return CLI_OK;
}

int RunCarSet(const CliArgs& args) {
  // Must come before words[0] is taken, which an empty list does not have.
  if (args.words.empty()) return CliUsage("carset", "carset needs new, info, verify, resave, extract, get, put or convert");
  const std::string& what = args.words[0];
  if (what == "new") return RunNew(args);
  if (what == "info") return RunInfo(args);
  if (what == "verify") return RunVerify(args);
  if (what == "resave") return RunResave(args);
  if (what == "extract") return RunExtract(args);
  // These three share one handler, which gets the arguments with the command word still in front.
  if (what == "get" || what == "put" || what == "convert") return RunCarSetImageCommand(args);
  return CliUsage("carset", "unknown carset command '" + what + "'");
}

}  // namespace

// Runs while static objects are initialised, before main, so the command registers itself without
// a central list. The handler and usage are matched by position in CliCommand.
VELARIK_CLI_COMMAND("carset", CARSET_USAGE, RunCarSet);
