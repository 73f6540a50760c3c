// Any text as the browser's outside inputs: a "browsers_getBookmarks" result and a
// "messages.new" signal read by the bookmarks service, a "permissions_getDappPermissions"
// result read by the dApp permissions service, and the key list of the preferences' purge.
// Readers skip what they cannot read or fail with an ordinary error; a signal emits at most one
// event per bookmark, and the purge's keys are never blank; no other exception, crash, hang or
// leak.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "backend/event_emitter.h"
#include "backend/signals/decode.h"
#include "backend/signals/message_signal.h"
#include "backend/signals_manager.h"
#include "core/error.h"
#include "core/json/reading.h"
#include "fuzz/support/fuzz_check.h"
#include "global/text_helpers.h"
#include "modules/main/browser_section/preference_keys.h"
#include "services/bookmarks/service.h"
#include "services/dapp_permissions/service.h"
#include "stub_bridge.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::setUpServiceTarget();
  const std::string text(fuzz::asText(data, size));

  if (const auto parsed = core::json::parseSignalText(text)) {
    const auto bookmarks = services::bookmarks::readBookmarkList(*parsed);
    fuzz::check(!parsed->is_array() || bookmarks.size() <= parsed->size(),
                "no more bookmarks than elements");
    try {
      const auto dapps = services::dapp_permissions::readDappList(*parsed);
      fuzz::check(!parsed->is_array() || dapps.size() <= parsed->size(),
                  "no more records than elements");
    } catch (const std::exception& error) {
      fuzz::check(!core::isProgramFault(error), "a record without permissions fails plainly");
    }
  }

  const auto bus = std::make_shared<backend::EventEmitter>();
  std::size_t heard = 0;
  backend::Lifetime lifetime;
  const auto id = backend::newUuid();
  for (const char* name : {"bookmarkAdded", "bookmarkUpdated", "bookmarkRemoved"})
    bus->on(name, id, lifetime, [&](const backend::ArgsPtr&) { ++heard; });
  services::bookmarks::Service service(bus);
  service.init();
  backend::receiveSignal(*bus, text);
  // The bookmarks the signal carries as the client decodes it: the tree parser refuses texts
  // (an ill-formed UTF-8 byte) that the signal's own reader takes.
  std::size_t sent = 0;
  try {
    if (const auto decoded = std::dynamic_pointer_cast<backend::signals::MessageSignal>(
            backend::signals::decodeText(text)))
      sent = decoded->bookmarks.size();
  } catch (const std::exception& error) {
    fuzz::check(!core::isProgramFault(error), "a signal that cannot be decoded fails plainly");
  }
  fuzz::check(heard <= sent, "a signal emits one event per bookmark at most");

  if (const auto keys = modules::main::browser_section::validKeysOf(text))
    for (const auto& key : *keys) fuzz::check(!global::isBlank(key), "no blank key is kept");
  return 0;
}
