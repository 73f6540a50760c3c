/*
 * Exercises the reading and writing of JSON records that are described by field tables, using
 * small record types and the RPC response records. Each fixture struct is paired with a
 * describeRecord overload chosen by its tag type, and decoding or encoding that struct goes
 * through the resulting table. Cases that expect a failure mostly pass through errorText, which
 * turns an exception into a comparable string. The decode setting decides how unknown keys and
 * values of another kind are treated, so the same text may be read, emptied or refused. The
 * closing tests check that array text read directly matches the text printed from a parsed tree,
 * and that reader limits still apply.
 */
#include "core/json/field_table.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/json/lenient_fields.h"
#include "core/json/records/backend.h"
#include "core/json/writer.h"
#include "core/logging/values.h"

namespace fixtures {

// Small records for the engine's own cases.
struct Pair {
  std::int64_t a = 0;
  std::int64_t b = 0;
};
// The overload sits in the same namespace as Pair so that argument-dependent lookup can find it
// through RecordTag<Pair>. The quoted record name is what errors such as IncompleteObjectError
// report, so changing it changes expected values below.
constexpr auto describeRecord(core::json::RecordTag<Pair>) {
  using core::json::field;
  return core::json::record<Pair>("Pair", field("a", &Pair::a), field("b", &Pair::b));
}

struct Inner {
  std::string name;
  std::int64_t n = 0;
  bool flag = false;
};
constexpr auto describeRecord(core::json::RecordTag<Inner>) {
  using core::json::field;
  return core::json::record<Inner>("Inner", field("name", &Inner::name), field("n", &Inner::n),
                                   field("flag", &Inner::flag));
}

struct Receiver {
  std::uint64_t vptr = 0;
  std::string slot;
};
constexpr auto describeRecord(core::json::RecordTag<Receiver>) {
  using core::json::field;
  return core::json::record<Receiver>("Receiver:ObjectType", field("vptr", &Receiver::vptr),
                                      field("slot", &Receiver::slot));
}

struct Timer : Receiver {
  std::int64_t timeoutInMilliseconds = 0;
  std::string reason;
  Inner inner;
};
// Lists only the members Timer adds. Receiver is passed as the second template argument, which
// brings in vptr and slot from its own table, so repeating them here is unnecessary.
constexpr auto describeRecord(core::json::RecordTag<Timer>) {
  using core::json::field;
  return core::json::record<Timer, Receiver>(
      "Timer:ObjectType", field("timeoutInMilliseconds", &Timer::timeoutInMilliseconds),
      field("reason", &Timer::reason), field("inner", &Timer::inner));
}

struct Three {
  std::string x, y, z;
};
constexpr auto describeRecord(core::json::RecordTag<Three>) {
  using core::json::field;
  return core::json::record<Three>("Three", field("x", &Three::x), field("y", &Three::y),
                                   field("z", &Three::z));
}

// Every field kind, for the lenient kinds setting.
struct Kinds {
  // The defaults here are deliberately different from the empty values. That is what lets a test
  // tell an absent member, which keeps "preset" or 7, from a member of another kind, which becomes
  // "" or 0.
  std::string text = "preset";
  bool on = true;
  std::int64_t big = 7;
  std::int32_t small = 7;
  std::uint64_t clock = 7;
  double ratio = 7;
  std::vector<std::string> names{"x"};
  std::vector<bool> flags{true};
  Inner inner{"preset", 7, true};
  std::vector<Inner> inners{Inner{}};
};
constexpr auto describeRecord(core::json::RecordTag<Kinds>) {
  using core::json::field;
  using K = Kinds;
  return core::json::record<K>("Kinds", field("text", &K::text), field("on", &K::on),
                               field("big", &K::big), field("small", &K::small),
                               field("clock", &K::clock), field("ratio", &K::ratio),
                               field("names", &K::names), field("flags", &K::flags),
                               field("inner", &K::inner), field("inners", &K::inners));
}

// Rules a table adds to its fields, and objects read as maps.
struct Ruled {
  std::string id;
  std::int64_t n = 0;
  std::vector<std::string> ids;
};
constexpr auto describeRecord(core::json::RecordTag<Ruled>) {
  using core::json::field;
  // required() makes a missing key an error, and strictKind() makes a value of another kind an
  // error even under lenientKinds. Table order matters too: with both required keys missing, the
  // error names id, the first one listed.
  return core::json::record<Ruled>("Ruled", field("id", &Ruled::id).required(),
                                   field("n", &Ruled::n).required(),
                                   field("ids", &Ruled::ids).strictKind());
}

struct Maps {
  // Object names are converted to integers here and sorted by the map, so the order of the input
  // is lost. The vector of pairs below keeps it.
  std::map<std::int64_t, std::string> byNumber;
  std::vector<std::pair<std::string, std::int64_t>> inOrder;
};
constexpr auto describeRecord(core::json::RecordTag<Maps>) {
  using core::json::field;
  return core::json::record<Maps>("Maps", field("byNumber", &Maps::byNumber),
                                  field("inOrder", &Maps::inOrder));
}

// The same member plain and boxed: both must read and write alike.
struct PlainHolder {
  std::string id;
  Inner inner;
};
constexpr auto describeRecord(core::json::RecordTag<PlainHolder>) {
  using core::json::field;
  // Uses the same record name and keys as the table for BoxedHolder, so the two differ only in how
  // inner is stored and their results can be compared directly.
  return core::json::record<PlainHolder>("Holder", field("id", &PlainHolder::id),
                                         field("inner", &PlainHolder::inner));
}
struct BoxedHolder {
  std::string id;
  core::json::Boxed<Inner> inner;
};
constexpr auto describeRecord(core::json::RecordTag<BoxedHolder>) {
  using core::json::field;
  return core::json::record<BoxedHolder>("Holder", field("id", &BoxedHolder::id),
                                         field("inner", &BoxedHolder::inner));
}

}  // namespace fixtures

