// velarik-cli jam ... and bmp ...: the graphics formats from the command line.
//
//   jam info FILE [--json]                              variant, count, rows and the directory
//   jam to-bmp FILE OUT.BMP --rows H                    JamReadFile into a BMP file
//   jam put GAMEDIR JAMID software|hardware IN.BMP      JamWrite of a BMP into the game's file
//   bmp convert IN.BMP OUT.BMP --to software|hardware [--keep-zero]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli_command.h"
#include "graphics/bitmap_file.h"
#include "graphics/conversion.h"
#include "graphics/jam_file.h"
#include "graphics/jam_hardware.h"
#include "graphics/jam_names.h"
#include "graphics/jam_scramble.h"
#include "graphics/jam_software.h"
#include "graphics/packed_dib.h"
#include "json_writer.h"
#include "platform/file_system.h"
#include "resources/ids_graphics.h"
#include "resources/string_table.h"
#include "text/path_text.h"
#include "text/text_encoding.h"

namespace {

constexpr unsigned IDS_CLI_WRITE_FAILED = 47020;  // "Impossible d'écrire le fichier %s : ..."

constexpr const char* JAM_USAGE =
    "velarik-cli jam info FILE [--json]\n"
    "velarik-cli jam to-bmp FILE OUT.BMP --rows H\n"
    "velarik-cli jam put GAMEDIR JAMID software|hardware IN.BMP";
constexpr const char* BMP_USAGE = "velarik-cli bmp convert IN.BMP OUT.BMP --to software|hardware [--keep-zero]";

// A path as the host writes it in messages: one kind of separator ('\\' on Windows, '/' elsewhere).
std::string ShownPath(std::string path) {
#ifdef _WIN32
  for (char& c : path)
    if (c == '/') c = '\\';
#else
  for (char& c : path)
    if (c == '\\') c = '/';
#endif
  return path;
}

// A file that could not be written: its name and the likely causes.
int CliFailWriting(const std::string& path) {
  // snprintf cuts a message that does not fit, keeping 699 characters and the terminator. The
  // temporary strings behind both c_str() calls live until the statement ends, which is long
  // enough for it.
  char message[700];
  std::snprintf(message, sizeof message, std::string(StringText(IDS_CLI_WRITE_FAILED)).c_str(), ShownPath(path).c_str());
  std::fprintf(stderr, "%s\n", message);
  return CLI_FAILED;
}

// Accepts a whole decimal number between lo and hi, both included. "256x" is refused because
// strtol stops at the 'x', and an empty text is refused by its own test. Both bounds must fit an
// int for the cast to keep the value. out is left alone on failure.
bool ParseNumber(const std::string& text, long lo, long hi, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < lo || value > hi) return false;
  out = static_cast<int>(value);
  return true;
}

// Leaves variant as it was when the word is neither name, so BmpConvert can try it on any word
// that follows --to.
bool ParseVariant(const std::string& text, GraphicsVariant& variant) {
  if (text != "software" && text != "hardware") return false;
  variant = text == "software" ? VARIANT_SOFTWARE : VARIANT_HARDWARE;
  return true;
}

// --- jam info --------------------------------------------------------------------------------

void PrintSoftwareInfo(const SoftwareJamLayout& layout, size_t size, bool json) {
  if (json) {
    JsonWriter w;
    w.BeginObject().Value("variant", "software").Value("images", layout.count).Value("rows", layout.rows);
    w.Value("pixelOffset", static_cast<long long>(layout.pixelOffset)).Value("fileSize", static_cast<long long>(size));
    w.BeginArray("entries");
    for (const JamEntry& e : layout.entries)
      w.BeginObject().Value("x", e.x).Value("y", e.y).Value("w", e.width).Value("h", e.height)
          .Value("tableOffset", e.tableOffset).Value("tableCount", e.tableCount).EndObject();
    w.EndArray().EndObject();
    std::printf("%s\n", w.out.c_str());
    return;
  }
  std::printf("variant: software\nimages: %d\nrows: %d\npixels at: %zu of %zu bytes\n", layout.count, layout.rows,
              layout.pixelOffset, size);
  for (size_t i = 0; i < layout.entries.size(); ++i) {
    const JamEntry& e = layout.entries[i];
    std::printf("entry %zu: x %d y %d w %d h %d table %d at %d\n", i, e.x, e.y, e.width, e.height, e.tableCount,
                e.tableOffset);
  }
}

