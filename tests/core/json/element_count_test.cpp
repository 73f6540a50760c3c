#include "core/json/element_count.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/json/field_table.h"
#include "core/json/kept_list.h"
#include "support/console_capture.h"

namespace counted {

// Two records read alike, one large enough that its list takes its room before reading.
template <std::size_t Room>
struct Record {
  std::string id;
  std::int64_t n = 0;
  std::array<char, Room> room{};
};
using Small = Record<8>;
using Large = Record<600>;
static_assert(sizeof(Small) < 512 && sizeof(Large) >= 512);

template <std::size_t Room>
constexpr auto describeRecord(core::json::RecordTag<Record<Room>>) {
  using core::json::field;
  using R = Record<Room>;
  return core::json::record<R>("Record", field("id", &R::id), field("n", &R::n));
}

template <class R>
void readRecord(core::json::JsonReader& r, R& record) {
  core::json::readValue(r, record);
  if (record.n < 0) throw core::RangeError("n below 0");
}

struct Lists {
  std::vector<Small> small;
  std::vector<Large> large;
};

constexpr auto describeRecord(core::json::RecordTag<Lists>) {
  using core::json::field;
  return core::json::record<Lists>("Lists", field("small", &Lists::small, readRecord<Small>),
                                   field("large", &Lists::large, readRecord<Large>));
}

}  // namespace counted

namespace {

using core::json::countArrayElements;
constexpr std::size_t kNoCap = std::numeric_limits<std::size_t>::max();

TEST(ElementCount, CountsTheElementsAtTheArraysOwnLevel) {
  struct Case {
    const char* rest;  // the text after the opening bracket
    std::size_t count;
  };
  const Case cases[] = {
      {"]", 0},
      {" \n\t]", 0},
      {"1]", 1},
      {"1 , 2,\n3 ]", 3},
      {"{}]", 1},
      {"[],[]]", 2},
      {R"("a,b]",{"x":[1,2],"y":"}"},[3,[4,5]]])", 3},
      {R"("{[",{"}":"]"}])", 2},
      // An escaped quote stays in the string; an escaped backslash does not escape the quote.
      {R"("a\"],",1])", 2},
      {R"("a\\",1])", 2},
      {R"("a\\\"],",1])", 2},
      {R"("\\\\",[","],"\"")", 0},
      {R"("\\\\",[","],"\""])", 3},
      // The count ends at the array's own bracket, whatever follows.
      {"1]],[2,3]", 1},
      {R"({"a":[1,2,3]},4],"b":[5,6,7,8])", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rest);
    EXPECT_EQ(countArrayElements(c.rest, kNoCap), c.count);
  }
}

TEST(ElementCount, TextThatIsNotJsonGivesAHintAndNothingMore) {
  using namespace std::string_view_literals;
  struct Case {
    std::string_view rest;
    std::size_t count;
  };
  const Case cases[] = {
      {""sv, 0},
      {"1,2"sv, 0},            // ends before the array closes
      {R"("abc)"sv, 0},        // a string that never closes
      {R"("a\"])"sv, 0},       // its quote escaped
      {R"({"a":1])"sv, 0},     // the bracket closes the object, then the text ends
      {"1,2}"sv, 2},           // a brace closes it
      {",,]"sv, 3},            // separators alone
      {"\\]"sv, 1},            // a backslash outside a string is any byte
      {"\xff\x00\x01]"sv, 1},  // so are bytes that are not text
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rest);
    EXPECT_EQ(countArrayElements(c.rest, kNoCap), c.count);
  }
}

TEST(ElementCount, CountingStopsAtTheCap) {
  struct Case {
    const char* rest;
    std::size_t cap;
    std::size_t count;
  };
  const Case cases[] = {
      {"1,2,3,4,5]", 0, 0},
      {"1,2,3,4,5]", 1, 1},
      {"1,2,3,4,5]", 3, 3},
      {"1,2,3,4,5]", 5, 5},
      {"1,2,3,4,5]", 6, 5},
      {"]", 3, 0},
      // Reached before the text ends: the cap, without looking further.
      {"1,2,3,4,5", 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.rest) + " cap " + std::to_string(c.cap));
    EXPECT_EQ(countArrayElements(c.rest, c.cap), c.count);
  }
}

