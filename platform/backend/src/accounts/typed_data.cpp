/*
 * Turns a JSON document of typed structured data into Keccak-256 words and gives them back as
 * hexadecimal text. Each of the three entry points at the end builds a Document, whose constructor
 * checks the shape of the JSON and the type definitions first, so that the hashing after it can
 * look types up without asking again. Hashing then recurses: hashStruct walks a type's members,
 * encodeValue sends each to an array, a nested struct or encodeAtomic, and each step hands back
 * one 32-byte word. A Document does not change once constructed.
 */
#include "accounts/typed_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "crypto.h"
#include "text.h"

namespace standin::typed_data {
namespace {

using Word = std::array<std::uint8_t, 32>;  // one 32-byte slot of the encoding, big-endian

constexpr const char* kDomainType = "EIP712Domain";
// Deeper structs than this are refused, so that no document can exhaust the stack.
constexpr int kMaxDepth = 32;
// Compared in arrayOf before each further digit is taken in, which keeps the running length far
// from overflowing.
constexpr std::size_t kMaxFixedLength = 1u << 20;

// Being noreturn, it can end a branch that has no value to give, such as the last else of
// integerWord.
[[noreturn]] void refuse(const std::string& why) {
  throw Failure("invalid typed data: " + why);
}

Word keccakWord(std::string_view data) {
  const Bytes digest = keccak256(data);
  Word word{};
  std::copy(digest.begin(), digest.end(), word.begin());
  return word;
}

// A view into the word, not a copy: the word has to outlive it. A temporary does so only to the
// end of the full expression, which is enough for the appends below.
std::string_view asText(const Word& word) {
  return {reinterpret_cast<const char*>(word.data()), word.size()};
}

// Serves decimal text too: the caller compares the result with its base, so 'a' (10) is refused in
// base 10.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "0x" and an even number of hexadecimal digits as bytes; false for anything else.
bool hexBytes(const Json& value, Bytes& out) {
  if (!value.is_string()) return false;
  const std::string& text = value.get_ref<const std::string&>();
  if (text.size() < 2 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return false;
  return fromHex(std::string_view(text).substr(2), out);
}

// The number of bits of a value (0 for zero).
int bitLength(const Word& value) {
  // The first non-zero byte from the front decides. For 256 the bytes end in 01 00: i is 30, one
  // bit is left in that byte, and (31 - 30) * 8 + 1 gives 9.
  for (std::size_t i = 0; i < value.size(); ++i)
    if (value[i] != 0) {
      int bits = 8;
      while ((value[i] & (1u << (bits - 1))) == 0) --bits;
      return static_cast<int>((value.size() - 1 - i) * 8) + bits;
    }
  return 0;
}

// value = value * base + digit; false on overflow of 256 bits.
bool mulAdd(Word& value, unsigned base, unsigned digit) {
  // Long multiplication from the last byte to the first. 25 * 10 + 6: the last byte becomes 256 &
  // 0xff = 0 and carries 1 into the byte before it, giving 01 00. After an overflow the value is
  // left truncated, so the caller has to drop it.
  unsigned carry = digit;
  for (std::size_t i = value.size(); i-- > 0;) {
    const unsigned next = value[i] * base + carry;
    value[i] = static_cast<std::uint8_t>(next & 0xff);
    carry = next >> 8;
  }
  return carry == 0;
}

// Needed for the lowest value of a signed type, whose magnitude has one bit more than the highest.
// With 31 zero bytes, the one byte left must hold exactly one bit: exponent 7 means 0x80 in the
// last byte.
bool isPowerOfTwo(const Word& value, int exponent) {
  return bitLength(value) == exponent + 1 &&
         std::count(value.begin(), value.end(), 0) == static_cast<long>(value.size()) - 1 && [&] {
           const std::size_t byte = value.size() - 1 - static_cast<std::size_t>(exponent / 8);
           return value[byte] == (1u << (exponent % 8));
         }();
}

// An integer of `bits` bits, signed or not, in two's complement over 256 bits.
Word integerWord(const Json& value, int bits, bool isSigned) {
  // Sign and magnitude are gathered apart, whatever form the value came in; the range check and
  // two's complement at the end then serve all forms alike.
  Word magnitude{};
  bool negative = false;
  auto fromUnsigned = [&](std::uint64_t v) {
    for (std::size_t i = magnitude.size(); i-- > 0 && v != 0; v >>= 8)
      magnitude[i] = static_cast<std::uint8_t>(v & 0xff);
  };
  // Asked first because is_number_integer is also true of unsigned numbers, and one above the
  // int64 maximum would be misread as signed.
  if (value.is_number_unsigned()) {
    fromUnsigned(value.get<std::uint64_t>());
  } else if (value.is_number_integer()) {
    const std::int64_t v = value.get<std::int64_t>();
    negative = v < 0;
    // Subtracting from zero in unsigned arithmetic also gives the magnitude of the lowest int64,
    // where -v would overflow.
    fromUnsigned(negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v));
  } else if (value.is_number_float()) {
    const double v = value.get<double>();
    // Up to 2^53 a double holds each whole number exactly; beyond that the digits sent may already
    // be lost, so larger numbers have to come as text. Written as a negated range so that NaN is
    // refused as well. 1e3 passes as 1000.
    if (!(v >= -9007199254740992.0 && v <= 9007199254740992.0) || v != std::trunc(v))
      refuse("not a whole number for an integer");
    negative = v < 0;
    fromUnsigned(static_cast<std::uint64_t>(negative ? -v : v));
  } else if (value.is_string()) {
    std::string_view text = value.get_ref<const std::string&>();
    if (!text.empty() && text[0] == '-') {
      negative = true;
      text.remove_prefix(1);
    }
    unsigned base = 10;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
      if (negative) refuse("not an integer: " + value.get<std::string>());
      base = 16;
      text.remove_prefix(2);
    }
    // Reached by "", "-" and "0x" alone, none of which has a digit.
    if (text.empty()) refuse("not an integer: " + value.get<std::string>());
    for (char c : text) {
      const int digit = hexDigit(c);
      if (digit < 0 || static_cast<unsigned>(digit) >= base)
        refuse("not an integer: " + value.get<std::string>());
      if (!mulAdd(magnitude, base, static_cast<unsigned>(digit)))
        refuse("an integer beyond 256 bits");
    }
  } else {
    refuse("not an integer");
  }
  // "-0" counts as plain zero, so it is accepted for unsigned types and skips the complement.
  const bool zero = bitLength(magnitude) == 0;
  if (negative && !zero) {
    if (!isSigned) refuse("a negative value for uint" + std::to_string(bits));
    // For int8, -128 has a magnitude of 8 bits, more than the 7 allowed, but is exactly 2^7 and
    // passes; -129 also has 8 bits and is refused.
    if (bitLength(magnitude) > bits - 1 && !isPowerOfTwo(magnitude, bits - 1))
      refuse("a value beyond int" + std::to_string(bits));
    // Two's complement: the bits inverted, plus one.
    for (auto& byte : magnitude) byte = static_cast<std::uint8_t>(~byte);
    // The carry moves on only while a byte wraps to zero. For -256 the inverted bytes end in FE
    // FF; adding one gives FF 00.
    for (std::size_t i = magnitude.size(); i-- > 0;)
      if (++magnitude[i] != 0) break;
    return magnitude;
  }
  // A signed type loses one bit to the sign: int8 ends at 127 (7 bits), uint8 at 255 (8 bits).
  if (bitLength(magnitude) > (isSigned ? bits - 1 : bits))
    refuse("a value beyond " + std::string(isSigned ? "int" : "uint") + std::to_string(bits));
  return magnitude;
}

// The size N of "uintN", "intN" or "bytesN" after `prefix`, or 0 when the type is not one.
int sizeAfter(std::string_view type, std::string_view prefix) {
  // At most three digits may follow the prefix, and a leading zero is refused, so a size has one
  // spelling. "uint256" reads as 2, 25, 256; plain "bytes" gives 0 and so stays apart from bytesN.
  if (!type.starts_with(prefix) || type.size() == prefix.size() || type.size() > prefix.size() + 3)
    return 0;
  int size = 0;
  for (char c : type.substr(prefix.size())) {
    if (c < '0' || c > '9') return 0;
    size = size * 10 + (c - '0');
  }
  if (type[prefix.size()] == '0') return 0;
  return size;
}

// The size is part of the name: "uint" alone and "uint12" are not atomic and would have to be
// defined as structs.
bool isAtomic(std::string_view type) {
  if (type == "bool" || type == "address" || type == "string" || type == "bytes") return true;
  const int bytes = sizeAfter(type, "bytes");
  if (bytes >= 1 && bytes <= 32) return true;
  for (std::string_view prefix : {"uint", "int"}) {
    const int bits = sizeAfter(type, prefix);
    if (bits >= 8 && bits <= 256 && bits % 8 == 0) return true;
  }
  return false;
}

// An array type's element type and its fixed length (0 for a dynamic array).
struct ArrayType {
  std::string element;
  std::size_t length = 0;
};

// Peels off the last pair of brackets, which is the outermost array: "uint8[2][]" is a dynamic
// array whose element is "uint8[2]". Nothing is returned for a type that does not end in a
// bracket.
std::optional<ArrayType> arrayOf(std::string_view type) {
  if (!type.ends_with(']')) return std::nullopt;
  const auto open = type.rfind('[');
  if (open == std::string_view::npos || open == 0) refuse("an unknown type " + std::string(type));
  ArrayType array{std::string(type.substr(0, open))};
  const std::string_view length = type.substr(open + 1, type.size() - open - 2);
  for (char c : length) {
    if (c < '0' || c > '9' || array.length > kMaxFixedLength)
      refuse("an unknown type " + std::string(type));
    array.length = array.length * 10 + static_cast<std::size_t>(c - '0');
  }
  // Zero stands for a dynamic array in ArrayType, so a written "[0]" cannot be represented and is
  // refused.
  if (!length.empty() && array.length == 0) refuse("an array of no length in " + std::string(type));
  return array;
}

// Fields are held in the order the document declares them, which both the type text and the
// encoded data follow.
struct Field {
  std::string name;
  std::string type;
};

class Document {
 public:
  Document(std::string_view text, Form form) : form_(form) {
    const Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) refuse("not a JSON object");
    for (const char* key : {"types", "primaryType", "domain", "message"})
      if (!parsed.contains(key)) refuse(std::string("no \"") + key + "\"");
    if (!parsed["types"].is_object()) refuse("\"types\" is not an object");
    if (!parsed["primaryType"].is_string() || parsed["primaryType"].get<std::string>().empty())
      refuse("\"primaryType\" is not a type name");
    if (!parsed["domain"].is_object()) refuse("\"domain\" is not an object");
    if (!parsed["message"].is_object()) refuse("\"message\" is not an object");
    // All types are read before any reference is checked, since a type may name one defined later.
    for (const auto& [name, fields] : parsed["types"].items()) readType(name, fields);
    primaryType_ = parsed["primaryType"].get<std::string>();
    if (types_.count(kDomainType) == 0) refuse("\"types\" does not define EIP712Domain");
    if (types_.count(primaryType_) == 0) refuse("an unknown type " + primaryType_);
    // Called for its refusals only; the result is dropped. It covers types the message never
    // reaches, and it is why types_.at cannot fail during hashing.
    for (const auto& [name, fields] : types_)
      for (const auto& field : fields) baseType(field.type);
    domain_ = parsed["domain"];
    message_ = parsed["message"];
  }