void PrintHardwareInfo(const HardwareJamLayout& layout, size_t size, bool json) {
  if (json) {
    JsonWriter w;
    w.BeginObject().Value("variant", "hardware").Value("images", layout.count).Value("rows", layout.rows);
    w.Value("pixelOffset", static_cast<long long>(layout.pixelOffset)).Value("firstControl", layout.firstControl);
    w.Value("fileSize", static_cast<long long>(size)).BeginArray("records");
    for (const HardwareJamRecord& r : layout.records)
      w.BeginObject().Value("start", static_cast<long long>(r.start)).Value("marker", static_cast<long long>(r.marker))
          .Value("k", r.k).Value("end", static_cast<long long>(r.end)).EndObject();
    w.EndArray().EndObject();
    std::printf("%s\n", w.out.c_str());
    return;
  }
  // A first control above 128 gets the remark "(implied)", so 129 is shown as "129 (implied)". The
  // JSON gives the bare number.
  std::printf("variant: hardware\nimages: %d\nrows: %d\npixels at: %zu of %zu bytes\nfirst control: %d%s\n",
              layout.count, layout.rows, layout.pixelOffset, size, layout.firstControl,
              layout.firstControl > 128 ? " (implied)" : "");
  for (size_t i = 0; i < layout.records.size(); ++i) {
    const HardwareJamRecord& r = layout.records[i];
    std::printf("record %zu: %zu..%zu, marker at %zu, k %d\n", i, r.start, r.end, r.marker, r.k);
  }
}

// The verdict of the reader that loads a JAM the user chose (jam to-bmp, the pages): the file
// decodes, in the variant its directory says, with its own number of rows.
bool ReadsAsAChosenJam(const std::string& path, int rows, int kind) {
  // The number of rows comes from the file's own directory, so it is bounded before it sizes a
  // buffer.
  if (rows < 1 || rows > DIB_MAX_SIDE) return false;
  // Sized for the Hardware variant whatever kind is expected, because JamReadFile finds out the
  // variant itself and its answer is known only afterwards.
  std::vector<uint8_t> image(DibSize(JAM_SHEET_WIDTH, rows, VARIANT_HARDWARE));
  // Comparing with kind also refuses a file that decodes, but as the other variant than the parsed
  // directory suggested.
  return !image.empty() && JamReadFile(path, rows, image.data()) == kind;
}

// Tries the file as Hardware, then as Software, and needs two agreeing answers for either: the
// directory parses, and ReadsAsAChosenJam decodes the file with the rows found there. The order
// matters, since the Hardware parser takes the bytes as they are in the file while the Software
// parser needs them after JamScramble.
int JamInfo(const CliArgs& args) {
  if (args.words.size() != 2) return CliUsage("jam", "jam info takes one file");
  const std::string path = CliPathArgument(args.words[1]);
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) return CliFail(IDS_JAM_IMPORT_FAILED, ShownPath(args.words[1]));
  HardwareJamLayout hardware;
  if (ParseHardwareJam(bytes.data(), bytes.size(), hardware) &&
      ReadsAsAChosenJam(path, hardware.rows, JAM_READ_HARDWARE)) {
    PrintHardwareInfo(hardware, bytes.size(), args.json);
    return CLI_OK;
  }
  // Changes the buffer in place, so no Hardware parsing may follow it. ReadsAsAChosenJam is not
  // affected, as it reads the file again from its path.
  JamScramble(bytes.data(), bytes.size());
  SoftwareJamLayout software;
  if (ParseSoftwareJam(bytes.data(), bytes.size(), software) &&
      ReadsAsAChosenJam(path, software.rows, JAM_READ_SOFTWARE)) {
    PrintSoftwareInfo(software, bytes.size(), args.json);
    return CLI_OK;
  }
  return CliFail(IDS_JAM_IMPORT_FAILED, ShownPath(args.words[1]));
}

