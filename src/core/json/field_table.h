#pragma once

// Field tables: each record declares its JSON fields once, and one generic
// engine reads (and writes) every record through them.
//
// A record is a plain struct. Its table is an ADL-found function beside it
// (in the record's namespace), keys in table order, each with its member:
//
//   struct RpcError {
//     std::int64_t code = 0;
//     std::string message;
//   };
//   constexpr auto describeRecord(core::json::RecordTag<RpcError>) {
//     using core::json::field;
//     return core::json::record<RpcError>("RpcError:ObjectType",  // name used in errors
//                                         field("code", &RpcError::code),
//                                         field("message", &RpcError::message));
//   }
//
// The name is "<Record>:ObjectType" for a record the program holds by reference
// (std::shared_ptr), the bare name for one held as a value. positionalRecord<T>
// takes members by position instead of by key.
//
// A derived record names its base as the second argument; the base's fields
// are read first (they open the table) and written last:
//
//   return core::json::record<TimerTaskArg, QObjectTaskArg>(
//       "TimerTaskArg:ObjectType", field("timeoutInMilliseconds", &TimerTaskArg::timeout), ...);
//
// The kind of each field follows from the member's type: std::string (text),
// signed and unsigned integers, bool, double, std::vector<std::string>, JsonNode,
// an enumeration with texts (string_enum.h), std::optional<K>, a nested record
// (held as a value), std::shared_ptr<R> (a record held by reference: JSON null
// gives none), std::vector<R> and std::vector<std::shared_ptr<R>> (record lists),
// and any type with ADL-found readJsonValue/writeJsonValue (as core::types::UInt256).
// A field with a reader of its own: field("rpcProviders", &NetworkDto::rpcProviders,
// readRpcProviders), where the reader is void(JsonReader&, Member&); a writer of its own may
// follow when the member's kind would not write what the reader reads. A list field may name
// the reader of one element instead: field("messages", &R::messages, readMessageDto).
// Objects read as maps: std::map<std::string, V>, std::map<std::int64_t, V> (member names as
// decimal integers, "invalid integer: <name>" otherwise) and std::vector<std::pair<std::string,
// V>> (member order kept, a repeated name replaces its entry in place). An enumeration without
// texts is written as its ordinal; its field brings the reader.
//
// Rules a field adds (any setting): field("chatID", &R::chatId).required() fails a record
// without the key with "key not found: chatID"; a record with a required field takes no value
// but an object, also under lenient kinds ("object expected when reading \"chatID\""), and
// field("ids", &R::ids).strictKind() takes no list (or map, or record) of another kind there
// ("array expected for \"ids\"").
//
// Lists from outside: a reading given a ListOrigin (kept_list.h) keeps the readable elements
// of every list and map field of its top records; an element that fails is left out with an
// ERROR naming the origin, the field's key, the element's id and the failure. There,
// field("ids", &R::ids).otherKindLeftOut() leaves a list (or map, or record) of another kind
// out the same way, with one ERROR naming the member, and the record's other members are
// read; elsewhere it fails as a strict kind does.
//
// The backend's own records are read with DecodeSetting::lenientKinds: a member of
// another kind than its field's gives the field's empty value (an integer field
// takes only an integer that fits), a record or list of the wrong kind its default.
// Decoding a text: decode<RpcResponse>(text, DecodeSetting::strictKeys);
// decode<std::shared_ptr<RpcError>>(text, ...) gives none for the text null.
// A record inside a tree already read: decodeNode<NetworkDto>(node,
// DecodeSetting::lenient) (a reply's result is best read with the reply:
// decode<RpcResponseOf<std::vector<NetworkDto>>>(text, ...)).
// Every new table joins the typed round trip: one roundTripCase line
// (tests/support/json_round_trip.h) in a test's case table.
// Encoding: encode(record) writes "$type" (the record name) first, then the
// record's own fields in table order, then its base's; encode(record, false)
// leaves "$type" out.

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/json/boxed.h"
#include "core/json/json_node.h"
#include "core/json/json_reader.h"
#include "core/json/kept_list.h"
#include "core/json/string_enum.h"
#include "core/json/typed_reader.h"
#include "core/json/writer.h"

