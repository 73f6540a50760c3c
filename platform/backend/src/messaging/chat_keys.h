#pragma once

#include <optional>
#include <string>
#include <string_view>

// The short text form of chat keys, as users see them ("zQ3sh..."): base58 of 0xe7 0x01, then
// 0x02 or 0x03 (the parity of the key's Y) and the key's X. The stand-in's keys are no curve
// points, so Y cannot be found again from X: the way back is a registry of the keys this library
// shortened, kept in the data folder (chat_keys.json) and bounded.
namespace standin {

// The serialize export's answer for `key` ("0x" and hex digits) in base `base`: the short form
// for an uncompressed chat key ("0xe70104" and 128 digits), the plain base58 form otherwise.
std::string serializeChatKey(std::string_view key, std::string_view base);
// The deserialize export's answer: "f" and the hex digits, the registered full key for a short
// form it issued. Throws Failure for a text it cannot read.
std::string deserializeChatKey(std::string_view key, std::string_view base);

// The short form of an uncompressed key ("0x04" and 128 digits), registered for the way back.
std::string shortChatKey(std::string_view publicKey);

// Forgets the keys held in memory (the file stays, as across a restart).
void resetChatKeys();

}  // namespace standin