namespace core::json {
namespace {

using records::decodeRpcError;
using records::decodeRpcResponse;
using records::RpcResponse;

// Returns the message of an UnexpectedValueError, but the kind in angle brackets for other read
// errors, because some of those, such as UnexpectedField, have an empty what(). An exception
// matching neither handler escapes and fails the test. A negative vptr, for example, gives
// "<UnexpectedTokenError>".
template <class T>
std::string errorText(std::string_view text, DecodeSetting setting = DecodeSetting::lenient) {
  try {
    decode<T>(text, setting);
  } catch (const UnexpectedValueError& e) {
    return e.what();
  } catch (const JsonReadError& e) {
    return "<" + e.kind() + ">";
  }
  return "<no error>";
}

TEST(FieldTableTest, RecordSyntax) {
  struct Case {
    const char* input;
    const char* error;
  };
  // One trailing comma is accepted, while a doubled comma and a lone comma each have their own
  // message. A record held by value has no null form, so null is refused with the same text as an
  // array.
  const Case cases[] = {
      {R"({"a":1,})", "<no error>"},
      {R"({"a":1, /* note */ "b":2})", "<no error>"},
      {R"({"a":1,,"b":2})", "json value expected, got comma"},
      {R"({,})", "first array/table element missing"},
      {R"({"a":1 "b":2})", "',' expected"},
      {R"({"a" 1})", "':' expected"},
      {R"({1:2})", "string expected"},
      {R"({"a":1)", "'}' expected"},
      {"", "unknown character"},
      {"[]", "'{' expected"},
      {"null", "'{' expected"},
      {R"({"a":"1"})", "number expected"},
      {R"({"a":null})", "number expected"},
  };
  // Both settings allow comments and trailing commas; they differ only on unknown keys.
  for (const auto setting : {DecodeSetting::lenient, DecodeSetting::strictKeys}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.input);
      EXPECT_EQ(errorText<fixtures::Pair>(c.input, setting), c.error);
    }
  }
}