namespace core::json {

template <class T>
struct RecordTag {};

// The base of a record that has none.
struct NoBase {};

// What a table may add to a field beside its key and member.
struct FieldRule {
  static constexpr std::uint8_t required = 1u << 0;
  static constexpr std::uint8_t strictKind = 1u << 1;
  static constexpr std::uint8_t otherKindLeftOut = 1u << 2;
};

template <class Self>
struct FieldRules {
  std::uint8_t rules = 0;
  // A record without the key fails: "key not found: <key>".
  constexpr Self required() const { return with(FieldRule::required); }
  // A list, map or record of another kind fails, under lenient kinds too.
  constexpr Self strictKind() const { return with(FieldRule::strictKind); }
  // The same, but in a reading from outside the member is left out with one ERROR instead.
  constexpr Self otherKindLeftOut() const { return with(FieldRule::otherKindLeftOut); }

 private:
  constexpr Self with(std::uint8_t rule) const {
    Self self = static_cast<const Self&>(*this);
    self.rules = static_cast<std::uint8_t>(self.rules | rule);
    return self;
  }
};

enum class FieldReading : std::uint8_t { byKind, ownReader, elementReader };

template <class C, class M>
struct Field : FieldRules<Field<C, M>> {
  static constexpr FieldReading reading = FieldReading::byKind;
  std::string_view key;
  M C::*member = nullptr;
};

// A field read by a reader of its own; written by its own writer, or by its member type's kind.
template <class C, class M>
struct FieldWithReader : FieldRules<FieldWithReader<C, M>> {
  static constexpr FieldReading reading = FieldReading::ownReader;
  std::string_view key;
  M C::*member = nullptr;
  void (*read)(JsonReader&, M&) = nullptr;
  void (*write)(JsonWriter&, const M&) = nullptr;
};

// A list field whose elements are read by a reader of their own (and written by their kind).
template <class C, class M>
struct FieldWithElementReader : FieldRules<FieldWithElementReader<C, M>> {
  static constexpr FieldReading reading = FieldReading::elementReader;
  std::string_view key;
  M C::*member = nullptr;
  void (*read)(JsonReader&, typename M::value_type&) = nullptr;
};

template <class T>
struct NonDeduced {
  using type = T;
};

template <class C, class M>
constexpr Field<C, M> field(std::string_view key, M C::*member) {
  return {{}, key, member};
}

template <class C, class M>
constexpr FieldWithReader<C, M> field(std::string_view key, M C::*member,
                                      void (*read)(JsonReader&, M&),
                                      void (*write)(JsonWriter&, const M&) = nullptr) {
  return {{}, key, member, read, write};
}

template <class C, class M>
constexpr FieldWithElementReader<C, M> field(
    std::string_view key, M C::*member,
    void (*read)(JsonReader&, typename NonDeduced<M>::type::value_type&)) {
  return {{}, key, member, read};
}

template <class T, class Base, class... Fields>
struct RecordTable {
  using Record = T;
  using BaseRecord = Base;
  std::string_view name;
  std::tuple<Fields...> fields;
  // Members are taken by position, whatever their keys (a third one is refused).
  bool positional = false;
};

template <class T, class Base = NoBase, class... Fields>
constexpr RecordTable<T, Base, Fields...> record(std::string_view name, Fields... fields) {
  static_assert(std::is_same_v<Base, NoBase> || std::is_base_of_v<Base, T>,
                "a record's base must be one of its base classes");
  return {name, std::tuple<Fields...>(fields...), false};
}

template <class T, class... Fields>
constexpr RecordTable<T, NoBase, Fields...> positionalRecord(std::string_view name,
                                                             Fields... fields) {
  return {name, std::tuple<Fields...>(fields...), true};
}

template <class T>
concept Record = requires {
  describeRecord(RecordTag<T>{});
};

// A type that brings its own reader and writer (found by ADL).
template <class T>
concept CustomJsonValue = requires(JsonReader& r, JsonWriter& w, T& v) {
  readJsonValue(r, v);
  writeJsonValue(w, std::as_const(v));
};

// What the generic record reader needs of one record type.
using FieldReader = void (*)(void* record, JsonReader& r);

struct RecordShape {
  std::string_view name;
  const std::string_view* keys;
  const FieldReader* readers;
  std::size_t size;
  bool positional;
  std::uint64_t required;  // one bit per required entry
};

// The table index of `key`, looked for from `expectedIndex` on, then from the
// start; moves `expectedIndex` past a key found in the first scan. -1 when absent.
int findFieldIndex(const std::string_view* keys, std::size_t size, std::string_view key,
                   std::size_t& expectedIndex);

// Reads one JSON object into `record` through its shape.
void readRecord(JsonReader& r, void* record, const RecordShape& shape);

// The failure of a record read from a value that is not an object while one of its fields is
// required (under lenient kinds).
[[noreturn]] void raiseObjectExpected(std::string_view requiredKey);
// The failure of a strict-kind field given another kind: "array expected for \"<key>\"".
[[noreturn]] void raiseKindExpected(JsonValueKind expected, std::string_view key);
// Passes over the member the reader stands at, of another kind than `expected`, and logs the
// ERROR of a member left out of the list site ("array expected for \"<key>\", got null").
void leaveOutOtherKind(JsonReader& r, const ListSite& site, JsonValueKind expected);
// A map key read as a decimal integer; "invalid integer: <name>" otherwise.
std::int64_t integerKey(std::string_view name);

template <class T>
void readValue(JsonReader& r, T& value);

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsBoxed : std::false_type {};
template <class T>
struct IsBoxed<Boxed<T>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
// A map kept in member order.
template <class T>
struct IsMemberList : std::false_type {};
template <class V, class A>
struct IsMemberList<std::vector<std::pair<std::string, V>, A>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::bool_constant<!IsMemberList<std::vector<T, A>>::value> {};

// An object read as a map.
template <class T>
constexpr bool isObjectMap() {
  return IsMap<T>::value || IsMemberList<T>::value;
}

template <class T>
[[noreturn]] void unsupportedKind() {
  static_assert(sizeof(T) == 0, "no JSON field kind for this member type");
}

template <class Integer>
Integer narrowSigned(JsonReader& r, std::int64_t v) {
  if (v < std::numeric_limits<Integer>::min() || v > std::numeric_limits<Integer>::max()) {
    raiseIntOverflow(r, v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v),
                     v < 0);
  }
  return static_cast<Integer>(v);
}

