#pragma once

// Small stateless helpers of texts, keys and records that services, record
// readers and the global utilities share. All run on any thread.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/json/json_node.h"
#include "core/json/records/backend.h"
#include "core/types/shared_enums.h"
#include "global/shared_types.h"

namespace global {

// The text with its ASCII letters lower-cased (other bytes unchanged).
std::string asciiLower(std::string_view text);
// True for text of nothing but space, tab, line feed, vertical tab, form feed, carriage return.
bool isBlank(std::string_view text);

// "tevuext_" + name: the messaging RPC methods are named through it.
std::string tevuextMethod(std::string_view name);

// Keys of per-chain maps: "1_0xabc" (the text lower-cased).
std::string joinWithUnderscore(std::int64_t number, std::string_view text);
std::string joinWithDash(std::int64_t number, std::string_view text);

// Equal texts when the ASCII letters A to Z are compared without case (all other bytes exactly).
// Addresses compared this way match their mixed-case forms.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

// True when the (lower-cased) text holds "-0x"; false for blank text.
bool containsNegativeHex(std::string_view text);

// False only for paths below m/44'/60'/0'/0/ with exactly 3 apostrophes and 5 slashes.
bool isPathOutOfDefaultDerivationTree(std::string_view path);

struct SignatureParts {
  std::string r;
  std::string s;
  std::string v;
};
// r, s and v (as two lower-case hex digits, 27/28 taken down to 0/1) of a
// 130-digit signature with an optional "0x"; all empty for another length or for any
// character that is not a hexadecimal digit.
SignatureParts splitSignature(std::string_view signature);

// "0x" + the lower-case hex Keccak-256 digest (pad 0x01, not SHA3) of the bytes.
std::string hashPassword(std::string_view password);

// A compressed chat key: 48 to 50 bytes, "zQ3sh" first, base58-like letters.
bool isCompressedPubKey(std::string_view text);

using core::types::parseImageCrop;

// A 20-byte account address, most significant byte first.
using Address = std::array<std::uint8_t, 20>;

// Exactly 20 bytes of hex text with an optional "0x"/"0X"; raises
// core::ValueError "hex string too short", "hex string too long" or
// "<c> is not a hexadecimal character".
Address hexToByteArrayStrict(std::string_view text);
// hexToByteArrayStrict; on a value error one ERROR log line and the zero address.
Address parseAddress(std::string_view text);
// The address of a JSON string; raises core::ValueError "<field> should be a string".
Address fromJson(const core::json::JsonNode& node, std::string_view fieldName);

// Unix seconds of a backend timestamp text; 0 for blank or unreadable text
// (the latter with one WARN log line); never negative.
std::int64_t parseTimestamp(std::string_view text);

// tevuext_getCommunityMembersForWalletAddresses [communityId, chainId]; raises
// what callPrivateRPC raises.
core::json::records::RpcResponse getCommunityMembersForWalletAddresses(std::string_view communityId,
                                                                       std::int64_t chainId);

}  // namespace global