TEST(FieldTableTest, MissingKeysStayZeroAndLaterKeysWin) {
  // Strict keys refuse unknown names, not repeated ones: b is read twice and ends as 3, while the
  // absent a stays 0.
  const auto p = decode<fixtures::Pair>(R"({"b":2,"b":3})", DecodeSetting::strictKeys);
  EXPECT_EQ(p.a, 0);
  EXPECT_EQ(p.b, 3);
  // Unknown members are skipped as whole values, including the nested array and object under y, so
  // nothing inside them reaches the record.
  const auto all = decode<fixtures::Pair>(R"({"x":1,"y":[{}]})", DecodeSetting::lenient);
  EXPECT_EQ(all.a, 0);
  EXPECT_EQ(all.b, 0);
  // Text after the value is not examined.
  EXPECT_EQ(decode<fixtures::Pair>(R"({"a":4} trailing junk)", DecodeSetting::lenient).a, 4);
}

TEST(FieldTableTest, LenientKindsGiveTheEmptyValueForAnotherKind) {
  using fixtures::Kinds;
  auto read = [](std::string_view text) {
    return decode<Kinds>(text, DecodeSetting::lenientKinds);
  };
  // Absent members keep the record's defaults.
  const Kinds absent = read(R"({"unknown":[1,{"a":2}]})");
  EXPECT_EQ(absent.text, "preset");
  EXPECT_TRUE(absent.on);
  EXPECT_EQ(absent.inner.name, "preset");

  // A member of another kind gives the empty value of its field, whatever the default.
  const Kinds wrong =
      read(R"({"text":1,"on":"true","big":"1","small":[],"clock":{},"ratio":null,"names":"a",)"
           R"("flags":{},"inner":[1],"inners":5})");
  EXPECT_EQ(wrong.text, "");
  EXPECT_FALSE(wrong.on);
  EXPECT_EQ(wrong.big, 0);
  EXPECT_EQ(wrong.small, 0);
  EXPECT_EQ(wrong.clock, 0u);
  EXPECT_EQ(wrong.ratio, 0.0);
  EXPECT_TRUE(wrong.names.empty());
  EXPECT_TRUE(wrong.flags.empty());
  // The emptied inner is a fresh Inner, not the {"preset", 7, true} that Kinds gives it by
  // default.
  EXPECT_EQ(wrong.inner.name, "");
  EXPECT_EQ(wrong.inner.n, 0);
  EXPECT_TRUE(wrong.inners.empty());

  // Integers: only a whole number that fits; elements are read by the same rule.
  const Kinds numbers =
      read(R"({"big":1.5,"small":4294967296,"clock":-1,"ratio":3,"names":["a",2,null],)"
           R"("flags":[true,1,false],"inners":[7,{"n":1e2,"name":"b"}]})");
  // 1.5 is not whole and 4294967296 is 2^32, one past the range of 32 unsigned bits and well
  // beyond int32, so both give 0. For the unsigned clock, -1 is accepted and wraps to 2^64 - 1.
  EXPECT_EQ(numbers.big, 0);
  EXPECT_EQ(numbers.small, 0);
  EXPECT_EQ(numbers.clock, 18446744073709551615u);  // taken as unsigned
  EXPECT_EQ(numbers.ratio, 3.0);
  // Elements of another kind are emptied in place, not dropped, so the list keeps its length of
  // three and later positions do not shift.
  EXPECT_EQ(numbers.names, (std::vector<std::string>{"a", "", ""}));
  EXPECT_EQ(numbers.flags, (std::vector<bool>{true, false, false}));
  ASSERT_EQ(numbers.inners.size(), 2u);
  EXPECT_EQ(numbers.inners[0].name, "");
  EXPECT_EQ(numbers.inners[1].name, "b");
  // 1e2 equals 100 but is written with an exponent, so the integer field takes 0. Reading
  // continues within the same object, which is why name is still "b".
  EXPECT_EQ(numbers.inners[1].n, 0);
  // These are the edges of the ranges: 2^63 is one above INT64_MAX and gives 0, while -2^63 fits
  // exactly. For clock, 2^64 - 1 fits and 2^64 gives 0.
  EXPECT_EQ(read(R"({"big":9223372036854775808})").big, 0);
  EXPECT_EQ(read(R"({"big":-9223372036854775808})").big, INT64_MIN);
  EXPECT_EQ(read(R"({"clock":18446744073709551615})").clock, 18446744073709551615u);
  EXPECT_EQ(read(R"({"clock":18446744073709551616})").clock, 0u);

  // A record given as another kind is the default record; broken JSON still fails.
  EXPECT_EQ(read("[1,2]").text, "preset");
  EXPECT_EQ(errorText<Kinds>(R"({"text":})", DecodeSetting::lenientKinds), "unknown character");
  // The other settings keep refusing wrong kinds.
  EXPECT_EQ(errorText<Kinds>(R"({"text":1})", DecodeSetting::lenient), "string expected");
}