template <class Integer>
Integer narrowUnsigned(JsonReader& r, std::uint64_t v) {
  if (v > std::numeric_limits<Integer>::max()) raiseIntOverflow(r, v, false);
  return static_cast<Integer>(v);
}

}  // namespace detail

// Everything the engine derives from one record's table.
template <class T>
struct RecordInfo {
  static constexpr auto table = describeRecord(RecordTag<T>{});
  using Base = typename decltype(table)::BaseRecord;

  static constexpr auto baseEntries() {
    if constexpr (std::is_same_v<Base, NoBase>) {
      return std::tuple<>{};
    } else {
      return RecordInfo<Base>::entries;
    }
  }

  // Every entry, the base's first: the reading order of the table.
  static constexpr auto entries = std::tuple_cat(baseEntries(), table.fields);
  static constexpr std::size_t size = std::tuple_size_v<decltype(entries)>;
  static_assert(size <= 64, "a field table holds at most 64 entries");

  template <std::size_t I>
  static void readEntry(void* record, JsonReader& r);

  template <std::size_t... I>
  static constexpr std::uint64_t requiredMask(std::index_sequence<I...>) {
    return ((std::get<I>(entries).rules & FieldRule::required ? std::uint64_t{1} << I : 0) | ... |
            std::uint64_t{0});
  }
  static constexpr std::uint64_t required = requiredMask(std::make_index_sequence<size>{});

  // The key of the first required entry (empty when none is).
  template <std::size_t... I>
  static constexpr std::string_view firstRequired(std::index_sequence<I...>) {
    std::string_view key;
    ((key.empty() && (std::get<I>(entries).rules & FieldRule::required)
          ? (key = std::get<I>(entries).key, 0)
          : 0),
     ...);
    return key;
  }
  static constexpr std::string_view firstRequiredKey =
      firstRequired(std::make_index_sequence<size>{});