// --- jam to-bmp, jam put ----------------------------------------------------------------------

int JamToBmp(const CliArgs& args) {
  int rows = 0;
  // The words have fixed places, with the subcommand counted: to-bmp, FILE, OUT.BMP, --rows, H.
  // The switch is therefore not accepted before the file names.
  if (args.words.size() != 5 || args.words[3] != "--rows" || !ParseNumber(args.words[4], 1, DIB_MAX_SIDE, rows))
    return CliUsage("jam", "jam to-bmp takes FILE OUT.BMP --rows H");
  const std::string in = CliPathArgument(args.words[1]);
  const std::string out = CliPathArgument(args.words[2]);
  // Decoded first, then written: a failure says which of the two files it was.
  std::vector<uint8_t> image(DibSize(JAM_SHEET_WIDTH, rows, VARIANT_HARDWARE));
  if (image.empty() || JamReadFile(in, rows, image.data()) == JAM_READ_NEITHER)
    return CliFail(IDS_JAM_IMPORT_FAILED, ShownPath(args.words[1]));
  // The same file has just decoded with the same rows, so a failure of this second call is put
  // down to the output file.
  const int kind = JamReadFile(in, rows, nullptr, out.c_str());
  if (kind == JAM_READ_NEITHER) return CliFailWriting(args.words[2]);
  if (args.json) {
    JsonWriter w;
    w.BeginObject().Value("variant", kind == JAM_READ_SOFTWARE ? "software" : "hardware").Value("rows", rows).EndObject();
    std::printf("%s\n", w.out.c_str());
  } else {
    std::printf("%s JAM, %d rows, written to %s\n", kind == JAM_READ_SOFTWARE ? "Software" : "Hardware", rows,
                args.words[2].c_str());
  }
  return CLI_OK;
}

int JamPut(const CliArgs& args) {
  int jamId = 0;
  GraphicsVariant variant = VARIANT_SOFTWARE;
  // The upper bound only keeps the id within the range of known numbers; JamKnownShape below
  // decides whether this id can be written in this variant.
  if (args.words.size() != 5 || !ParseNumber(args.words[2], 0, JAM_ID_TECHJAM_LAST, jamId) ||
      !ParseVariant(args.words[3], variant))
    return CliUsage("jam", "jam put takes GAMEDIR JAMID software|hardware IN.BMP");
  JamShape shape;
  if (!JamKnownShape(jamId, variant, shape)) return CliUsage("jam", "the program does not write that JAM id in that variant");
  // The sheet's rows come from the known shape of the id and not from the BMP, and LoadBitmapFile
  // is asked for exactly that width and height.
  std::vector<uint8_t> image(DibSize(JAM_SHEET_WIDTH, shape.rows, variant));
  if (!LoadBitmapFile(CliPathArgument(args.words[4]), JAM_SHEET_WIDTH, shape.rows, variant, image.data()))
    return CliFail(IDS_BITMAP_OPEN_FAILED, args.words[4]);
  const std::string folder = CliPathArgument(args.words[1]);
  // Reached only once the whole picture is in memory, so a BMP that cannot be loaded leaves the
  // game's file untouched.
  if (!JamWrite(image.data(), shape.rows, shape.images, folder, jamId, variant))
    return CliFail(IDS_JAM_WRITE_FAILED, ShownPath(PathToUtf8(JamPath(folder, jamId, variant))));
  std::printf("%s\n", ShownPath(PathToUtf8(JamPath(folder, jamId, variant))).c_str());
  return CLI_OK;
}

// words[0] is the subcommand and stays in the list, so the handlers count it: info expects two
// words in all, to-bmp and put expect five.
int Jam(const CliArgs& args) {
  if (args.words.empty()) return CliUsage("jam", "which jam command?");
  const std::string& what = args.words[0];
  if (what == "info") return JamInfo(args);
  if (what == "to-bmp") return JamToBmp(args);
  if (what == "put") return JamPut(args);
  return CliUsage("jam", "unknown jam command '" + what + "'");
}

// --- bmp convert -------------------------------------------------------------------------------