TEST(FieldTableTest, KeyLookupWrapsAround) {
  // The keys arrive as z, x, y against a table of x, y, z, so the search has to go back to the
  // start after finding the last field.
  const auto t = decode<fixtures::Three>(R"({"z":"3","x":"1","y":"2"})", DecodeSetting::strictKeys);
  EXPECT_EQ(t.x, "1");
  EXPECT_EQ(t.y, "2");
  EXPECT_EQ(t.z, "3");

  // expected is the position where the next search begins, which favours keys arriving in table
  // order. Finding "c" at index 2 moves it to 3, past the end; "a" is then found only by starting
  // over, and a name not in the table gives -1 after the whole table has been searched.
  const std::string_view keys[] = {"a", "b", "c"};
  std::size_t expected = 0;
  EXPECT_EQ(findFieldIndex(keys, 3, "c", expected), 2);
  EXPECT_EQ(expected, 3u);
  EXPECT_EQ(findFieldIndex(keys, 3, "a", expected), 0);
  EXPECT_EQ(expected, 3u);  // a wrap-around find leaves it
  EXPECT_EQ(findFieldIndex(keys, 3, "d", expected), -1);
}

TEST(FieldTableTest, BaseFieldsAndTypeMemberOfATaskArgument) {
  const auto t = decode<std::shared_ptr<fixtures::Timer>>(
      R"({"$type":"FillGapsTaskArg:ObjectType","reason":"r","vptr":1,"slot":"s"})",
      DecodeSetting::lenient);
  // The $type text names a type other than Timer, yet a Timer is read: the lenient setting does
  // not match it against the requested type. Inherited and own members may also come in any order.
  ASSERT_TRUE(t);
  EXPECT_EQ(t->vptr, 1u);
  EXPECT_EQ(t->slot, "s");
  EXPECT_EQ(t->reason, "r");
  EXPECT_EQ(t->timeoutInMilliseconds, 0);
  // A record held by shared_ptr accepts null and becomes a null pointer, unlike one held by value.
  EXPECT_EQ(decode<std::shared_ptr<fixtures::Timer>>("null", DecodeSetting::lenient), nullptr);
  // Under the lenient setting a negative number for an unsigned field is an error, whereas
  // lenientKinds wraps it, as the clock case shows.
  EXPECT_EQ(errorText<std::shared_ptr<fixtures::Timer>>(R"({"vptr":-1})"),
            "<UnexpectedTokenError>");
  // The base read alone skips the subtype's keys.
  const auto base = decode<std::shared_ptr<fixtures::Receiver>>(
      R"({"$type":"Timer:ObjectType","timeoutInMilliseconds":5,"reason":"r","vptr":7,"slot":"x"})",
      DecodeSetting::lenient);
  EXPECT_EQ(base->vptr, 7u);
  EXPECT_EQ(base->slot, "x");
}

TEST(FieldTableTest, NestedValueRecordIsResetBeforeReading) {
  auto stream = streams::newMemoryInputStream(R"({"name":"n"})");
  JsonReader r(stream, decodeFlags(DecodeSetting::lenient));
  // Starts from non-empty values to show that reading into an existing record clears it first.
  // Without that reset, n would stay 5 and flag would stay true after a text that mentions only
  // name.
  fixtures::Inner inner{"old", 5, true};
  readValue(r, inner);
  EXPECT_EQ(inner.name, "n");
  EXPECT_EQ(inner.n, 0);
  EXPECT_FALSE(inner.flag);
  EXPECT_EQ(errorText<fixtures::Timer>(R"({"inner":null})"), "'{' expected");
}