  template <std::size_t... I>
  static constexpr std::array<std::string_view, size> makeKeys(std::index_sequence<I...>) {
    return {std::get<I>(entries).key...};
  }
  template <std::size_t... I>
  static constexpr std::array<FieldReader, size> makeReaders(std::index_sequence<I...>) {
    return {&readEntry<I>...};
  }

  static constexpr std::array<std::string_view, size> keys =
      makeKeys(std::make_index_sequence<size>{});
  static constexpr std::array<FieldReader, size> readers =
      makeReaders(std::make_index_sequence<size>{});
  static constexpr RecordShape shape{table.name, keys.data(),      readers.data(),
                                     size,       table.positional, required};
};

template <Record T>
constexpr std::string_view recordName() {
  return RecordInfo<T>::table.name;
}

namespace detail {

// The one JSON kind a member of type T is read from; false for the types that
// decide for themselves (a type of its own, a tree, text enumerations, optional
// values and references, which first look for null).
template <class T>
constexpr bool hasFixedKind() {
  if constexpr (CustomJsonValue<T> || std::is_same_v<T, JsonNode> || TextEnum<T> ||
                IsOptional<T>::value || IsSharedPtr<T>::value || IsBoxed<T>::value) {
    return false;
  } else {
    return std::is_same_v<T, std::string> || std::is_arithmetic_v<T> || IsVector<T>::value ||
           isObjectMap<T>() || Record<T>;
  }
}

template <class T>
constexpr JsonValueKind fixedKind() {
  if constexpr (std::is_same_v<T, std::string>) {
    return JsonValueKind::String;
  } else if constexpr (std::is_same_v<T, bool>) {
    return JsonValueKind::Bool;
  } else if constexpr (std::is_arithmetic_v<T>) {
    return JsonValueKind::Number;
  } else if constexpr (IsVector<T>::value) {
    return JsonValueKind::Array;
  } else {
    return JsonValueKind::Object;
  }
}

// An integer field under ReaderFlags::defaultOnWrongKind: 0 for a fraction, an
// exponent or a value the member cannot hold.
template <class Integer>
Integer wholeNumberOrZero(JsonReader& r) {
  if constexpr (std::is_signed_v<Integer>) {
    const auto v = readWholeNumber(r);
    if (!v || *v < std::numeric_limits<Integer>::min() ||
        *v > std::numeric_limits<Integer>::max()) {
      return 0;
    }
    return static_cast<Integer>(*v);
  } else {
    const auto v = readWholeNumberUnsigned(r);
    if (!v || *v > std::numeric_limits<Integer>::max()) return 0;
    return static_cast<Integer>(*v);
  }
}

// The kept list the reader stands at: a list or map field of a record read at the top of a
// reading with an origin. Taken once, so that the lists inside its elements are read whole.
inline std::optional<ListSite> takeKeptList(JsonReader& r) {
  const ListOrigin* origin = std::exchange(r.keptOrigin, nullptr);
  if (origin == nullptr) return std::nullopt;
  return ListSite{origin->topic, origin->from, r.keptMember};
}

// Reads one entry of an object read as a map.
template <class Map>
void readMapEntry(JsonReader& r, Map& map, std::string name) {
  if constexpr (IsMemberList<Map>::value) {
    typename Map::value_type::second_type element{};
    readValue(r, element);
    for (auto& entry : map) {
      if (entry.first == name) {
        entry.second = std::move(element);
        return;
      }
    }
    map.emplace_back(std::move(name), std::move(element));
  } else {
    using Key = typename Map::key_type;
    static_assert(std::is_same_v<Key, std::string> || std::is_same_v<Key, std::int64_t>,
                  "a map's keys are texts or decimal integers");
    typename Map::mapped_type element{};
    if constexpr (std::is_same_v<Key, std::string>) {
      readValue(r, element);
      map.insert_or_assign(std::move(name), std::move(element));
    } else {
      const std::int64_t key = integerKey(name);
      readValue(r, element);
      map.insert_or_assign(key, std::move(element));
    }
  }
}

template <class Map>
void readObjectMap(JsonReader& r, Map& value) {
  Map map;
  const auto kept = takeKeptList(r);
  ObjectWalk walk(r);
  std::string scratch;
  while (walk.next()) {
    std::string name(walk.key(scratch));
    if (!kept) {
      readMapEntry(r, map, std::move(name));
      continue;
    }
    const ElementStart start(r);
    try {
      readMapEntry(r, map, name);
    } catch (const std::exception& error) {
      r.keptOrigin = nullptr;
      start.leaveOut(r, *kept, error, name);
    }
  }
  value = std::move(map);
}

// Reads a JSON array into a fresh list, each element by `readOne(r, element)`.
template <class List, class ReadOne>
void readList(JsonReader& r, List& value, ReadOne readOne) {
  List list;
  if (const auto kept = takeKeptList(r)) {
    readKeptList(r, list, *kept, [&](JsonReader& reader, auto& element) {
      readOne(reader, element);
      reader.keptOrigin = nullptr;
    });
  } else {
    ArrayWalk walk(r);
    while (walk.next()) {
      auto& element = list.emplace_back();
      const FreshElement fresh(r, &element);
      readOne(r, element);
    }
  }
  value = std::move(list);
}

}  // namespace detail

