/*
 * Calls the backend library's direct exports and shapes their text replies for callers. What an
 * unreadable reply means depends on the function: for a new phrase it is the expected success, for
 * a message hash it becomes a logged error and empty text, and for the others the reading failure
 * reaches the caller.
 */
#include "backend/general.h"

#include <exception>

#include "backend/guarded.h"
#include "backend/lib_bindings.h"
#include "core/logging/log.h"

namespace backend {
namespace {

using core::logging::topics::rpcGeneral;

}  // namespace

// Returns a view into the given text, which must outlive it. For two spaces, "a b" and a line
// feed, first is 2 and last is 4, so 3 characters are kept, the inner space included.
std::string_view trimWhitespace(std::string_view text) {
  constexpr std::string_view kWhitespace = " \t\n\v\f\r";
  const std::size_t first = text.find_first_not_of(kWhitespace);
  // Blank or empty text ends here; substr with npos as its start would throw.
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kWhitespace);
  return text.substr(first, last - first + 1);
}

RpcResponse getRandomMnemonic() {
  RpcResponse response;
  const std::string reply = libGetRandomMnemonic();
  JsonNode parsed;
  // Parsing serves as a test: plain words fail it, and that failure is swallowed without a log.
  const bool isJson = guarded(
      [&] {
        parsed = readJsonValue(reply);
        return true;
      },
      [](const std::string&) { return false; });
  if (!isJson) {
    // The normal case: the phrase comes as plain words.
    LOG_INFO(rpcGeneral, "random mnemonic generated successfully");
    response.result = reply;
    return response;
  }
  if (parsed.is_object()) {
    // The key's presence alone decides; a value that is not a string still gives an error, with an
    // empty message.
    if (auto it = parsed.find("error"); it != parsed.end()) {
      auto error = std::make_shared<RpcError>();
      error->code = -1;
      if (it->is_string()) error->message = it->get<std::string>();
      LOG_ERROR(rpcGeneral, "error: ", "procName", "getRandomMnemonic", "errDesription",
                error->message);
      response.error = std::move(error);
      return response;
    }
  }
  // JSON without an error key is kept as the raw reply text, not as the parsed tree.
  response.result = reply;
  return response;
}

RpcResponse getPasswordStrengthScore(std::string_view password,
                                     const std::vector<std::string>& userInputs) {
  JsonNode request = JsonNode::object();
  request["password"] = std::string(password);
  request["userInputs"] = JsonNode::array();
  for (const auto& input : userInputs) request["userInputs"].push_back(input);
  RpcResponse response;
  response.result = readJsonValue(libGetPasswordStrengthScore(compactJson(request)));
  return response;
}

std::string hashMessage(std::string_view message) {
  const std::string reply = libHashMessage(message);
  return guarded(
      [&]() -> std::string {
        const JsonNode parsed = readJsonValue(reply);
        // A reply that parses but is no object, or has no text under "result", gives empty text
        // without a log record.
        if (!parsed.is_object()) return {};
        auto it = parsed.find("result");
        return it != parsed.end() && it->is_string() ? it->get<std::string>() : std::string();
      },
      [](const std::string& text) -> std::string {
        LOG_ERROR(rpcGeneral, "hashMessage: failed to parse json response", "error", text);
        return {};
      });
}

RpcResponse validateMnemonic(std::string_view mnemonic) {
  RpcResponse response;
  // Only the ends are trimmed; spacing between the words reaches the library unchanged.
  response.result = readJsonValue(libValidateMnemonic(trimWhitespace(mnemonic)));
  return response;
}

RpcResponse logout() {
  RpcResponse response;
  response.result = readJsonValue(libLogout());
  return response;
}

}  // namespace backend
