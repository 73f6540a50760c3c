#pragma once

#include <string>
#include <string_view>

// Typed structured data hashed as EIP-712 does it, with Keccak-256: the hash a wallet signs,
// keccak256("\x19\x01" ‖ domainSeparator ‖ hashStruct(message)), of a document {"types",
// "primaryType", "domain", "message"} whose "types" defines "EIP712Domain" and the primary type.
// Values are read as go-ethereum reads them: a bool as a JSON boolean, an address as 40
// hexadecimal digits ("0x" optional), an integer as a JSON integer or a decimal or "0x" text
// within its type's range, bytesN as "0x" and exactly N bytes, bytes as "0x" and any bytes, a
// string as a JSON string, a struct as an object holding exactly its type's members.
namespace standin::typed_data {

enum class Form {
  Legacy,  // eth_signTypedData_v3: no arrays
  V4,      // eth_signTypedData_v4: arrays ("T[]", "T[n]") of any type, nested too
};

// "0x" and the 64 hexadecimal digits of the hash; throws Failure naming what EIP-712 refuses
// (not a document, an unknown type, a value out of its type, a missing or extra member).
std::string hashTypedData(std::string_view document, Form form);
// The two halves of the hash, for the document's domain and its message.
std::string domainSeparator(std::string_view document, Form form);
std::string messageHash(std::string_view document, Form form);

}  // namespace standin::typed_data