template <Record T>
void readRecordValue(JsonReader& r, T& value);

namespace detail {

// A value of another kind than its member's, under lenient kinds: passed over, the member
// emptied. A record with a required field takes no value but an object.
template <class T>
void skipWrongKind(JsonReader& r, T& value) {
  if constexpr (Record<T>) {
    if constexpr (RecordInfo<T>::required != 0)
      raiseObjectExpected(RecordInfo<T>::firstRequiredKey);
  }
  r.keptOrigin = nullptr;
  skipValue(r);
  value = T{};
}

}  // namespace detail

// Reads one JSON value into `value` by the kind of its type, replacing what it held.
template <class T>
void readValue(JsonReader& r, T& value) {
  if constexpr (detail::hasFixedKind<T>()) {
    if (r.has(ReaderFlags::defaultOnWrongKind)) {
      if (peekValueKind(r) != detail::fixedKind<T>()) {
        detail::skipWrongKind(r, value);
        return;
      }
      if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        value = detail::wholeNumberOrZero<T>(r);
        return;
      }
    }
  }
  if constexpr (CustomJsonValue<T>) {
    readJsonValue(r, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    readString(r, value);
  } else if constexpr (std::is_same_v<T, bool>) {
    value = readBool(r);
  } else if constexpr (TextEnum<T>) {
    value = readEnumValue<T>(r);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    value = detail::narrowSigned<T>(r, readInt64(r));
  } else if constexpr (std::is_integral_v<T>) {
    value = detail::narrowUnsigned<T>(r, readUInt64(r));
  } else if constexpr (std::is_floating_point_v<T>) {
    value = static_cast<T>(readFloatValue(r));
  } else if constexpr (std::is_same_v<T, JsonNode>) {
    readJsonNode(r, value);
  } else if constexpr (detail::IsOptional<T>::value) {
    if (peekValueKind(r) == JsonValueKind::Null) {
      readNullValue(r);
      value.reset();
    } else {
      typename T::value_type inner{};
      readValue(r, inner);
      value = std::move(inner);
    }
  } else if constexpr (detail::IsSharedPtr<T>::value) {
    if (peekValueKind(r) == JsonValueKind::Null) {
      readNullValue(r);
      value.reset();
    } else {
      auto fresh = std::make_shared<typename T::element_type>();
      readValue(r, *fresh);
      value = std::move(fresh);
    }
  } else if constexpr (detail::IsBoxed<T>::value) {
    // Read as its record; a value of another kind (passed over or failing by the record's
    // rules) leaves the box empty.
    if (peekValueKind(r) != JsonValueKind::Object) {
      typename T::value_type none{};
      readValue(r, none);
      value.reset();
    } else {
      readValue(r, value.edit());
    }
  } else if constexpr (detail::IsVector<T>::value) {
    if constexpr (std::is_same_v<typename T::value_type, bool>) {
      T list;
      ArrayWalk walk(r);
      while (walk.next()) {
        bool element = false;
        readValue(r, element);
        list.push_back(element);
      }
      value = std::move(list);
    } else {
      detail::readList(r, value, [](JsonReader& reader, typename T::value_type& element) {
        readValue(reader, element);
      });
    }
  } else if constexpr (detail::isObjectMap<T>()) {
    detail::readObjectMap(r, value);
  } else if constexpr (Record<T>) {
    readRecordValue(r, value);
  } else {
    detail::unsupportedKind<T>();
  }
}