std::vector<std::string> errorLinesOf(test_support::ConsoleCapture& console) {
  std::vector<std::string> errors;
  for (const auto& line : console.lines())
    if (line.rfind("ERR ", 0) == 0) errors.push_back(line);
  return errors;
}

template <class R>
std::vector<std::string> keptIds(const std::vector<R>& records) {
  std::vector<std::string> ids;
  for (const auto& record : records) ids.push_back(record.id);
  return ids;
}

// What a reading of `array` as the member `member` of a reading from outside gives: the ids
// kept and the ERROR lines (member name taken out), or the failure of the whole reading.
struct Outcome {
  std::vector<std::string> ids;
  std::vector<std::string> errors;
  std::string failure;
  bool operator==(const Outcome&) const = default;
};

Outcome readAs(const std::string& member, const std::string& array) {
  const core::json::ListOrigin origin{core::logging::topics::messagesService, "test"};
  test_support::ConsoleCapture console(core::logging::LogLevel::ERROR);
  Outcome out;
  try {
    const auto lists = core::json::decode<counted::Lists>(
        "{\"" + member + "\":" + array + "}", core::json::DecodeSetting::lenientKinds, origin);
    out.ids = member == "small" ? keptIds(lists.small) : keptIds(lists.large);
  } catch (const core::Error& error) {
    out.failure = error.what();
  }
  for (auto line : errorLinesOf(console)) {
    const auto at = line.find("member=" + member);
    if (at != std::string::npos) line.erase(at, member.size() + 7);
    // Time stamps stay out: the line from its message on.
    auto from = line.find("element left out");
    if (from == std::string::npos) from = line.find("member left out");
    out.errors.push_back(from == std::string::npos ? line : line.substr(from));
  }
  return out;
}

// The room taken changes nothing of what the reading gives: a list of large records reads as a
// list of small ones, text that is not JSON included.
TEST(ElementCount, AListOfLargeRecordsReadsAsAnyOther) {
  const char* arrays[] = {
      "[]",
      R"([{"id":"a"},{"id":"b","n":-1},{"id":"c"}])",
      R"([{"id":"a,]}"},{"id":"\"],["},[1,{"x":"]"}],{"id":"d"}])",
      R"([{"id":"a\\"},{"id":"b"}])",
      R"([{"id":"a"},{"id":"b"})",
      R"([{"id":"a"},{"id":"b})",
      R"([{"id":"a"},{"id":"b"}}])",
      R"([{"id":"a"},,{"id":"b"}])",
      R"([{"id":"a"} {"id":"b"}])",
      R"([{"id":"a","n":tru}])",
      "[",
      "5",
  };
  for (const char* array : arrays) {
    SCOPED_TRACE(array);
    EXPECT_EQ(readAs("large", array), readAs("small", array));
  }
}

TEST(ElementCount, AListOfLargeRecordsTakesItsRoomOnceAndNoMoreThanTheTextWarrants) {
  const core::json::ListOrigin origin{core::logging::topics::messagesService, "test"};
  std::string array = "[";
  // Each element's text a tenth of its record, as a message's is.
  const std::string padding(60, 'x');
  for (int i = 0; i < 1000; ++i)
    array += (i ? ",{\"id\":\"" : "{\"id\":\"") + padding + std::to_string(i) + "\"}";
  array += "]";
  const auto lists = core::json::decode<counted::Lists>(
      R"({"large":)" + array + "}", core::json::DecodeSetting::lenientKinds, origin);
  ASSERT_EQ(lists.large.size(), 1000u);
  EXPECT_EQ(lists.large.capacity(), 1000u);

  // Elements that are all left out: the room is bounded by the text, not by their number.
  std::string refused = "[";
  for (int i = 0; i < 2000; ++i) refused += i ? ",{\"n\":-1}" : "{\"n\":-1}";
  refused += "]";
  const std::string text = R"({"large":)" + refused + "}";
  test_support::ConsoleCapture console(core::logging::LogLevel::ERROR);
  const auto none =
      core::json::decode<counted::Lists>(text, core::json::DecodeSetting::lenientKinds, origin);
  EXPECT_TRUE(none.large.empty());
  EXPECT_LE(none.large.capacity(), 16 * text.size() / sizeof(counted::Large));
  EXPECT_LT(none.large.capacity(), 2000u);
  EXPECT_EQ(errorLinesOf(console).size(), 2000u);
}

}  // namespace
