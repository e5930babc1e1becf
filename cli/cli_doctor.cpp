// velarik-cli doctor: what works on this installation.
#include <cstdio>
#include <string>

#include "cli_command.h"
#include "json_writer.h"
#include "resources/string_table.h"
#include "text/display_format.h"
#include "text/text_encoding.h"
#include "transfer/installation_doctor.h"

namespace {

// A kind without a case of its own is printed as "archive", so a new kind needs a case here to get
// its own word.
const char* KindName(DoctorFileKind kind) {
  switch (kind) {
    case DOCTOR_JAM_SOFTWARE: return "jam software";
    case DOCTOR_JAM_HARDWARE: return "jam hardware";
    case DOCTOR_BITMAP: return "bitmap";
    case DOCTOR_TREAD: return "tread";
    case DOCTOR_LANGUAGE: return "language";
    default: return "archive";
  }
}

const char* VerdictName(DoctorVerdict v) { return v == DOCTOR_OK ? "ok" : v == DOCTOR_WARNING ? "warning" : "failed"; }

// These words are what readers of the JSON compare against, and they differ from the enumerator
// names: CREW_TEXTURE_UNPREPARED is "known" and CREW_TEXTURE_UNKNOWN is "no mask".
const char* CrewStateName(CrewTextureState s) {
  switch (s) {
    case CREW_TEXTURE_PREPARED: return "prepared";
    case CREW_TEXTURE_UNPREPARED: return "known";
    case CREW_TEXTURE_UNKNOWN: return "no mask";
    default: return "missing";
  }
}

// A status of zero or more is a usable layout number; only negative values tell damaged from
// missing.
const char* SaveStateName(SaveGameStatus s) { return s >= 0 ? "valid" : s == SAVE_DAMAGED ? "damaged" : "missing"; }

// Adds one named array to the object that is open in json, so it must be called between that
// object's BeginObject and EndObject. PrintJson uses it for both the executable's and the save
// file's tables.
void Tables(JsonWriter& json, const char* key, const std::vector<TableIdentity>& tables) {
  json.BeginArray(key);
  for (const TableIdentity& t : tables)
    json.BeginObject().Value("name", t.name).Value("offset", static_cast<long long>(t.offset))
        .Value("readable", t.readable).Value("looksRight", t.looksRight).EndObject();
  json.EndArray();
}

// Builds the whole report in one writer and prints it once at the end. Each Begin call needs its
// End in the same nesting order, or the later keys land in the wrong object. Paths and journal
// names are held in CP1252 and are converted here, because the output is UTF-8.
void PrintJson(const DoctorReport& r) {
  JsonWriter json;
  json.BeginObject().Value("gameFolder", Cp1252ToUtf8(r.gameFolder)).Value("ok", r.everythingNeeded);
  json.BeginArray("features");
  for (const DoctorFeature& f : r.features) {
    json.BeginObject().Value("name", f.key).Value("verdict", VerdictName(f.verdict));
    // The reason is a string id whose placeholder takes the feature's detail. The key is absent
    // when the verdict is "ok", so a reader must treat it as optional.
    if (f.verdict != DOCTOR_OK) json.Value("reason", FormatDisplayText(StringText(f.reason), {f.detail}));
    json.EndObject();
  }
  json.EndArray();
  // The name is asked for only when the status is zero or more, since GameBuildDisplayName can
  // give null for other values. An unusable executable therefore has an empty build.
  json.BeginObject("exe").Value("usable", r.exeStatus >= 0).Value("build", r.exeStatus >= 0 ? GameBuildDisplayName(r.exeStatus) : "")
      .Value("size", static_cast<long long>(r.exeSize));
  Tables(json, "tables", r.exeTables);
  json.EndObject();
  // The layout is -1 for a damaged file and for a missing one alike; the state tells the two
  // apart.
  json.BeginObject("save").Value("state", SaveStateName(r.saveStatus)).Value("layout", r.saveStatus >= 0 ? r.saveStatus : -1);
  Tables(json, "tables", r.saveTables);
  json.EndObject();
  json.BeginObject("scramble").Value("start", static_cast<long long>(r.scramble.key.start))
      .Value("multiplier", static_cast<long long>(r.scramble.key.multiplier))
      .Value("source", r.scramble.learned ? "learned" : "built-in").Value("explained", r.scramble.explained);
  // Present only when the scramble is not explained, so its absence goes with "explained": true.
  if (!r.scramble.explained) json.Value("unexplainedFile", Cp1252ToUtf8(r.scramble.unexplainedPath));
  json.EndObject();
  json.BeginArray("files");
  for (const DoctorFile& f : r.files)
    json.BeginObject().Value("path", Cp1252ToUtf8(f.path)).Value("kind", KindName(f.kind)).Value("id", f.id)
        .Value("present", f.present).Value("readable", f.readable).Value("rightSize", f.rightSize)
        .Value("size", static_cast<long long>(f.size)).EndObject();
  json.EndArray();
  json.BeginArray("crewTextures");
  for (const CrewTextureStatus& t : r.crewTextures)
    json.BeginObject().Value("jamId", t.jamId).Value("state", CrewStateName(t.state)).EndObject();
  json.EndArray();
  json.BeginObject("disk").Value("free", static_cast<long long>(r.freeBytes))
      .Value("needed", static_cast<long long>(r.neededBytes)).EndObject();
  // Derived from the list that follows, so the two cannot disagree: one unwritable folder makes
  // this false.
  json.Value("writable", r.unwritableFolders.empty());
  json.BeginArray("unwritableFolders");
  for (const std::string& folder : r.unwritableFolders) json.String(Cp1252ToUtf8(folder));
  json.EndArray();
  json.BeginArray("journals");
  for (const DoctorJournal& j : r.journals)
    json.BeginObject().Value("name", Cp1252ToUtf8(j.name)).Value("bytes", static_cast<long long>(j.bytes))
        .Value("readable", j.readable).EndObject();
  json.EndArray();
  json.EndObject();
  std::printf("%s\n", json.out.c_str());
}

int RunDoctor(const CliArgs& args) {
  if (args.words.size() != 1) return CliUsage("doctor", "one game folder expected");
  const DoctorReport report = DiagnoseInstallation(CliPathArgument(args.words[0]));
  if (args.json) PrintJson(report);
  else
    for (const std::string& line : DoctorReportLines(report)) std::printf("%s\n", line.c_str());
  // The exit code follows everythingNeeded alone, and is the same with and without --json.
  return report.everythingNeeded ? CLI_OK : CLI_FAILED;
}

}  // namespace

VELARIK_CLI_COMMAND("doctor",
                    "velarik-cli doctor GAMEDIR [--json]\n"
                    "    what works on this installation: one verdict per feature, then every file, table,\n"
                    "    crew texture, folder and journal checked (exit 1 when something the program needs is not there)",
                    RunDoctor);
