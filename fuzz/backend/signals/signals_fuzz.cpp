// Any text handed to the signal slot: no crash, no hang, no leak; every signal that is
// emitted carries its record. Messages carry link previews, which are QObjects: a stub bridge
// hands out handles and forgets them. A "messages.new" that decodes still decodes, with the
// same lists, when one unreadable element is added to any of its lists.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "backend/event_emitter.h"
#include "backend/signals/decode.h"
#include "backend/signals/message_signal.h"
#include "core/json/reading.h"
#include "backend/signals/signal.h"
#include "backend/signals/signal_type.h"
#include "backend/signals_manager.h"
#include "backend/uuid.h"
#include "fuzz/support/fuzz_check.h"
#include "stub_bridge.h"

namespace {

struct Listener {
  backend::EventEmitter events;
  backend::Lifetime lifetime;

  Listener() {
    fuzz::quietLogs();
    fuzz_support::installStubBridge();
    for (std::size_t i = 0; i < backend::signals::kSignalTypeCount; ++i) {
      const auto type = static_cast<backend::signals::SignalType>(i);
      events.on(backend::signals::toEventName(type), backend::newUuid(), lifetime,
                [](const backend::ArgsPtr& args) {
                  fuzz::check(backend::argsAs<backend::signals::Signal>(args) != nullptr,
                              "an emitted signal carries its record");
                });
    }
  }
};

Listener& listener() {
  static Listener instance;
  return instance;
}

// Each list of "messages.new" with an element its reader refuses.
struct BadElement {
  const char* member;
  const char* element;
  std::size_t (*count)(const backend::signals::MessageSignal&);
};
constexpr BadElement kBadElements[] = {
    {"messages", R"({"id":"bad","links":"x"})",
     [](const backend::signals::MessageSignal& s) { return s.messages.size(); }},
    {"chats", R"({"id":"bad","chatType":99})",
     [](const backend::signals::MessageSignal& s) { return s.chats.size(); }},
    {"activityCenterNotifications", R"({"id":"bad","albumMessages":{}})",
     [](const backend::signals::MessageSignal& s) { return s.activityCenterNotifications.size(); }},
    {"communities", R"({"id":"bad","chats":{"c":{"chatType":99}}})",
     [](const backend::signals::MessageSignal& s) { return s.communities.size(); }},
};

std::shared_ptr<backend::signals::MessageSignal> decodeMessages(
    const backend::signals::JsonNode& signal) {
  try {
    return std::dynamic_pointer_cast<backend::signals::MessageSignal>(
        backend::signals::decode(signal));
  } catch (const std::exception&) {
    return nullptr;
  }
}

// One bad element more in a list of a signal that decodes costs nothing else.
void checkOneBadElement(std::string_view text) {
  auto parsed = core::json::parseSignalText(text);
  if (!parsed || !parsed->is_object()) return;
  const auto type = parsed->find("type");
  const auto event = parsed->find("event");
  if (type == parsed->end() || *type != "messages.new" || event == parsed->end() ||
      !event->is_object())
    return;
  const auto original = decodeMessages(*parsed);
  if (!original) return;
  for (const auto& bad : kBadElements) {
    auto variant = *parsed;
    auto& list = variant["event"][bad.member];
    if (list.is_null()) list = backend::signals::JsonNode::array();
    if (!list.is_array()) continue;
    list.insert(list.begin(), backend::signals::JsonNode::parse(bad.element));
    const auto decoded = decodeMessages(variant);
    fuzz::check(decoded != nullptr, "one unreadable element does not fail the signal");
    fuzz::check(bad.count(*decoded) == bad.count(*original),
                "the unreadable element is left out, the others kept");
    fuzz::check(decoded->messages.size() == original->messages.size() &&
                    decoded->contacts.size() == original->contacts.size() &&
                    decoded->removedChats == original->removedChats,
                "the rest of the signal is kept");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  backend::receiveSignal(listener().events, text);
  checkOneBadElement(text);
  const std::string_view prefix = backend::logPrefix(text, backend::kInvalidSignalLogPrefix);
  fuzz::check(prefix.size() <= backend::kInvalidSignalLogPrefix && text.starts_with(prefix),
              "the log prefix is a short prefix of the text");
  return 0;
}
