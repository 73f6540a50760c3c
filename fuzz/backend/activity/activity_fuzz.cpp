// Any text as each of the activity service's six answers, read by its reader and handed to the
// controller's handler for it (also as a wallet signal through its events handler), as the
// collectible uids of the filter, and as the texts QML hands the filter slots. A reader may
// refuse with its documented failure (core::Error) and nothing else; a uid, a handler and a
// slot never raise, and a page's answer always ends the loading. The controller's QObjects are
// the stub bridge's.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "backend/activity/activity_records.h"
#include "core/error.h"
#include "core/json/text_parser.h"
#include "fuzz/support/fuzz_check.h"
#include "modules/main/wallet_section/activity/controller.h"
#include "stub_bridge.h"

namespace {

namespace ba = backend::activity;

template <class Read>
void readOrRefuse(Read&& read) {
  try {
    read();
  } catch (const core::Error&) {
    // a documented refusal
  } catch (...) {
    fuzz::check(false, "only the reader's own failures");
  }
}

template <class Call>
void neverRaises(Call&& call) {
  try {
    call();
  } catch (...) {
    fuzz::check(false, "a uid, a handler or a filter slot never raises");
  }
}

// The controller's six handlers, its events handler and its filter slots, on a fresh controller
// (its lists would otherwise grow over a run) without the services under it.
void driveController(const std::string& text, const core::json::JsonNode& node) {
  namespace activity = modules::main::wallet_section::activity;
  const auto bus = std::make_shared<backend::EventEmitter>();
  const auto controller = activity::newController(nullptr, nullptr, nullptr, nullptr, bus);
  neverRaises([&] {
    controller->processResponse(node);
    fuzz::check(!controller->getStatus()->getLoadingData(), "a page's answer ends the loading");
    controller->processEntriesUpdated(node);
    controller->processSessionUpdated(node);
    controller->onRecipientsResult(node);
    controller->onOldestTimestampResult(node);
    controller->processCollectiblesResponse(node);
    for (const char* type :
         {"wallet-activity-filtering-done", "wallet-activity-filtering-entries-updated",
          "wallet-activity-session-updated", "wallet-activity-get-recipients-result",
          "wallet-activity-get-oldest-timestamp-result", "wallet-activity-get-collectibles"}) {
      const core::json::JsonNode signal = {{"type", "wallet"},
                                           {"event",
                                            {{"type", type},
                                             {"accounts", core::json::JsonNode::array()},
                                             {"requestId", -1},
                                             {"message", text}}}};
      // Bytes that are not UTF-8 cannot stand in a JSON text as they are.
      fuzz_support::emitSignalOf(
          *bus, signal.dump(-1, ' ', false, core::json::JsonNode::error_handler_t::replace));
    }
    controller->setFilterType(text);
    controller->setFilterStatus(text);
    controller->setFilterToAddresses(text);
    controller->setFilterCollectibles(text);
    controller->setFilterAssets(text, false);
    controller->setFilterAssets(text, true);
    controller->setFilterAddressesJson(text);
    controller->setFilterChainsJson(text, false);
  });
  controller->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::setUpServiceTarget();
  const std::string text(fuzz::asText(data, size));
  const auto parsed = core::json::parseJsonText(text);
  const core::json::JsonNode node =
      parsed ? *parsed : core::json::JsonNode(core::json::JsonNode::value_t::discarded);

  readOrRefuse([&] { ba::parseFilterResponse(node); });
  readOrRefuse([&] { ba::parseSessionUpdate(node); });
  readOrRefuse([&] { ba::parseRecipientsResponse(node); });
  readOrRefuse([&] { ba::parseOldestTimestampResponse(node); });
  readOrRefuse([&] { ba::parseActivityCollectiblesResponse(node); });
  readOrRefuse([&] {
    if (node.is_array())
      for (const auto& element : node) ba::toRawActivityEntryDto(element);
  });

  neverRaises([&] {
    if (!node.is_array()) return;
    for (const auto& uid : node)
      if (uid.is_string())
        modules::main::wallet_section::activity::collectibleUidToActivityToken(
            uid.get<std::string>());
  });
  driveController(text, node);
  return 0;
}