  Word domainSeparator() const { return hashStruct(kDomainType, domain_, 0); }
  Word messageHash() const { return hashStruct(primaryType_, message_, 0); }

 private:
  void readType(const std::string& name, const Json& fields) {
    // An atomic name would be taken for the struct, because encodeValue looks into types_ first.
    // Brackets would read as an array, and the other characters would blur the text encodeType
    // builds.
    if (name.empty() || isAtomic(name) || name.find_first_of("[](), ") != std::string::npos)
      refuse("a type of the name \"" + name + "\"");
    if (!fields.is_array()) refuse("the members of " + name + " are not a list");
    std::vector<Field> list;
    std::set<std::string> names;
    for (const auto& field : fields) {
      if (!field.is_object() || !field.contains("name") || !field["name"].is_string() ||
          !field.contains("type") || !field["type"].is_string())
        refuse("a member of " + name + " without a name and a type");
      Field read{field["name"].get<std::string>(), field["type"].get<std::string>()};
      if (read.name.empty() || !names.insert(read.name).second)
        refuse("a member name of " + name + " missing or repeated");
      list.push_back(std::move(read));
    }
    types_[name] = std::move(list);
  }

  // The struct or atomic type an array type holds at the bottom; refused when it is neither,
  // and an array at all in the legacy form.
  std::string baseType(std::string_view type) const {
    // "Item[2][]" becomes "Item[2]", then "Item", which has to be atomic or defined.
    std::string base(type);
    while (const auto array = arrayOf(base)) {
      if (form_ == Form::Legacy) refuse("an array type " + std::string(type) + " before v4");
      base = array->element;
    }
    if (!isAtomic(base) && types_.count(base) == 0) refuse("an unknown type " + base);
    return base;
  }

