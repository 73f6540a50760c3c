#include "core/json/writer.h"

#include <gtest/gtest.h>

#include <string>

#include "core/json/field_table.h"

namespace fixtures {

struct Receiver {
  std::uint64_t vptr = 0;
  std::string slot;
};
constexpr auto describeRecord(core::json::RecordTag<Receiver>) {
  using core::json::field;
  return core::json::record<Receiver>("QObjectTaskArg:ObjectType", field("vptr", &Receiver::vptr),
                                      field("slot", &Receiver::slot));
}

struct Timer : Receiver {
  std::int64_t timeoutInMilliseconds = 0;
  std::string reason;
};
constexpr auto describeRecord(core::json::RecordTag<Timer>) {
  using core::json::field;
  return core::json::record<Timer, Receiver>(
      "TimerTaskArg:ObjectType", field("timeoutInMilliseconds", &Timer::timeoutInMilliseconds),
      field("reason", &Timer::reason));
}

struct Wrapper {
  std::vector<std::string> names;
  std::shared_ptr<Timer> timer;
  core::json::JsonNode extra;
  double ratio = 0;
};
constexpr auto describeRecord(core::json::RecordTag<Wrapper>) {
  using core::json::field;
  return core::json::record<Wrapper>(
      "Wrapper", field("names", &Wrapper::names), field("timer", &Wrapper::timer),
      field("extra", &Wrapper::extra), field("ratio", &Wrapper::ratio));
}

}  // namespace fixtures

namespace core::json {
namespace {

std::string written(const std::function<void(JsonWriter&)>& steps, bool pretty = false) {
  auto stream = streams::newMemoryOutputStream();
  JsonWriter w(stream, false, pretty);
  steps(w);
  return streams::getOutput(stream);
}

TEST(JsonWriterTest, RecordWritesOwnFieldsThenBase) {
  fixtures::Timer timer;
  timer.timeoutInMilliseconds = 1000;
  timer.reason = "r";
  timer.vptr = 5;
  timer.slot = "onTimeout";
  EXPECT_EQ(encode(timer),
            R"({"$type":"TimerTaskArg:ObjectType","timeoutInMilliseconds":1000,"reason":"r",)"
            R"("vptr":5,"slot":"onTimeout"})");
  EXPECT_EQ(encode(timer, false),
            R"({"timeoutInMilliseconds":1000,"reason":"r","vptr":5,"slot":"onTimeout"})");
  EXPECT_EQ(encode(std::shared_ptr<fixtures::Timer>()), "null");

  fixtures::Wrapper wrapper{{"a", "b"},
                            std::make_shared<fixtures::Timer>(timer),
                            JsonNode::parse(R"({"k":[1,-2,2.5,"x\u0001"]})"),
                            0.1};
  EXPECT_EQ(encode(wrapper),
            R"({"$type":"Wrapper","names":["a","b"],"timer":{"$type":"TimerTaskArg:ObjectType",)"
            R"("timeoutInMilliseconds":1000,"reason":"r","vptr":5,"slot":"onTimeout"},)"
            R"("extra":{"k":[1,-2,2.5,"x\u0001"]},"ratio":0.1})");
  EXPECT_EQ(encode(fixtures::Wrapper{}, false),
            R"({"names":[],"timer":null,"extra":null,"ratio":0.0})");
}

TEST(JsonWriterTest, EscapeTable) {
  const std::string text = std::string("\"\\\n\b\t\f\r") + '\x01' + '\x0b' + '\x0f' + '\x1f' +
                           std::string(1, '\0') + "/\x7f\xC3\xA9\xFF";
  EXPECT_EQ(written([&](JsonWriter& w) { w.writeJsonString(text); }),
            "\"\\\"\\\\\\n\\b\\t\\f\\r\\u0001\\u000b\\u000f\\u001f\\u0000/\x7f\xC3\xA9\xFF\"");
  EXPECT_EQ(written([](JsonWriter& w) { w.writeJsonString(""); }), "\"\"");
}

TEST(JsonWriterTest, ContainersNumbersAndPretty) {
  EXPECT_EQ(written([](JsonWriter& w) {
              w.beginObject();
              w.endObject();
            }),
            "{}");
  EXPECT_EQ(written([](JsonWriter& w) {
              w.beginArray();
              w.endArray();
            }),
            "[]");
  EXPECT_EQ(written([](JsonWriter& w) {
              w.beginObject();
              w.writeFieldName("a");
              w.beginObject();
              w.writeFieldName("b");
              w.writeNull();
              w.endObject();
              w.writeFieldName("c");
              w.beginArray();
              w.writeIntValue(std::numeric_limits<std::int64_t>::min());
              w.writeUIntValue(std::numeric_limits<std::uint64_t>::max());
              w.writeIntValue(0);
              w.writeBool(false);
              w.endArray();
              w.endObject();
            }),
            R"({"a":{"b":null},"c":[-9223372036854775808,18446744073709551615,0,false]})");
  EXPECT_EQ(written(
                [](JsonWriter& w) {
                  w.beginObject();
                  w.writeFieldName("a");
                  w.writeIntValue(1);
                  w.endObject();
                },
                true),
            "{\n  \"a\": 1\n}");
  EXPECT_EQ(written(
                [](JsonWriter& w) {
                  w.beginArray();
                  w.writeIntValue(1);
                  w.writeIntValue(2);
                  w.endArray();
                },
                true),
            "[\n  1,\n  2\n]");
}

TEST(JsonWriterDeathTest, CallingOrderIsChecked) {
  EXPECT_DEATH(written([](JsonWriter& w) { w.writeFieldName("a"); }), "w.inObject\\(\\)");
  EXPECT_DEATH(written([](JsonWriter& w) {
                 w.beginArray();
                 w.writeFieldName("a");
               }),
               "w.inObject\\(\\)");
  EXPECT_DEATH(written([](JsonWriter& w) {
                 w.beginObject();
                 w.writeFieldName("a");
                 w.writeFieldName("b");
               }),
               "w.wantName");
  EXPECT_DEATH(written([](JsonWriter& w) {
                 w.beginObject();
                 w.writeIntValue(1);
               }),
               "not w.wantName");
  EXPECT_DEATH(written([](JsonWriter& w) {
                 w.beginObject();
                 w.endArray();
               }),
               "w.stack.pop\\(\\) == Array");
}

}  // namespace
}  // namespace core::json
