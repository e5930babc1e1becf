// velarik-cli season get, and damage|aids|camera get|set|reset, against stand-in installations of
// both builds.
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace {

std::string Cli(const std::string& arguments, int expectedExit) {
  std::string output;
  EXPECT_EQ(RunBuiltProgram("velarik-cli", arguments, &output), expectedExit) << arguments << "\n" << output;
  return output;
}

TEST(CliSeason, GetPrintsAllFourGroups) {
  const std::string folder = MakeStandin("--settings distinct --build 0 --save-layout 1 --ldata-short 3");
  // The whole line is compared, so the order of the keys and the closing newline count too. The
  // points are always 22 numbers, here 40 down to 31 followed by twelve zeros.
  EXPECT_EQ(Cli("season get " + Quoted(folder) + " --json", 0),
            "{\"powerDependsOnCar\":false,\"oppositionSpread\":2,\"points\":[40,39,38,37,36,35,34,33,32,31,0,0,0,0,0,"
            "0,0,0,0,0,0,0],\"levelNames\":{\"english\":\"Zarvora Levels\",\"french\":\"Niveaux Zarvora\","
            "\"italian\":\"Livelli del Zarvora\",\"german\":\"Leistungsstufen von Velarik-fr\",\"spanish\":\"Niveles "
            "de Zarvora\",\"american\":\"Zarvora Levels\",\"polish\":\"Poziomy z Zarvora\",\"portuguese\":\"Níveis de "
            "Zarvora\"}}\n");
  const std::string text = Cli("season get " + Quoted(folder), 0);
  // The plain form is searched for single lines, so other lines may change without breaking the
  // test.
  EXPECT_NE(text.find("power: fixed\n"), std::string::npos) << text;
  EXPECT_NE(text.find("portuguese: Níveis de Zarvora\n"), std::string::npos) << text;
  // The path goes up from the game folder, which must therefore exist already, to a neighbour of
  // it.
  WriteStandin(folder + "/../unknown", "--exe unknown");
  Cli("season get " + Quoted(folder + "/../unknown"), 1);
  // The action is missing and the folder stands in its place, which is a usage mistake.
  Cli("season " + Quoted(folder), 2);
}

// One row per tool. setJson serves twice: as the output expected after "set", and then as an input
// file. The refused files are in a vector because their number differs from tool to tool.
struct ToolCase {
  const char* tool;
  const char* defaultsJson;  // what "get --json" prints after "reset" on build 1
  const char* validSet;      // a file for "set"
  const char* setJson;       // what "get --json" prints after it
  std::vector<const char*> refused;  // files "set" refuses
};

// The accepted files go up to the limits and the refused ones step just past them: 65535 passes as
// a coefficient and 65536 does not, likewise 32767 and 32768 for the wall damage, 255 and 256 for
// its rebound. Other refused files have too few values, a missing key, a list instead of an
// object, a fraction or JSON that breaks off. A camera file has nine cameras of ten numbers; -180
// and 180 pass as the fourth and fifth, -181 as the fifth does not.
const ToolCase TOOL_CASES[] = {
    {"damage",
     "{\"build\":\"v1.13\",\"coefficients\":[2,130,130,66,66,136,136,68,68,8,4,12,34,34,17,17,256,256,256,256,4,8],"
     "\"wallDamage\":7424,\"wallRebound\":16,\"carDamage\":8192,\"carRebound\":32}\n",
     "{\"coefficients\":[65535,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,0],"
     "\"wallDamage\":32767,\"wallRebound\":255,\"carDamage\":0,\"carRebound\":1}",
     "{\"build\":\"v1.13\",\"coefficients\":[65535,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,0],"
     "\"wallDamage\":32767,\"wallRebound\":255,\"carDamage\":0,\"carRebound\":1}\n",
     {"{\"coefficients\":[65536,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,0],\"wallDamage\":1,"
      "\"wallRebound\":1,\"carDamage\":1,\"carRebound\":1}",
      "{\"coefficients\":[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,0],\"wallDamage\":32768,"
      "\"wallRebound\":1,\"carDamage\":1,\"carRebound\":1}",
      "{\"coefficients\":[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,0],\"wallDamage\":1,"
      "\"wallRebound\":256,\"carDamage\":1,\"carRebound\":1}",
      "{\"coefficients\":[0,1,2],\"wallDamage\":1,\"wallRebound\":1,\"carDamage\":1,\"carRebound\":1}",
      "{\"coefficients\":[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,0],\"wallDamage\":1}", "[1,2]",
      "{\"coefficients\":"}},
    {"aids", "{\"build\":\"v1.13\",\"levels\":[831,830,574,562,50]}\n", "{\"levels\":[0,1,2,4,8]}",
     "{\"build\":\"v1.13\",\"levels\":[0,1,2,4,8]}\n",
     {"{\"levels\":[0,1,2,4,64]}", "{\"levels\":[0,1,2,4,-1]}", "{\"levels\":[0,1,2,4]}", "{\"levels\":[0,1,2,4,1.5]}"}},
    {"camera",
     "{\"build\":\"v1.13\",\"cameras\":[[0,36,192,-180,0,0,-32768,1280,0,0],[80,64,-184,0,0,0,3840,1280,0,256],"
     "[144,68,-456,0,0,0,0,-1,0,256],[80,20,-192,-180,0,0,26866,1280,256,0],[-80,20,-192,-180,0,0,-26610,1280,1,0],"
     "[-144,68,-456,0,0,0,0,-1,0,1],[-80,64,-184,0,0,0,-3840,1280,0,1],[0,36,320,0,0,0,0,72,0,0],"
     "[80,-64,244,0,0,0,0,72,0,256]]}\n",
     "{\"cameras\":[[1,2,3,4,5,6,7,8,9,10],[1,2,3,4,5,6,7,8,9,10],[1,2,3,4,5,6,7,8,9,10],[1,2,3,4,5,6,7,8,9,10],"
     "[1,2,3,4,5,6,7,8,9,10],[1,2,3,4,5,6,7,8,9,10],[1,2,3,4,5,6,7,8,9,10],[1,2,3,4,5,6,7,8,9,10],"
     "[-32768,32767,0,-180,180,90,-1,-2,-3,-4]]}",
     "{\"build\":\"v1.13\",\"cameras\":[[1,2,3,4,5,6,7,8,9,10],[1,2,3,4,5,6,7,8,9,10],[1,2,3,4,5,6,7,8,9,10],"
     "[1,2,3,4,5,6,7,8,9,10],[1,2,3,4,5,6,7,8,9,10],[1,2,3,4,5,6,7,8,9,10],[1,2,3,4,5,6,7,8,9,10],"
     "[1,2,3,4,5,6,7,8,9,10],[-32768,32767,0,-180,180,90,-1,-2,-3,-4]]}\n",
     {"{\"cameras\":[[1,2,3,181,5,6,7,8,9,10]]}",
      "{\"cameras\":[[1,2,3,4,5,6,7,8,9,10],[1,2,3,4,5,6,7,8,9,10],[1,2,3,4,5,6,7,8,9,10],[1,2,3,4,5,6,7,8,9,10],"
      "[1,2,3,4,5,6,7,8,9,10],[1,2,3,4,5,6,7,8,9,10],[1,2,3,4,5,6,7,8,9,10],[1,2,3,4,5,6,7,8,9,10],"
      "[1,2,3,4,-181,6,7,8,9,10]]}",
      "{\"cameras\":[[1,2,3,4,5,6,7,8,9,10],[1,2,3,4,5,6,7,8,9,10],[1,2,3,4,5,6,7,8,9,10],[1,2,3,4,5,6,7,8,9,10],"
      "[1,2,3,4,5,6,7,8,9,10],[1,2,3,4,5,6,7,8,9,10],[1,2,3,4,5,6,7,8,9,10],[1,2,3,4,5,6,7,8,9,10],"
      "[1,2,3,4,5,6,7,8,9,32768]]}"}},
};

class CliTools : public ::testing::TestWithParam<ToolCase> {};

// Each row gets an installation of its own, of build 1, which is the build named in the expected
// texts.
TEST_P(CliTools, ResetSetAndRefusals) {
  const ToolCase& c = GetParam();
  const std::string folder = MakeStandin("--settings distinct --build 1");
  const std::string game = Quoted(folder);
  const std::string tool = c.tool;
  // The installation must start with values other than the defaults, or the comparison after
  // "reset" would hold even if nothing had been written.
  EXPECT_NE(Cli(tool + " get " + game + " --json", 0), c.defaultsJson);  // the distinct values
  Cli(tool + " reset " + game, 0);
  EXPECT_EQ(Cli(tool + " get " + game + " --json", 0), c.defaultsJson);
  // The parent of the game folder: ".../game" gives "...". The value file and the two faulty
  // installations go there, outside the game.
  const std::string base = folder.substr(0, folder.rfind('/'));
  const std::string file = base + "/values.json";
  WriteWholeFile(file, std::string(c.validSet));
  Cli(tool + " set " + game + " " + Quoted(file), 0);
  EXPECT_EQ(Cli(tool + " get " + game + " --json", 0), c.setJson);
  // What "get --json" prints, "set" takes back.
  WriteWholeFile(file, std::string(c.setJson));
  // This file also has the "build" key that "get" prints, and "set" has to accept it.
  Cli(tool + " set " + game + " " + Quoted(file), 0);
  // Taken after the last accepted "set", as the state every refused file must leave untouched.
  const std::vector<uint8_t> exe = ReadWholeFile(ExeOf(folder));
  for (const char* refused : c.refused) {
    // A data file with a wrong value is a failure of the command (1), not a usage mistake (2).
    WriteWholeFile(file, std::string(refused));
    Cli(tool + " set " + game + " " + Quoted(file), 1);
    // All bytes are compared, so a command that wrote the valid values before meeting the wrong
    // one would fail here.
    EXPECT_EQ(ReadWholeFile(ExeOf(folder)), exe) << refused;
  }
  EXPECT_FALSE(Cli(tool + " get " + game, 0).empty());
  WriteStandin(base + "/unknown", "--exe unknown");
  WriteStandin(base + "/short", "--exe short");
  // Neither a reading nor a writing command works on an executable that is not a known build.
  Cli(tool + " get " + Quoted(base + "/unknown"), 1);
  Cli(tool + " reset " + Quoted(base + "/short"), 1);
  // An unknown action is a usage mistake even though the game folder is good.
  Cli(tool + " frobnicate " + game, 2);
}

// Names each case after its tool, as in "Cli/CliTools.ResetSetAndRefusals/damage", instead of by a
// number. GoogleTest needs these names to be unique, so a tool can have only one row.
INSTANTIATE_TEST_SUITE_P(Cli, CliTools, ::testing::ValuesIn(TOOL_CASES),
                         [](const auto& info) { return std::string(info.param.tool); });

TEST(CliTools, CameraDefaultsFollowTheBuild) {
  const std::string folder = MakeStandin("--settings distinct --build 0");
  Cli("camera reset " + Quoted(folder), 0);
  const std::string json = Cli("camera get " + Quoted(folder) + " --json", 0);
  EXPECT_NE(json.find("\"build\":\"v1.00\""), std::string::npos);
  // The third number is what differs between the builds: -464 here, -456 in the defaults of build
  // 1 in the table above. The mirrored camera with -144 follows the same rule.
  EXPECT_NE(json.find("[144,68,-464,"), std::string::npos) << json;
  EXPECT_NE(json.find("[-144,68,-464,"), std::string::npos) << json;
  // Position 0 means the text must begin with these two lines, not merely contain them.
  EXPECT_EQ(Cli("aids get " + Quoted(folder), 0).find("build: v1.00\nDébutant: 0x13F F1 F2 F3 F4 F5 F7 F8\n"), 0u);
}

}  // namespace
