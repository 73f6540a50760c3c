#include "core/json/kept_list.h"

#include <gtest/gtest.h>

#include <map>
#include <new>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/json/field_table.h"
#include "core/json/reader_errors.h"
#include "support/console_capture.h"

namespace fixtures {

// An element whose reading fails half way ("kind" of "boom", before the members after it) or
// once it is read whole (a negative "n").
struct Item {
  std::string id;
  std::string kind;
  std::int64_t n = 0;
};

inline void readKind(core::json::JsonReader& r, std::string& kind) {
  kind = core::json::readString(r);
  if (kind == "boom") throw core::ValueError("kind boom");
}

constexpr auto describeRecord(core::json::RecordTag<Item>) {
  using core::json::field;
  return core::json::record<Item>("Item", field("id", &Item::id),
                                  field("kind", &Item::kind, readKind), field("n", &Item::n));
}

inline void readItem(core::json::JsonReader& r, Item& item) {
  core::json::readValue(r, item);
  if (item.n < 0) throw core::RangeError("n below 0");
}

// A list between two members, so that the test sees the reading go on after it.
struct Holder {
  std::vector<Item> items;
  std::string after;
};

inline constexpr core::json::ListSite kSite{core::logging::topics::messagesService, "test",
                                            "items"};

inline void readItems(core::json::JsonReader& r, std::vector<Item>& items) {
  core::json::readKeptList(r, items, kSite, readItem);
}

constexpr auto describeRecord(core::json::RecordTag<Holder>) {
  using core::json::field;
  return core::json::record<Holder>("Holder", field("items", &Holder::items, readItems),
                                    field("after", &Holder::after));
}

// A record read at the top of a reading from outside: its list and map fields keep their
// readable elements by themselves; the list inside its nested record is read whole.
struct Nested {
  std::vector<Item> items;
};

constexpr auto describeRecord(core::json::RecordTag<Nested>) {
  using core::json::field;
  return core::json::record<Nested>("Nested", field("items", &Nested::items));
}

struct Outside {
  std::vector<Item> plain;
  std::map<std::string, Item> named;
  std::vector<std::string> texts;
  Nested inner;
  std::vector<Item> loose;
  std::map<std::string, Item> looseNamed;
};

constexpr auto describeRecord(core::json::RecordTag<Outside>) {
  using core::json::field;
  return core::json::record<Outside>(
      "Outside", field("plain", &Outside::plain, readItem), field("named", &Outside::named),
      field("texts", &Outside::texts).strictKind(), field("inner", &Outside::inner),
      field("loose", &Outside::loose, readItem).otherKindLeftOut(),
      field("looseNamed", &Outside::looseNamed).otherKindLeftOut());
}

}  // namespace fixtures

