/*
 * Answers each readable or unreadable request with the same "no reader found" error, echoing the
 * request's id when it is an integer or a string and using 0 otherwise. Replies are copied into
 * malloc memory, which the caller hands back through Free().
 */
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "mirvok_quenlet.h"

namespace {

std::atomic<QuenletSignalCallback> signalCallback{nullptr};

char* toCText(const std::string& text) {
  auto* buffer = static_cast<char*>(std::malloc(text.size() + 1));
  // The extra byte copies the terminating null as well. A failed allocation returns null.
  if (buffer != nullptr) std::memcpy(buffer, text.c_str(), text.size() + 1);
  return buffer;
}

}  // namespace

extern "C" {

QUENLET_EXPORT void Free(void* text) {
  std::free(text);
}

// No card reader is attached to the stand-in: every action answers so.
QUENLET_EXPORT char* QuenletCallRPC(const char* request) {
  try {
    // A null request is parsed as empty text, which fails without throwing and so gets id 0.
    auto parsed = nlohmann::ordered_json::parse(request == nullptr ? "" : request, nullptr, false);
    nlohmann::ordered_json id = 0;
    if (parsed.is_object() && parsed.contains("id") &&
        (parsed["id"].is_number_integer() || parsed["id"].is_string()))
      id = parsed["id"];
    nlohmann::ordered_json reply = {{"jsonrpc", "2.0"},
                                    {"id", id},
                                    {"error", {{"code", -32000}, {"message", "no reader found"}}}};
    return toCText(reply.dump());
  } catch (...) {
    return nullptr;
  }
}

QUENLET_EXPORT void QuenletSetSignalEventCallback(QuenletSignalCallback callback) {
  signalCallback = callback;
}

}  // extern "C"
