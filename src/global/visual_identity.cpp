/*
 * Asks the backend for a key's emoji hash or colour id and turns the JSON reply into plain values.
 * Both queries go through one template, which makes the call, decodes the reply and turns an
 * exception into an empty result, while a small reader per query checks the JSON type. The text
 * form is built from the emoji list. Nothing is cached, so a repeated question is a new backend
 * call.
 */
#include "global/visual_identity.h"

#include "backend/lib_bindings.h"
#include "backend/rpc.h"
#include "core/json/writer.h"
#include "core/logging/log.h"

namespace global {

namespace {

// Decodes the export's reply; an error member is logged and the result still read.
template <class Read>
auto lookup(const char* procName, const char* errorMessage, std::string reply(std::string_view),
            std::string_view publicKey, Read read) -> decltype(read(core::json::JsonNode())) {
  try {
    const auto response = backend::decodeRpcResponse(reply(publicKey));
    if (response.error) {
      LOG_ERROR(core::logging::noTopic, errorMessage, "errDescription", response.error->message);
    }
    // After an error member the readers' type checks still decide: a result that is not an array
    // gives no emoji, one that is not an integer gives 0.
    return read(response.result);
  } catch (const std::exception& error) {
    LOG_ERROR(core::logging::noTopic, "error: ", "procName", procName, "errName",
              backend::failureKind(error), "errDesription", std::string(error.what()));
    // Value-initialises the reader's return type, so this is an empty vector or 0.
    return {};
  }
}

}  // namespace

std::vector<std::string> emojiHashOf(std::string_view publicKey) {
  return lookup(
      "emojiHashOf", "error emojiHashOf: ", backend::libEmojiHash, publicKey,
      [](const core::json::JsonNode& result) {
        std::vector<std::string> emoji;
        if (!result.is_array()) return emoji;
        for (const auto& element : result) {
          // A non-string element becomes an empty text rather than being skipped, so the later
          // emoji keep their positions.
          emoji.push_back(element.is_string() ? element.get<std::string>() : std::string());
        }
        return emoji;
      });
}

std::string emojiHashText(std::string_view publicKey) {
  std::string out = "[";
  bool first = true;
  for (const auto& emoji : emojiHashOf(publicKey)) {
    if (!first) out += ", ";
    first = false;
    out += core::json::compactText(core::json::JsonNode(emoji));
  }
  return out + "]";
}

std::int64_t colorIdOf(std::string_view publicKey) {
  return lookup("colorIdOf", "error colorIdOf: ", backend::libColorID, publicKey,
                [](const core::json::JsonNode& result) -> std::int64_t {
                  // A number with a fraction part, such as 3.0, is not an integer here and gives
                  // 0.
                  if (!result.is_number_integer()) return 0;
                  return result.is_number_unsigned()
                             ? static_cast<std::int64_t>(result.get<std::uint64_t>())
                             : result.get<std::int64_t>();
                });
}

}  // namespace global