TEST(FieldTableTest, ABoxedRecordReadsAndWritesAsThePlainOne) {
  struct Case {
    // An empty object still fills the box, because a record was read; a missing member or, under
    // lenientKinds, a value that is not an object leaves it empty.
    std::string_view input;
    bool filled;  // the box holds a record after reading
  };
  const Case cases[] = {
      {R"({"id":"a","inner":{"name":"n","n":2,"flag":true}})", true},
      {R"({"id":"a","inner":{}})", true},
      {R"({"id":"a","inner":{"name":"x"},"inner":{"n":3}})", true},
      {R"({"id":"a"})", false},
      {R"({"id":"a","inner":null})", false},
      {R"({"id":"a","inner":[1,{"name":"n"}]})", false},
      {R"({"id":"a","inner":"text"})", false},
      {R"({"id":"a","inner":{"name":7}})", true},
      {R"({"id":"a","inner":{"name":})", false},
  };
  // Both settings are needed: null, an array or a string for inner is emptied under lenientKinds
  // but refused under lenient, and the box must follow the plain member in each case.
  for (const DecodeSetting setting : {DecodeSetting::lenientKinds, DecodeSetting::lenient}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.input));
      // The plain record is the reference, so the expected error is computed, not written out.
      // When it fails there is no value to compare, and the loop moves on once the two errors are
      // found equal.
      const std::string plainError = errorText<fixtures::PlainHolder>(c.input, setting);
      EXPECT_EQ(errorText<fixtures::BoxedHolder>(c.input, setting), plainError);
      if (plainError != "<no error>") continue;
      const auto plain = decode<fixtures::PlainHolder>(c.input, setting);
      const auto boxed = decode<fixtures::BoxedHolder>(c.input, setting);
      // Reading through an empty box is allowed and shows a default Inner, so these comparisons
      // hold whether or not the box is filled. The encoded texts must match for the same reason.
      EXPECT_EQ(boxed.inner->name, plain.inner.name);
      EXPECT_EQ(boxed.inner->n, plain.inner.n);
      EXPECT_EQ(boxed.inner->flag, plain.inner.flag);
      EXPECT_EQ(!boxed.inner.empty(), c.filled);
      EXPECT_EQ(encode(boxed, false), encode(plain, false));
    }
  }
}

TEST(FieldTableTest, ABoxedRecordCopiesAsAValue) {
  fixtures::BoxedHolder first;
  EXPECT_EQ(first.inner->name, "");
  // edit() works on an empty box too, giving it a record to change.
  first.inner.edit().name = "one";
  fixtures::BoxedHolder second = first;
  // The copy has its own record: changing second must leave first at "one". The later assignment
  // checks the same for a box that already holds a value.
  second.inner.edit().name = "two";
  EXPECT_EQ(first.inner->name, "one");
  EXPECT_EQ(second.inner->name, "two");
  second = first;
  EXPECT_EQ(second.inner->name, "one");
  fixtures::BoxedHolder moved = std::move(second);
  EXPECT_EQ(moved.inner->name, "one");
  moved.inner.reset();
  // After reset() the box is empty again and reads as a default record, just as a newly built one
  // does.
  EXPECT_EQ(moved.inner->name, "");
  EXPECT_TRUE(moved.inner.empty());
}

TEST(FieldTableTest, StrictKeysNameTheNestedRecord) {
  try {
    decode<fixtures::Timer>(R"({"inner":{"name":"n",
      "other":1}})",
                            DecodeSetting::strictKeys);
    // Reached only if decoding returned normally. Without it the test would pass with none of the
    // checks in the handler having run.
    FAIL();
  } catch (const UnexpectedField& e) {
    EXPECT_EQ(e.encounteredField, "other");
    EXPECT_EQ(e.deserializedType, "Inner");
    EXPECT_EQ(e.line, 2);
    EXPECT_EQ(e.col, 14);  // the colon after the key
  }
}