// The engine's reading of a record through its table: for a record whose table lives beside
// its reader (its readJsonValue), with the rules readValue gives a record.
template <Record T>
void readRecordValue(JsonReader& r, T& value) {
  if (r.has(ReaderFlags::defaultOnWrongKind) && peekValueKind(r) != JsonValueKind::Object) {
    detail::skipWrongKind(r, value);
    return;
  }
  // A list element made for this reading is at its zero values already.
  if (std::exchange(r.freshElement, nullptr) != &value) value = T{};
  readRecord(r, &value, RecordInfo<T>::shape);
}

template <class T>
template <std::size_t I>
void RecordInfo<T>::readEntry(void* record, JsonReader& r) {
  constexpr auto entry = std::get<I>(entries);
  auto& member = static_cast<T*>(record)->*entry.member;
  using M = std::remove_cvref_t<decltype(member)>;
  if constexpr ((entry.rules & (FieldRule::strictKind | FieldRule::otherKindLeftOut)) != 0) {
    static_assert(
        detail::IsVector<M>::value || detail::isObjectMap<M>() || Record<M> || CustomJsonValue<M>,
        "only lists, maps and records have a strict kind");
    constexpr JsonValueKind kind =
        detail::IsVector<M>::value ? JsonValueKind::Array : JsonValueKind::Object;
    if (r.has(ReaderFlags::defaultOnWrongKind) && peekValueKind(r) != kind) {
      if constexpr ((entry.rules & FieldRule::otherKindLeftOut) != 0) {
        if (const auto kept = detail::takeKeptList(r)) {
          leaveOutOtherKind(r, *kept, kind);
          return;
        }
      }
      raiseKindExpected(kind, entry.key);
    }
  }
  if constexpr (entry.reading == FieldReading::ownReader) {
    entry.read(r, member);
  } else if constexpr (entry.reading == FieldReading::elementReader) {
    if (r.has(ReaderFlags::defaultOnWrongKind) && peekValueKind(r) != JsonValueKind::Array) {
      detail::skipWrongKind(r, member);
      return;
    }
    detail::readList(r, member, entry.read);
  } else {
    readValue(r, member);
  }
}

// Reads a value with the keys outside its records' tables skipped, whatever the
// reading's setting: a field reader for records inside a strictly read record.
template <class T>
void readLenient(JsonReader& r, T& value) {
  const std::uint16_t flags = r.flags;
  r.flags |= ReaderFlags::skipUnknownFields;
  readValue(r, value);  // after a failure the reader is abandoned anyway
  r.flags = flags;
}

// Decodes a whole text: a memory stream over it, a reader with the standard
// limits and the setting's flags. What follows the value is not examined.
template <class T>
T decodeWithFlags(std::string_view text, std::uint16_t flags, const JsonLimits& limits = {}) {
  auto stream = streams::newMemoryInputStream(text);
  JsonReader r(stream, flags, limits);
  T value{};
  readValue(r, value);
  return value;
}

template <class T>
T decode(std::string_view text, DecodeSetting setting) {
  return decodeWithFlags<T>(text, decodeFlags(setting));
}

// The same for a text from outside: the lists of its top records keep their readable
// elements (kept_list.h).
template <class T>
T decode(std::string_view text, DecodeSetting setting, const ListOrigin& origin) {
  auto stream = streams::newMemoryInputStream(text);
  JsonReader r(stream, decodeFlags(setting));
  r.origin = &origin;
  T value{};
  readValue(r, value);
  return value;
}

// Decodes from a tree's compact text; positions in errors are those of that text.
// It prints the tree and reads it again: a backend reply's result is read
// straight into records with the reply (records::RpcResponseOf) instead.
template <class T>
T decodeNode(const JsonNode& node, DecodeSetting setting) {
  return decode<T>(compactText(node), setting);
}