int BmpConvert(const CliArgs& args) {
  GraphicsVariant to = VARIANT_SOFTWARE;
  bool keepZero = false;
  std::vector<std::string> files;
  bool haveTarget = false;
  for (size_t i = 1; i < args.words.size(); ++i) {
    // --to counts only when a valid variant follows. In "convert A.BMP B.BMP --to green" both --to
    // and green fall through to files, which then holds four entries and is refused below.
    if (args.words[i] == "--to" && i + 1 < args.words.size() && ParseVariant(args.words[i + 1], to)) {
      haveTarget = true;
      // Skips the variant's name, which would otherwise be taken for a file.
      ++i;
    } else if (args.words[i] == "--keep-zero") {
      keepZero = true;
    } else {
      files.push_back(args.words[i]);
    }
  }
  // The empty test has to come before words[0] is read; the loop above starts at 1 and does
  // nothing for an empty list.
  if (args.words.empty() || args.words[0] != "convert" || files.size() != 2 || !haveTarget)
    return CliUsage("bmp", "bmp convert takes IN.BMP OUT.BMP --to software|hardware [--keep-zero]");
  const std::string in = CliPathArgument(files[0]);
  BitmapFileInfo info;
  if (!ProbeBitmapFile(in, info) || info.width < 1 || info.height < 1) return CliFail(IDS_BITMAP_OPEN_FAILED, files[0]);
  // An 8-bit file made Hardware takes the colours of its own colour table, as the pages load it;
  // anything else is loaded in its own depth, then converted, so that --keep-zero applies to a
  // 24-bit source.
  if (info.bitCount == 8 && to == VARIANT_HARDWARE) {
    std::vector<uint8_t> hardware(DibSize(info.width, info.height, VARIANT_HARDWARE));
    // An empty buffer means that DibSize gave 0 for these dimensions, so nothing is loaded into
    // it.
    if (hardware.empty() || !LoadBitmapFile(in, info.width, info.height, VARIANT_HARDWARE, hardware.data()))
      return CliFail(IDS_BITMAP_OPEN_FAILED, files[0]);
    if (!SaveBitmapFile(CliPathArgument(files[1]), hardware.data(), info.width, info.height))
      return CliFail(IDS_BITMAP_SAVE_FAILED, files[1]);
    return CLI_OK;
  }
  // The variant the source is loaded in follows its bit depth. A 24-bit file is loaded as
  // Hardware, so --to hardware copies it and --to software sends it through HardwareToSoftware
  // with keepZero.
  const GraphicsVariant from = info.bitCount == 8 ? VARIANT_SOFTWARE : VARIANT_HARDWARE;
  const size_t size = DibSize(info.width, info.height, from);
  // DibSize gives 0 for a size it does not accept; stopping here keeps the load from writing into
  // an empty buffer.
  if (size == 0) return CliFail(IDS_BITMAP_OPEN_FAILED, files[0]);
  std::vector<uint8_t> source(size);
  if (!LoadBitmapFile(in, info.width, info.height, from, source.data())) return CliFail(IDS_BITMAP_OPEN_FAILED, files[0]);
  std::vector<uint8_t> result(DibSize(info.width, info.height, to));
  // Starts true because equal variants need only a copy, which cannot fail as a conversion can.
  // --keep-zero has no effect in that case.
  bool converted = true;
  if (from == to)
    result = source;
  else if (to == VARIANT_HARDWARE)
    converted = SoftwareToHardware(source.data(), info.width, info.height, result.data());
  else
    converted = HardwareToSoftware(source.data(), info.width, info.height, result.data(), keepZero);
  // Tested before the save, so a failed conversion neither creates nor overwrites OUT.BMP.
  if (!converted) return CliFail(IDS_BITMAP_CONVERT_FAILED, files[0]);
  if (!SaveBitmapFile(CliPathArgument(files[1]), result.data(), info.width, info.height))
    return CliFail(IDS_BITMAP_SAVE_FAILED, files[1]);
  return CLI_OK;
}

}  // namespace

VELARIK_CLI_COMMAND("jam", JAM_USAGE, Jam);
VELARIK_CLI_COMMAND("bmp", BMP_USAGE, BmpConvert);
