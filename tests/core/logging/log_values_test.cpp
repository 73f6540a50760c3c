/*
 * Checks the text that each kind of property value gets in a log line. The fixture's helper sends
 * a value through LOG_INFO, reads the log file back, cuts out what follows the key and empties the
 * file for the next call. The expectations therefore cover the real path from macro to file, not a
 * formatter on its own. Two small types in a namespace of their own show how a program adds its
 * enums and structures to the log.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/json/json_node.h"
#include "core/logging/log.h"
#include "log_fixture.h"

namespace demo {

enum class Colour { Red, DarkBlue };

// Lies in the same namespace as the enum, where argument-dependent lookup can find it. The
// returned views refer to literals, so they stay valid.
std::string_view enumName(Colour c) {
  return c == Colour::Red ? "Red" : "DarkBlue";
}

struct Reply {
  std::string jsonrpc;
  int id;
};

// The hook writes the surrounding quotes itself through raw, which is why the parentheses and
// spaces need no further quoting. Text from outside goes through escaped, so a quote in it cannot
// end the value early.
void writeLogValue(core::logging::ValueWriter& w, const Reply& r) {
  w.raw("\"(jsonrpc: ");
  w.escaped(r.jsonrpc);
  w.raw(", id: ");
  w.signedInt(r.id);
  w.raw(")\"");
}

}  // namespace demo

namespace {

using namespace core::logging;
using core::json::JsonNode;
using namespace std::chrono_literals;

class LogValues : public logtest::LogTest {
 protected:
  // The part of the file line after the "file" property.
  template <class T>
  std::string rendered(const T& value) {
    LOG_INFO(noTopic, "m", "k", value);
    const std::string text = fileText();
    // k is the last property, so the last match is the wanted one. A value that itself contains "
    // k=" would be cut in the wrong place.
    const auto at = text.rfind(" k=");
    EXPECT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    // Leaves the file empty, so that the next call finds one line only. text is a copy and is not
    // affected.
    std::filesystem::resize_file(logPath, 0);
    // Skips the 3 characters of " k=" and drops the CRLF, 5 in all. For " k=true\r\n" that is 9 -
    // 5 = 4 characters, "true".
    return text.substr(at + 3, text.size() - at - 5);
  }
};

TEST_F(LogValues, Text) {
  EXPECT_EQ(rendered(std::string("letters")), "letters");
  // A space or an equals sign forces quotes, since a bare value would blur where the property
  // ends.
  EXPECT_EQ(rendered(std::string_view("a b")), "\"a b\"");
  EXPECT_EQ(rendered("a=b"), "\"a=b\"");
  EXPECT_EQ(rendered(std::string("say \"hi\"\\")), "\"say \\\"hi\\\"\\\\\"");
  EXPECT_EQ(rendered(std::string("l1\nl2\r")), "\"l1\\nl2\\r\"");
  // Bytes outside ASCII are escaped one at a time, so the two UTF-8 bytes of one letter give two
  // escapes.
  EXPECT_EQ(rendered(std::string("caf\xc3\xa9")), "\"caf\\xc3\\xa9\"");
  // Newline and carriage return have short escapes; a tab is written in hexadecimal.
  EXPECT_EQ(rendered(std::string("a\tb")), "\"a\\x09b\"");
  EXPECT_EQ(rendered(std::string("\x7f")), "\"\\x7f\"");
  EXPECT_EQ(rendered(std::string()), "");
  EXPECT_EQ(rendered(std::filesystem::path("/data/my logs/app.log")), "\"/data/my logs/app.log\"");
  // A null character pointer is accepted and gives the same empty text as an empty string.
  const char* absent = nullptr;
  EXPECT_EQ(rendered(absent), "");
}

TEST_F(LogValues, ScalarsEnumsAndExtensions) {
  EXPECT_EQ(rendered(true), "true");
  EXPECT_EQ(rendered(false), "false");
  EXPECT_EQ(rendered(-42), "-42");
  // Written as a subtraction because the literal 9223372036854775808 does not fit a signed 64-bit
  // integer.
  EXPECT_EQ(rendered(int64_t{-9223372036854775807 - 1}), "-9223372036854775808");
  EXPECT_EQ(rendered(uint64_t{18446744073709551615ull}), "18446744073709551615");
  EXPECT_EQ(rendered(demo::Colour::DarkBlue), "DarkBlue");
  EXPECT_EQ(rendered(LogLevel::WARN), "WARN");
  EXPECT_EQ(rendered(JsonNode::value_t::object), "JObject");
  EXPECT_EQ(rendered(demo::Reply{"2.0", 7}), "\"(jsonrpc: 2.0, id: 7)\"");
  EXPECT_EQ(rendered(std::optional<int>()), "nil");
}

TEST_F(LogValues, Lists) {
  EXPECT_EQ(rendered(std::vector<std::string>{}), "[]");
  // The list is quoted as a whole and its elements by their own need. The inner quotes are not
  // escaped a second time.
  EXPECT_EQ(rendered(std::vector<std::string>{"a", "b c"}), "\"[a, \"b c\"]\"");
  EXPECT_EQ(rendered(std::vector<std::string>{"x\"y"}), "\"[\"x\\\"y\"]\"");
}

TEST_F(LogValues, Durations) {
  EXPECT_EQ(rendered(1s), "1 second");
  EXPECT_EQ(rendered(2min + 1s), "2 minutes and 1 second");
  // Units with a zero count are left out: 8 days become 1 week and 1 day, with no hours, minutes
  // or seconds. Three or more parts take commas, two only "and".
  EXPECT_EQ(rendered(std::chrono::hours(24 * 8) + 3ms + 1ns),
            "1 week, 1 day, 3 milliseconds, and 1 nanosecond");
  // Each part carries the sign: -1500 ms is -1 s and -500 ms.
  EXPECT_EQ(rendered(-1500ms), "-1 second and -500 milliseconds");
  EXPECT_EQ(rendered(0s), "0 nanoseconds");
}

TEST_F(LogValues, DateTimes) {
  DateTime d;
  EXPECT_EQ(rendered(d), "Uninitialized DateTime");
  // The last field is the offset in seconds, 3600 giving +01:00. The 5 before it does not appear
  // in the text.
  d = DateTime{2024, 3, 1, 10, 20, 30, 5, 3600};
  EXPECT_EQ(rendered(d), "2024-03-01T10:20:30+01:00");
  // -(18000 + 1800) is -19800 seconds, or -05:30. Only the suffix changes; the clock fields are
  // not shifted.
  d.utcOffset = -(5 * 3600 + 30 * 60);
  EXPECT_EQ(rendered(d), "2024-03-01T10:20:30-05:30");
  d.utcOffset = 0;
  EXPECT_EQ(rendered(d), "2024-03-01T10:20:30+00:00");
  EXPECT_EQ(rendered(utcDateTime(std::chrono::system_clock::time_point(1709618828s))),
            "2024-03-05T06:07:08+00:00");
}

TEST_F(LogValues, JsonNodes) {
  const struct {
    const char* json;
    const char* text;
  } cases[] = {
      {"null", "\"(isUnquoted: false, kind: JNull)\""},
      {"true", "\"(isUnquoted: false, kind: JBool, bval: true)\""},
      {"-12", "\"(isUnquoted: false, kind: JInt, num: -12)\""},
      {"1.5", "\"(isUnquoted: false, kind: JFloat, fnum: 1.5)\""},
      {"2.0", "\"(isUnquoted: false, kind: JFloat, fnum: 2.0)\""},
      {"0.1", "\"(isUnquoted: false, kind: JFloat, fnum: 0.1)\""},
      {"-0.0", "\"(isUnquoted: false, kind: JFloat, fnum: -0.0)\""},
      {"\"a \\\"q\\\"\"", "\"(isUnquoted: false, kind: JString, str: a \\\"q\\\")\""},
      {"{}", "\"(isUnquoted: false, kind: JObject, fields: {:})\""},
      {"{\"b\":1,\"a\":[true,\"x\"]}",
       "\"(isUnquoted: false, kind: JObject, fields: {\"b\": 1, \"a\": [true,\"x\"]})\""},
      {"[]", "\"(isUnquoted: false, kind: JArray, elems: [])\""},
      {"[1,\"s\"]",
       "\"(isUnquoted: false, kind: JArray, elems: [(isUnquoted: false, kind: JInt, num: 1), "
       "(isUnquoted: false, kind: JString, str: s)])\""},
  };
  // Floats keep a fraction and the sign of zero, so 2.0 differs from an integer. Fields stay in
  // input order, b before a, with nested values as compact JSON, whereas array elements are
  // written out as full nodes.
  for (const auto& c : cases) {
    EXPECT_EQ(rendered(JsonNode::parse(c.json)), c.text) << c.json;
  }
  EXPECT_EQ(rendered(std::optional<JsonNode>()), "nil");
  EXPECT_EQ(rendered(std::optional<JsonNode>(JsonNode(3))),
            "\"(isUnquoted: false, kind: JInt, num: 3)\"");
  JsonNode quotedKey;
  // Indexing the fresh node by a key turns it into an object. The apostrophe in the key comes out
  // escaped.
  quotedKey["it's"] = 1;
  EXPECT_EQ(rendered(quotedKey), "\"(isUnquoted: false, kind: JObject, fields: {\"it\\'s\": 1})\"");
}

}  // namespace