TEST(FieldTableTest, RequireEveryFieldNamesTheRecord) {
  try {
    decodeWithFlags<fixtures::Pair>(R"({"a":1})", ReaderFlags::requireEveryField);
    FAIL();
  } catch (const IncompleteObjectError& e) {
    EXPECT_EQ(e.objectType, "Pair");
    // Column 7 is the closing brace of {"a":1}: a missing field can be reported only once the
    // object has ended, since it might still have followed.
    EXPECT_EQ(e.col, 7);
  }
  EXPECT_NO_THROW(
      decodeWithFlags<fixtures::Pair>(R"({"b":1,"a":2})", ReaderFlags::requireEveryField));
}

TEST(RpcResponseTest, StrictKeysRefuseAnExtraMember) {
  try {
    decodeRpcResponse(R"({"id":1,"jsonrpc":"2.0","result":null,"extra":0})");
    FAIL();
  } catch (const UnexpectedField& e) {
    EXPECT_EQ(e.encounteredField, "extra");
    EXPECT_EQ(e.deserializedType, "RpcResponse[json.JsonNode]");
    EXPECT_EQ(e.kind(), "UnexpectedField");
    // The message is empty, so callers have to take the details from the fields of the exception
    // and from kind().
    EXPECT_STREQ(e.what(), "");
  }
  // The lenient setting skips it.
  const auto lenient = decode<RpcResponse>(
      R"({"id":1,"jsonrpc":"2.0","result":null,"extra":{"deep":[1,2]}})", DecodeSetting::lenient);
  EXPECT_EQ(lenient.id, 1);
}

TEST(RpcResponseTest, ErrorMember) {
  const auto plain = decodeRpcResponse(R"({"jsonrpc":"2.0","id":3,"result":{"a":[1,"x"]}})");
  EXPECT_EQ(plain.jsonrpc, "2.0");
  EXPECT_EQ(plain.id, 3);
  EXPECT_EQ(plain.result.dump(), R"({"a":[1,"x"]})");
  EXPECT_EQ(plain.error, nullptr);

  // An explicit null and an absent error both give a null pointer, so the two cannot be told apart
  // after reading.
  EXPECT_EQ(decodeRpcResponse(R"({"id":1,"error":null})").error, nullptr);

  // A result and an error in one response are both kept; the reader does not treat them as
  // exclusive.
  const auto failed =
      decodeRpcResponse(R"({"id":1,"result":5,"error":{"code":-32601,"message":"m"}})");
  ASSERT_NE(failed.error, nullptr);
  EXPECT_EQ(failed.error->code, -32601);
  EXPECT_EQ(failed.error->message, "m");
  EXPECT_EQ(failed.result, JsonNode(5));

  EXPECT_EQ(decodeRpcResponse(R"({"id":1})").jsonrpc, "");
  EXPECT_EQ(errorText<RpcResponse>(R"({"id":"1"})", DecodeSetting::strictKeys), "number expected");
  EXPECT_EQ(errorText<RpcResponse>(R"({"error":5})", DecodeSetting::strictKeys), "'{' expected");
}

// Writes one value through the logging writer into a memory stream and returns the text, so tests
// can compare exactly what a log line would contain for it.
template <class T>
std::string logValue(const T& value) {
  auto stream = streams::newMemoryOutputStream();
  streams::OutputStream* streams[] = {&stream};
  logging::ValueWriter w(streams, 1);
  logging::writeValue(w, value);
  // The local array named streams does not get in the way here, because name lookup before ::
  // ignores variables and finds the namespace.
  return streams::getOutput(stream);
}