namespace {

using core::json::DecodeSetting;
using core::json::JsonNode;
using fixtures::Holder;
using fixtures::Item;
using fixtures::Outside;

std::vector<std::string> idsOf(const std::vector<Item>& items) {
  std::vector<std::string> ids;
  for (const auto& item : items) ids.push_back(item.id);
  return ids;
}

std::vector<std::string> errorLines(test_support::ConsoleCapture& console) {
  std::vector<std::string> errors;
  for (const auto& line : console.lines())
    if (line.rfind("ERR ", 0) == 0) errors.push_back(line);
  return errors;
}

TEST(KeptList, AnElementThatFailsItsReaderIsLeftOutAndTheRestKept) {
  struct Case {
    const char* name;
    const char* items;
    std::vector<std::string> kept;
    std::vector<std::string> leftOut;  // the ids the ERROR lines name, in order
  };
  const Case cases[] = {
      {"half read",
       R"([{"id":"a"},{"id":"b","kind":"boom","n":{"deep":[1,{"x":2}]}},{"id":"c"}])",
       {"a", "c"},
       {"b"}},
      {"read whole, then refused", R"([{"id":"a","n":-1},{"id":"b"}])", {"b"}, {"a"}},
      {"the last one", R"([{"id":"a"},{"id":"z","kind":"boom"}])", {"a"}, {"z"}},
      // The id is the element's, wherever it stands in it.
      {"every one", R"([{"id":"a","n":-1},{"kind":"boom","id":"b"}])", {}, {"a", "b"}},
      {"no id", R"([{"kind":"boom"},{"id":"b"}])", {"b"}, {""}},
      {"spread over lines",
       "[\n{\"id\":\"a\",\n\"kind\":\"boom\",\n\"n\":1\n},\n{\"id\":\"b\"}\n]",
       {"b"},
       {"a"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::ConsoleCapture console(core::logging::LogLevel::ERROR);
    const std::string text = std::string(R"({"items":)") + c.items + R"(,"after":"kept"})";
    const auto holder = core::json::decode<Holder>(text, DecodeSetting::lenientKinds);
    EXPECT_EQ(idsOf(holder.items), c.kept);
    EXPECT_EQ(holder.after, "kept");
    const auto errors = errorLines(console);
    ASSERT_EQ(errors.size(), c.leftOut.size());
    for (std::size_t i = 0; i < errors.size(); ++i) {
      EXPECT_NE(errors[i].find("element left out"), std::string::npos) << errors[i];
      EXPECT_NE(errors[i].find("from=test"), std::string::npos) << errors[i];
      EXPECT_NE(errors[i].find("member=items"), std::string::npos) << errors[i];
      EXPECT_NE(errors[i].find("id=" + c.leftOut[i] + " "), std::string::npos) << errors[i];
    }
  }
}

TEST(KeptList, TheErrorNamesTheFailure) {
  test_support::ConsoleCapture console(core::logging::LogLevel::ERROR);
  core::json::decode<Holder>(R"({"items":[{"id":"a","kind":"boom"}]})", DecodeSetting::lenient);
  const auto errors = errorLines(console);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("kind boom"), std::string::npos) << errors[0];
}

TEST(KeptList, TextThatIsNotJsonStillFailsTheWholeReading) {
  // Only a readable element can be passed over.
  const char* texts[] = {
      R"({"items":[{"id":"a"},{"id":"b","kind":"boom","n":tru},{"id":"c"}]})",
      R"({"items":[{"id":"a","kind":"boom","n":1)",
      R"({"items":[{"id":"a","kind":"boom"} {"id":"b"}]})",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    test_support::ConsoleCapture console(core::logging::LogLevel::ERROR);
    EXPECT_THROW(core::json::decode<Holder>(text, DecodeSetting::lenient), core::Error);
  }
}

TEST(KeptList, TheReadingGoesOnInTheStateItHadBeforeTheElement) {
  test_support::ConsoleCapture console(core::logging::LogLevel::ERROR);
  // A later failure of the whole text still names its own line, and the nesting limit still
  // counts from the level the list stands at.
  const std::string text = "{\"items\":[\n{\"id\":\"a\",\n\"kind\":\"boom\"\n}\n],\n\"after\":5}";
  try {
    core::json::decode<Holder>(text, DecodeSetting::strictKeys);
    FAIL() << "a number where text is wanted";
  } catch (const core::json::JsonReadError& error) {
    EXPECT_EQ(error.line, 6);
  }

  core::json::JsonLimits limits;
  limits.nestedDepthLimit = 4;  // the holder, the list, the item, one more
  auto deep = [&](const char* items) {
    return core::json::decodeWithFlags<Holder>(std::string(R"({"items":)") + items + "}",
                                               core::json::decodeFlags(DecodeSetting::lenient),
                                               limits);
  };
  EXPECT_EQ(idsOf(deep(R"([{"id":"a","kind":"boom","n":[1]},{"id":"b"}])").items),
            std::vector<std::string>{"b"});
  EXPECT_THROW(deep(R"([{"id":"a","kind":"boom","n":[[1]]},{"id":"b"}])"), core::Error);
}

TEST(KeptList, AListInATreeIsReadByTheSameRule) {
  test_support::ConsoleCapture console(core::logging::LogLevel::ERROR);
  const JsonNode array = JsonNode::parse(R"([{"id":"a"},{"id":"b","n":-1},{"id":"c"}])");
  std::vector<Item> items;
  core::json::readKeptList(array, items, fixtures::kSite, fixtures::readItem);
  EXPECT_EQ(idsOf(items), (std::vector<std::string>{"a", "c"}));

  std::vector<std::string> ids;
  core::json::readKeptList(array, ids, fixtures::kSite,
                           core::json::throughTree([](const JsonNode& element) {
                             if (element.at("id") == "b") throw core::ValueError("not b");
                             return element.at("id").get<std::string>();
                           }));
  EXPECT_EQ(ids, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(errorLines(console).size(), 2u);
}

TEST(KeptList, AProgramFaultIsNotAnUnreadableElement) {
  const JsonNode array = JsonNode::parse(R"([{"id":"a"}])");
  std::vector<Item> items;
  EXPECT_THROW(
      core::json::readKeptList(array, items, fixtures::kSite,
                               [](core::json::JsonReader&, Item&) { throw std::bad_alloc(); }),
      std::bad_alloc);
}

TEST(KeptList, AReadingFromOutsideKeepsTheListsOfItsTopRecord) {
  test_support::ConsoleCapture console(core::logging::LogLevel::ERROR);
  const core::json::ListOrigin origin{core::logging::topics::messagesService, "outside"};
  const auto read = [&](const std::string& text) {
    return core::json::decode<Outside>(text, DecodeSetting::lenientKinds, origin);
  };
  const auto out = read(R"({"plain":[{"id":"a","n":-1},{"id":"b"}],)"
                        R"("named":{"x":{"kind":"boom"},"y":{"id":"y"}},"texts":["t",5]})");
  EXPECT_EQ(idsOf(out.plain), std::vector<std::string>{"b"});
  ASSERT_EQ(out.named.size(), 1u);
  EXPECT_EQ(out.named.at("y").id, "y");
  EXPECT_EQ(out.texts, (std::vector<std::string>{"t", ""}));
  const auto errors = errorLines(console);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("from=outside"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("member=plain"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("id=a "), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("member=named"), std::string::npos) << errors[1];
  EXPECT_NE(errors[1].find("id=x "), std::string::npos) << errors[1];

  // A strict-kind list of another kind fails the record, under lenient kinds too.
  try {
    read(R"({"texts":{}})");
    ADD_FAILURE() << "a map read as a list";
  } catch (const core::Error& error) {
    EXPECT_STREQ(error.what(), R"(array expected for "texts")");
  }
  // The record inside is read whole: its own list's failure is the nested record's.
  EXPECT_THROW(read(R"({"inner":{"items":[{"id":"a","kind":"boom"}]}})"), core::Error);
  // Without an origin, the same text fails whole.
  EXPECT_THROW(
      core::json::decode<Outside>(R"({"plain":[{"id":"a","n":-1}]})", DecodeSetting::lenientKinds),
      core::Error);
}

// A list or map of another kind, in a reading from outside: that member is left out with one
// ERROR naming it, the other members are read; without an origin the record fails.
TEST(KeptList, AMemberOfAnotherKindIsLeftOutAlone) {
  const core::json::ListOrigin origin{core::logging::topics::messagesService, "outside"};
  struct Case {
    const char* member;
    const char* value;
    const char* failure;
  };
  const Case cases[] = {
      {"loose", "null", R"(array expected for \"loose\", got null)"},
      {"loose", R"({"id":"a"})", R"(array expected for \"loose\", got object)"},
      {"loose", "5", R"(array expected for \"loose\", got number)"},
      {"looseNamed", R"([{"id":"a"}])", R"(object expected for \"looseNamed\", got array)"},
      {"looseNamed", R"("x")", R"(object expected for \"looseNamed\", got string)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " " + c.value);
    // The member stands between two others, so that the reading goes on after it.
    const std::string text = std::string(R"({"plain":[{"id":"p"}],")") + c.member +
                             "\":" + c.value + R"(,"texts":["t"]})";
    test_support::ConsoleCapture console(core::logging::LogLevel::ERROR);
    const auto out = core::json::decode<Outside>(text, DecodeSetting::lenientKinds, origin);
    EXPECT_EQ(idsOf(out.plain), std::vector<std::string>{"p"});
    EXPECT_EQ(out.texts, std::vector<std::string>{"t"});
    EXPECT_TRUE(out.loose.empty());
    EXPECT_TRUE(out.looseNamed.empty());
    const auto errors = errorLines(console);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("member left out"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("from=outside"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(std::string("member=") + c.member + " "), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find(c.failure), std::string::npos) << errors[0];
    EXPECT_THROW(core::json::decode<Outside>(text, DecodeSetting::lenientKinds), core::Error);
  }
  // A value that is not JSON still fails the whole reading.
  EXPECT_THROW(core::json::decode<Outside>(R"({"loose":nul,"texts":[]})",
                                           DecodeSetting::lenientKinds, origin),
               core::Error);
  // Of the right kind, the list keeps its readable elements as any other.
  const auto kept = core::json::decode<Outside>(R"({"loose":[{"id":"a","n":-1},{"id":"b"}]})",
                                                DecodeSetting::lenientKinds, origin);
  EXPECT_EQ(idsOf(kept.loose), std::vector<std::string>{"b"});
}

}  // namespace

namespace fixtures {

// An element read from every object of an inner array in turn, the last one winning: each
// reading into the same element starts again at its zero values.
inline void readItemFromEach(core::json::JsonReader& r, Item& item) {
  core::json::ArrayWalk walk(r);
  while (walk.next()) core::json::readValue(r, item);
}

struct Repeated {
  std::vector<Item> kept;
  std::vector<Item> plain;
};

inline void readKeptRepeated(core::json::JsonReader& r, std::vector<Item>& items) {
  core::json::readKeptList(r, items, kSite, readItemFromEach);
}

constexpr auto describeRecord(core::json::RecordTag<Repeated>) {
  using core::json::field;
  return core::json::record<Repeated>("Repeated", field("kept", &Repeated::kept, readKeptRepeated),
                                      field("plain", &Repeated::plain, readItemFromEach));
}

}  // namespace fixtures

namespace {

TEST(KeptList, AnElementReadAgainStartsAtZeroValues) {
  struct Case {
    const char* name;
    const char* elements;
    std::vector<std::string> ids;
    std::vector<std::string> kinds;
    std::vector<std::int64_t> ns;
  };
  const Case cases[] = {
      {"one reading each", R"([[{"id":"a","n":1}],[{"kind":"k"}]])", {"a", ""}, {"", "k"}, {1, 0}},
      {"read twice", R"([[{"id":"a","n":2},{"kind":"k"}]])", {""}, {"k"}, {0}},
      {"read twice, then once",
       R"([[{"id":"a","n":2},{"id":"b"}],[{"n":3}]])",
       {"b", ""},
       {"", ""},
       {0, 3}},
      {"after a left-out element", R"([[{"id":"x","kind":"boom"}],[{"n":4}]])", {""}, {""}, {4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::ConsoleCapture console(core::logging::LogLevel::ERROR);
    // The plain list has no element left out: it is given the cases without one.
    const bool plainToo = std::string_view(c.elements).find("boom") == std::string_view::npos;
    const std::string text = std::string(R"({"kept":)") + c.elements + R"(,"plain":)" +
                             (plainToo ? c.elements : "[]") + "}";
    const auto read = core::json::decode<fixtures::Repeated>(text, DecodeSetting::lenientKinds);
    for (const auto* list : {&read.kept, &read.plain}) {
      if (list == &read.plain && !plainToo) continue;
      ASSERT_EQ(list->size(), c.ids.size());
      for (std::size_t i = 0; i < list->size(); ++i) {
        EXPECT_EQ((*list)[i].id, c.ids[i]) << i;
        EXPECT_EQ((*list)[i].kind, c.kinds[i]) << i;
        EXPECT_EQ((*list)[i].n, c.ns[i]) << i;
      }
    }
  }
}

}  // namespace