  // The struct types `type` refers to, itself first.
  void dependencies(const std::string& type, std::set<std::string>& found) const {
    // A type already found ends the recursion, and it is inserted before its members are followed,
    // so types that refer to themselves or to each other terminate.
    if (found.count(type) != 0) return;
    const auto fields = types_.find(type);
    if (fields == types_.end()) return;
    found.insert(type);
    for (const auto& field : fields->second) dependencies(baseType(field.type), found);
  }

  std::string encodeType(const std::string& type) const {
    std::set<std::string> deps;
    dependencies(type, deps);
    // The type itself goes first whatever its name, so it must not appear again among the sorted
    // rest. An Order with the member "Item[] items" gives "Order(Item[] items)Item(uint8 n)":
    // brackets stay in the member's type, while the definition added is that of the bare struct.
    deps.erase(type);
    std::string out;
    auto one = [&](const std::string& name) {
      out += name + "(";
      const auto& fields = types_.at(name);
      for (std::size_t i = 0; i < fields.size(); ++i)
        out += (i > 0 ? "," : "") + fields[i].type + " " + fields[i].name;
      out += ")";
    };
    one(type);
    for (const auto& dep : deps) one(dep);  // a set: in name order
    return out;
  }

  // Data must match the type exactly: extra members are refused here first, missing ones in the
  // loop below. The order of members in the JSON has no effect, as the declared order is followed.
  Word hashStruct(const std::string& type, const Json& data, int depth) const {
    if (depth > kMaxDepth) refuse("structs nested too deep");
    if (!data.is_object()) refuse("a " + type + " that is not an object");
    const auto& fields = types_.at(type);
    for (const auto& member : data.items()) {
      const std::string& name = member.key();
      if (std::none_of(fields.begin(), fields.end(),
                       [&](const Field& f) { return f.name == name; }))
        refuse("a member " + name + " that " + type + " does not have");
    }
    // The hash of the type text leads, followed by one word per member, so a struct of two members
    // hashes 96 bytes.
    std::string encoded(asText(keccakWord(encodeType(type))));
    for (const auto& field : fields) {
      const auto value = data.find(field.name);
      if (value == data.end()) refuse("no member " + field.name + " of " + type);
      encoded += asText(encodeValue(field.type, *value, depth));
    }
    return keccakWord(encoded);
  }