TEST(RpcResponseTest, LogValue) {
  auto reply = decodeRpcResponse(R"({"jsonrpc":"2.0","id":7,"result":[1]})");
  // Nested values are shortened to "..." and null ones shown as nil, so only the top level is
  // spelled out. Members follow a fixed order, not that of the input. The x delimiter is needed
  // because the expected text itself contains a parenthesis followed by a quote, which would end a
  // plain raw string.
  EXPECT_EQ(logValue(reply), R"x("(jsonrpc: 2.0, result: ..., id: 7, error: nil)")x");
  reply = decodeRpcResponse(R"({"jsonrpc":"a\"b","id":-1,"error":{"code":-3,"message":"x y"}})");
  EXPECT_EQ(logValue(reply), R"x("(jsonrpc: a\"b, result: nil, id: -1, error: ...)")x");
  EXPECT_EQ(logValue(reply.error), R"x("(code: -3, message: x y)")x");
  // A null pointer is written as bare nil, without the quotes that surround a record.
  EXPECT_EQ(logValue(std::shared_ptr<records::RpcError>()), "nil");
}

TEST(RpcErrorTest, ReadAlone) {
  EXPECT_EQ(decodeRpcError("null"), nullptr);
  const auto e = decodeRpcError(R"({"code":1,"message":"boom"})");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->message, "boom");
  try {
    decodeRpcError(R"({"code":1,"data":"x"})");
    FAIL();
  } catch (const UnexpectedField& err) {
    EXPECT_EQ(err.deserializedType, "RpcError:ObjectType");
  }
}

TEST(FieldTableTest, ErrorTextsNeverQuoteTheInput) {
  // A damaged value next to a secret: the message holds only the fixed text.
  const std::string secret = "correct horse battery staple";
  // The value breaks in three different ways: a bad escape after the text, bare words where a
  // number belongs, and a raw line break inside a string.
  const std::string texts[] = {R"({"name":")" + secret + R"(\q"})", R"({"n":)" + secret + "}",
                               R"({"name":")" + secret + "\n\"}"};
  for (const std::string& text : texts) {
    const std::string message = errorText<fixtures::Inner>(text, DecodeSetting::lenient);
    EXPECT_EQ(message.find("horse"), std::string::npos) << message;
  }
}

TEST(FieldTableTest, RequiredAndStrictKindFields) {
  struct Case {
    const char* text;
    const char* failure;  // nullptr: read
  };
  // Under lenientKinds a record of another kind normally becomes its defaults, but required fields
  // rule that out, so null and 5 fail and name id, the first required field.
  const Case cases[] = {
      {R"({"n":1,"id":"a"})", nullptr},
      {R"({"id":"a"})", "key not found: n"},
      {R"({})", "key not found: id"},
      {R"(null)", R"(object expected when reading "id")"},
      {R"(5)", R"(object expected when reading "id")"},
      {R"({"id":"a","n":1,"ids":"x"})", R"(array expected for "ids")"},
      {R"({"id":"a","n":1,"ids":null})", R"(array expected for "ids")"},
      // A required member of another kind is there: it gives the empty value.
      {R"({"id":5,"n":"x","ids":[]})", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      const auto ruled = decode<fixtures::Ruled>(c.text, DecodeSetting::lenientKinds);
      // Getting here means the text was read, so a row that expects a failure is reported at this
      // point instead of passing unnoticed.
      EXPECT_EQ(c.failure, nullptr);
    } catch (const core::Error& error) {
      ASSERT_NE(c.failure, nullptr) << error.what();
      EXPECT_STREQ(error.what(), c.failure);
    }
  }
}

TEST(FieldTableTest, ObjectsReadAsMaps) {
  const auto maps = decode<fixtures::Maps>(
      R"({"byNumber":{"2":"b","1":"a"},"inOrder":{"z":1,"a":2,"z":3}})", DecodeSetting::lenient);
  EXPECT_EQ(maps.byNumber, (std::map<std::int64_t, std::string>{{1, "a"}, {2, "b"}}));
  // Member order kept; a repeated name takes the last value in its first place.
  EXPECT_EQ(maps.inOrder, (std::vector<std::pair<std::string, std::int64_t>>{{"z", 3}, {"a", 2}}));
  // Integer keys are written back as quoted names in numeric order, while the pairs keep the order
  // they were read in.
  EXPECT_EQ(encode(maps, false), R"({"byNumber":{"1":"a","2":"b"},"inOrder":{"z":3,"a":2}})");
  try {
    decode<fixtures::Maps>(R"({"byNumber":{"x":"a"}})", DecodeSetting::lenient);
    ADD_FAILURE() << "a name that is not a number";
  } catch (const core::Error& error) {
    EXPECT_STREQ(error.what(), "invalid integer: x");
  }
}

}  // namespace
}  // namespace core::json

