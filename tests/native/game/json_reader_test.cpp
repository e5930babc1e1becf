// The command line's JSON reader: what it takes and what it refuses.
#include <gtest/gtest.h>

#include "../../../cli/json_reader.h"
// The reader is part of velarik-cli, not of the core: the test builds it in.
#include "../../../cli/json_reader.cpp"

namespace {

TEST(JsonReader, ReadsObjectsArraysAndScalars) {
  JsonValue root;
  std::string problem;
  // The text starts with a UTF-8 byte order mark and spaces, which are skipped. The doubled
  // backslashes leave the escapes for the reader to decode, not the compiler.
  ASSERT_TRUE(ParseJson("\xEF\xBB\xBF { \"a\" : [1, -2, 0, 1000000000000000], \"b\": {\"c\": true, \"d\": null},"
                        " \"e\": \"x\\u00e9\\n\\ud83d\\ude00\", \"a\": false }\n",
                        root, problem))
      << problem;
  ASSERT_EQ(root.kind, JSON_OBJECT);
  const JsonValue* a = JsonField(root, "a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->kind, JSON_BOOL);  // the last of a repeated key
  // Both entries named a are kept, with keys and items in step and in the order of the text. The
  // array is therefore reached by index, as a lookup by name gives the later one.
  const JsonValue& first = root.items[0];
  EXPECT_EQ(root.keys[0], "a");
  ASSERT_EQ(first.items.size(), 4u);
  EXPECT_EQ(first.items[1].number, -2);
  EXPECT_EQ(first.items[3].number, 1000000000000000LL);
  EXPECT_TRUE(JsonField(*JsonField(root, "b"), "c")->flag);
  EXPECT_EQ(JsonField(*JsonField(root, "b"), "d")->kind, JSON_NULL);
  // The pair d83d and de00 joins into one character of four UTF-8 bytes.
  EXPECT_EQ(JsonField(root, "e")->text, "x\xC3\xA9\n\xF0\x9F\x98\x80");
  EXPECT_EQ(JsonField(root, "zz"), nullptr);
  // A lookup in a value that is not an object gives null.
  EXPECT_EQ(JsonField(first, "a"), nullptr);
}

TEST(JsonReader, RefusesWhatIsNotJsonOrNotWhole) {
  // Fractions, exponents and integers of 10000000000000000 are refused although JSON allows them.
  const char* refused[] = {"", "{", "[1,]", "{\"a\" 1}", "{\"a\":1,}", "01", "1.5", "2e3", "-", "\"abc", "\"a\\x\"",
                           "\"\\ud800\"", "\"\\udc00\"", "\"\\u12\"", "tru", "nul", "{} x", "[1] [2]",
                           "10000000000000000", "\"tab\there\"", "{1:2}"};
  for (const char* text : refused) {
    JsonValue root;
    std::string problem;
    EXPECT_FALSE(ParseJson(text, root, problem)) << text;
    EXPECT_FALSE(problem.empty()) << text;
  }
  std::string deep(JSON_MAX_DEPTH + 2, '[');
  deep += std::string(JSON_MAX_DEPTH + 2, ']');
  JsonValue root;
  std::string problem;
  EXPECT_FALSE(ParseJson(deep, root, problem));
  // The deepest nesting allowed is accepted, with the same root and problem that the refused text
  // was given.
  EXPECT_TRUE(ParseJson(std::string(JSON_MAX_DEPTH, '[') + std::string(JSON_MAX_DEPTH, ']'), root, problem)) << problem;
}

}  // namespace