// A backend record inside a tree, read by the backend's rules (lenient kinds).
template <class T>
T readLeniently(const JsonNode& node) {
  return decodeNode<T>(node, DecodeSetting::lenientKinds);
}

// The same through a reader of the record's own (a field table with rules that
// need code after the engine has read it).
template <class T>
T decodeNode(const JsonNode& node, DecodeSetting setting, void (*read)(JsonReader&, T&)) {
  const std::string text = compactText(node);
  auto stream = streams::newMemoryInputStream(text);
  JsonReader r(stream, decodeFlags(setting));
  T value{};
  read(r, value);
  return value;
}

// A backend record inside a tree, through a reader of the record's own.
template <class T>
T readLeniently(const JsonNode& node, void (*read)(JsonReader&, T&)) {
  return decodeNode<T>(node, DecodeSetting::lenientKinds, read);
}

template <class T>
void writeValue(JsonWriter& w, const T& value);

template <class Entry, class M>
void writeEntry(JsonWriter& w, const Entry& entry, const M& member) {
  if constexpr (Entry::reading == FieldReading::ownReader) {
    if (entry.write != nullptr) {
      entry.write(w, member);
      return;
    }
  }
  writeValue(w, member);
}

template <class T>
void writeRecordFields(JsonWriter& w, const T& record) {
  using Info = RecordInfo<T>;
  std::apply(
      [&](const auto&... entry) {
        ((w.writeFieldName(entry.key), writeEntry(w, entry, record.*entry.member)), ...);
      },
      Info::table.fields);
  if constexpr (!std::is_same_v<typename Info::Base, NoBase>) {
    writeRecordFields<typename Info::Base>(w, record);
  }
}

// The engine's writing of a record through its table (see readRecordValue).
template <Record T>
void writeRecordValue(JsonWriter& w, const T& value) {
  w.beginObject();
  if (w.emitTypeField) {
    w.writeFieldName("$type");
    w.writeJsonString(recordName<T>());
  }
  writeRecordFields(w, value);
  w.endObject();
}

// Writes one value by the kind of its type.
template <class T>
void writeValue(JsonWriter& w, const T& value) {
  if constexpr (CustomJsonValue<T>) {
    writeJsonValue(w, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    w.writeJsonString(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    w.writeBool(value);
  } else if constexpr (TextEnum<T>) {
    w.writeJsonString(enumText(value));
  } else if constexpr (std::is_enum_v<T>) {
    w.writeIntValue(static_cast<std::int64_t>(value));
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    w.writeIntValue(value);
  } else if constexpr (std::is_integral_v<T>) {
    w.writeUIntValue(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    w.writeFloatValue(value);
  } else if constexpr (std::is_same_v<T, JsonNode>) {
    w.writeJsonNode(value);
  } else if constexpr (detail::IsOptional<T>::value || detail::IsSharedPtr<T>::value) {
    if (value) {
      writeValue(w, *value);
    } else {
      w.writeNull();
    }
  } else if constexpr (detail::IsBoxed<T>::value) {
    writeValue(w, *value);
  } else if constexpr (detail::IsVector<T>::value) {
    w.beginArray();
    for (const auto& element : value)
      writeValue(w, static_cast<const typename T::value_type&>(element));
    w.endArray();
  } else if constexpr (detail::isObjectMap<T>()) {
    w.beginObject();
    for (const auto& [key, element] : value) {
      if constexpr (std::is_same_v<std::remove_cvref_t<decltype(key)>, std::string>) {
        w.writeKey(key);
      } else {
        w.writeKey(std::to_string(key));
      }
      writeValue(w, element);
    }
    w.endObject();
  } else if constexpr (Record<T>) {
    writeRecordValue(w, value);
  } else {
    detail::unsupportedKind<T>();
  }
}

// The JSON text of a value, written into a fresh memory stream without whitespace.
template <class T>
std::string encode(const T& value, bool emitTypeField = true) {
  auto stream = streams::newMemoryOutputStream();
  JsonWriter w(stream, emitTypeField, false);
  writeValue(w, value);
  return streams::getOutput(stream);
}

}  // namespace core::json
