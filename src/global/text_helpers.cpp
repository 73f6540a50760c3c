#include "global/text_helpers.h"

#include <cryptopp/keccak.h>

#include "backend/rpc.h"
#include "core/error.h"
#include "core/logging/log.h"
#include "global/hex_digit.h"

namespace global {

namespace {

constexpr char lowerHex[] = "0123456789abcdef";

char lowerChar(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Built in one allocation: every token key is made here.
std::string joinWith(std::int64_t number, char separator, std::string_view text) {
  std::string out = std::to_string(number);
  out.reserve(out.size() + 1 + text.size());
  out += separator;
  for (char c : text) out += lowerChar(c);
  return out;
}

}  // namespace

std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lowerChar(c);
  return out;
}

bool isBlank(std::string_view text) {
  return text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

std::string tevuextMethod(std::string_view name) {
  return "tevuext_" + std::string(name);
}

std::string joinWithUnderscore(std::int64_t number, std::string_view text) {
  return joinWith(number, '_', text);
}

std::string joinWithDash(std::int64_t number, std::string_view text) {
  return joinWith(number, '-', text);
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerChar(a[i]) != lowerChar(b[i])) return false;
  }
  return true;
}

bool containsNegativeHex(std::string_view text) {
  if (isBlank(text)) return false;
  return asciiLower(text).find("-0x") != std::string::npos;
}

bool isPathOutOfDefaultDerivationTree(std::string_view path) {
  std::size_t apostrophes = 0;
  std::size_t slashes = 0;
  for (const char c : path) {
    apostrophes += c == '\'';
    slashes += c == '/';
  }
  return !(path.starts_with("m/44'/60'/0'/0/") && apostrophes == 3 && slashes == 5);
}

SignatureParts splitSignature(std::string_view signature) {
  SignatureParts parts;
  if (signature.starts_with("0x")) signature.remove_prefix(2);
  if (signature.size() != 130) return parts;
  // A signature that is not all hexadecimal is none: its parts would be taken as complete.
  for (const char c : signature)
    if (hexDigitValue(c) < 0) return parts;
  parts.r = std::string(signature.substr(0, 64));
  parts.s = std::string(signature.substr(64, 64));
  int v = hexDigitValue(signature[128]) * 16 + hexDigitValue(signature[129]);
  if (v >= 27) v -= 27;
  parts.v = {lowerHex[(v >> 4) & 0xF], lowerHex[v & 0xF]};
  return parts;
}

std::string hashPassword(std::string_view password) {
  CryptoPP::Keccak_256 keccak;
  keccak.Update(reinterpret_cast<const CryptoPP::byte*>(password.data()), password.size());
  CryptoPP::byte digest[CryptoPP::Keccak_256::DIGESTSIZE];
  keccak.Final(digest);
  std::string out = "0x";
  for (const auto byte : digest) {
    out.push_back(lowerHex[byte >> 4]);
    out.push_back(lowerHex[byte & 0xF]);
  }
  return out;
}

bool isCompressedPubKey(std::string_view text) {
  if (text.size() < 48 || text.size() > 50 || !text.starts_with("zQ3sh")) return false;
  for (const char c : text) {
    const bool digit = c >= '0' && c <= '9';
    const bool upper = c >= 'A' && c <= 'Z' && c != 'I' && c != 'O';
    const bool lower = c >= 'a' && c <= 'z' && c != 'l';
    if (!digit && !upper && !lower) return false;
  }
  return true;
}

Address hexToByteArrayStrict(std::string_view text) {
  if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
  }
  if (text.size() < 40) throw core::ValueError("hex string too short");
  Address address{};
  for (std::size_t i = 0; i < address.size(); ++i) {
    const char highChar = text[2 * i];
    const char lowChar = text[2 * i + 1];
    const int high = hexDigitValue(highChar);
    if (high < 0)
      throw core::ValueError(std::string(1, highChar) + " is not a hexadecimal character");
    const int low = hexDigitValue(lowChar);
    if (low < 0)
      throw core::ValueError(std::string(1, lowChar) + " is not a hexadecimal character");
    address[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  if (text.size() > 40) throw core::ValueError("hex string too long");
  return address;
}

Address parseAddress(std::string_view text) {
  try {
    return hexToByteArrayStrict(text);
  } catch (const core::ValueError& error) {
    LOG_ERROR(core::logging::noTopic, "Error parsing address", "msg", std::string(error.what()),
              "strAddress", text);
    return Address{};
  }
}

Address fromJson(const core::json::JsonNode& node, std::string_view fieldName) {
  if (!node.is_string()) throw core::ValueError(std::string(fieldName) + " should be a string");
  return hexToByteArrayStrict(node.get_ref<const std::string&>());
}

core::json::records::RpcResponse getCommunityMembersForWalletAddresses(std::string_view communityId,
                                                                       std::int64_t chainId) {
  core::json::JsonNode payload = core::json::JsonNode::array();
  payload.push_back(std::string(communityId));
  payload.push_back(chainId);
  return backend::callPrivateRPC(tevuextMethod("getCommunityMembersForWalletAddresses"), payload);
}

}  // namespace global