// An array's compact text is the text its tree prints, element kinds, escapes and nesting
// alike; a value of another kind gives "[]", and an element its tree refuses fails the read.
TEST(LenientFieldsTest, ArrayTextIsTheTextOfItsTree) {
  using namespace core::json;
  // Compact arrays of plain strings stand beside spaced, escaped, mixed and nested ones, so that
  // text which can be taken over unchanged and text which must be rewritten are held to the same
  // result.
  const char* texts[] = {
      R"([])",
      R"( [ "a" , "b" ] )",
      R"(["a","b"])",
      R"(["😀","","a b",""])",
      R"(["a","b\u0041"])",
      R"(["a",1])",
      R"(["\u00e9\n\"\\\/\t\u0001", "😀", ""])",
      R"([1, -2, 3.50, 1e2, 18446744073709551615, true, false, null])",
      R"([["x", ["y"]], {"k": "v", "n": [1, {"m": null}]}, "z"])",
      R"({"a": 1})",
      R"("text")",
      R"(7)",
      R"(null)",
  };
  const auto flags = decodeFlags(DecodeSetting::lenientKinds);
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    TextReader read(text, flags);
    std::string got;
    readArrayText(read.reader, got);
    // A second reader over the same text is needed because the first has already moved past the
    // array.
    TextReader tree(text, flags);
    const JsonNode node = readJsonNode(tree.reader);
    EXPECT_EQ(got, node.is_array() ? compactText(node) : "[]");
  }
  // A repeated name inside an object is refused here, although a record field simply takes the
  // last value.
  TextReader repeated(R"(["a", {"k": 1, "k": 2}])", flags);
  std::string got;
  EXPECT_THROW(readArrayText(repeated.reader, got), UnexpectedValueError);
}

// A compact array of plain strings is taken as its text stands: the reader's limits on
// elements, string length and depth still hold, and the reading goes on right after it.
TEST(LenientFieldsTest, APlainStringArrayKeepsTheLimitsAndThePlaceAfterIt) {
  using namespace core::json;
  const auto flags = decodeFlags(DecodeSetting::lenientKinds);
  struct Case {
    const char* what;
    std::int64_t elements;
    std::int64_t length;
    std::int64_t depthBefore;
    bool fails;
  };
  // The array has two elements and its longest string has two bytes, so limits of 2 and 2 are met
  // exactly and still pass. In the last row the depth is already 3 and the array would make it 4,
  // over the limit of 3.
  const Case cases[] = {
      {"within every limit", 2, 2, 0, false},
      {"one element too many", 1, 0, 0, true},
      {"one byte too long", 0, 1, 0, true},
      {"one level too deep", 0, 0, 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The text after the array gives the final checks something to find: the next byte must be the
    // comma, which shows that reading stopped right after the closing bracket.
    TextReader read(R"(["ab","c"],7)", flags);
    read.reader.arrayElementsLimit = c.elements;
    read.reader.stringLengthLimit = c.length;
    read.reader.nestedDepthLimit = 3;
    read.reader.nestingDepth = c.depthBefore;
    std::string got;
    if (c.fails) {
      EXPECT_THROW(readArrayText(read.reader, got), UnexpectedValueError);
      continue;
    }
    readArrayText(read.reader, got);
    EXPECT_EQ(got, R"(["ab","c"])");
    // The array raises the depth while it is being read and must lower it again; otherwise later
    // siblings would reach the nesting limit too early.
    EXPECT_EQ(read.reader.nestingDepth, c.depthBefore);
    ASSERT_TRUE(read.reader.stream.readable());
    EXPECT_EQ(read.reader.stream.peekByte(), ',');
  }
}