  // Array elements are encoded one after the other and hashed together, a struct element entering
  // as its own hash. Depth grows with each array and each struct, so a nesting of either kind
  // meets the limit.
  Word encodeValue(const std::string& type, const Json& value, int depth) const {
    if (const auto array = arrayOf(type)) {
      if (form_ == Form::Legacy) refuse("an array type " + type + " before v4");
      if (!value.is_array()) refuse("a " + type + " that is not an array");
      if (array->length != 0 && value.size() != array->length)
        refuse("a " + type + " of " + std::to_string(value.size()) + " elements");
      if (depth > kMaxDepth) refuse("arrays nested too deep");
      std::string encoded;
      for (const auto& element : value)
        encoded += asText(encodeValue(array->element, element, depth + 1));
      return keccakWord(encoded);
    }
    if (types_.count(type) != 0) return hashStruct(type, value, depth + 1);
    return encodeAtomic(type, value);
  }

  static Word encodeAtomic(const std::string& type, const Json& value) {
    Word word{};
    if (type == "bool") {
      if (!value.is_boolean()) refuse("a bool that is not true or false");
      word[31] = value.get<bool>() ? 1 : 0;
      return word;
    }
    // A value that is not a string leaves the text empty, which the length check refuses. The 20
    // bytes fill the end of the word, after 12 zero bytes.
    if (type == "address") {
      std::string_view text;
      if (value.is_string()) text = value.get_ref<const std::string&>();
      if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
      Bytes bytes;
      if (text.size() != 40 || !fromHex(text, bytes)) refuse("an address that is not 20 bytes");
      std::copy(bytes.begin(), bytes.end(), word.begin() + 12);
      return word;
    }
    if (type == "string") {
      if (!value.is_string()) refuse("a string that is not a text");
      return keccakWord(value.get_ref<const std::string&>());
    }
    Bytes bytes;
    if (type == "bytes") {
      if (!hexBytes(value, bytes)) refuse("bytes that are not \"0x\" and hexadecimal digits");
      return keccakWord({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    }
    // Fixed bytes stand at the front of the word, unlike numbers: "0x1234" as bytes2 is 12 34 and
    // then 30 zero bytes.
    if (const int size = sizeAfter(type, "bytes"); size > 0) {
      if (!hexBytes(value, bytes) || bytes.size() != static_cast<std::size_t>(size))
        refuse("a " + type + " that is not \"0x\" and " + std::to_string(size) + " bytes");
      std::copy(bytes.begin(), bytes.end(), word.begin());
      return word;
    }
    // The constructor let only atomic and struct types through, so what is left here is uintN or
    // intN.
    if (const int bits = sizeAfter(type, "uint"); bits > 0) return integerWord(value, bits, false);
    return integerWord(value, sizeAfter(type, "int"), true);
  }

  Form form_;
  std::map<std::string, std::vector<Field>> types_;
  std::string primaryType_;
  Json domain_;
  Json message_;
};

std::string hexOf(const Word& word) {
  return "0x" + toHex(Bytes(word.begin(), word.end()));
}

}  // namespace

std::string hashTypedData(std::string_view document, Form form) {
  const Document typed(document, form);
  // Two prefix bytes and two words: 66 bytes are hashed.
  std::string data = "\x19\x01";
  data += asText(typed.domainSeparator());
  data += asText(typed.messageHash());
  return hexOf(keccakWord(data));
}

// The whole document is still checked for shape and types, but the values of the message are not
// encoded, so one out of its type goes unnoticed here. messageHash does the same with the domain's
// values.
std::string domainSeparator(std::string_view document, Form form) {
  return hexOf(Document(document, form).domainSeparator());
}

std::string messageHash(std::string_view document, Form form) {
  return hexOf(Document(document, form).messageHash());
}

}  // namespace standin::typed_data
