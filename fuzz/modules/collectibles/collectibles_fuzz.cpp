// Any text as the message of every wallet event type the collectibles follow, handed to a
// collectibles controller (showing one account on chain 1, a request in flight) and to the
// collectible details controller (a request in flight). Nothing raises, crashes, hangs or leaks;
// after any page the controller waits for no answer it has not asked for again, and the details
// show the collectible asked for, the id alone while its answer is still awaited.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/fuzz_check.h"
#include "libmirvok.h"
#include "modules/main/wallet_section/collectible_details/controller.h"
#include "modules/main/wallet_section/collectibles/controller.h"
#include "stub_bridge.h"

namespace {

namespace collectibles = modules::main::wallet_section::collectibles;
namespace details = modules::main::wallet_section::collectible_details;

constexpr const char* kAccount = "0x00000000000000000000000000000000000000aa";

const char* const kCollectiblesEvents[] = {
    "wallet-owned-collectibles-filtering-done",
    "wallet-collectibles-data-updated",
    "wallet-collectibles-ownership-update-started",
    "wallet-collectibles-ownership-update-partial",
    "wallet-collectibles-ownership-update-finished",
    "wallet-collectibles-ownership-update-finished-with-error",
};

const char* const kDetailsEvents[] = {
    "wallet-get-collectibles-details-done",
    "wallet-collectibles-data-updated",
    "wallet-get-collection-socials-done",
};

backend::signals::WalletSignal signalOf(const char* type, const std::string& message) {
  backend::signals::WalletSignal signal;
  signal.eventType = type;
  signal.accounts = {kAccount};
  signal.chainID = 1;
  signal.message = message;
  return signal;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::setUpServiceTarget();
  const std::string text(fuzz::asText(data, size));

  // Without a network service or a logged-in backend: only the first request of each
  // controller is answered (scripted); every later one fails at once.
  const char* const accepted = R"({"jsonrpc":"2.0","id":0,"result":null})";
  for (const char* type : kCollectiblesEvents) {
    const auto controller = collectibles::newController(2, nullptr, nullptr, {});
    standin_script_reply("wallet_getOwnedCollectiblesAsync", accepted);
    controller->setFilterAddressesAndChains({kAccount}, {1});
    fuzz::check(controller->model()->getIsFetching(), "the first page is asked for");
    controller->eventsHandler().dispatchWalletEvent(signalOf(type, text));
    if (type == kCollectiblesEvents[0])
      fuzz::check(!controller->model()->getIsFetching(), "an answered page waits for nothing");
    controller->eventsHandler().dispatchWalletEvent(signalOf(type, text));
    controller->release();
  }

  for (const char* type : kDetailsEvents) {
    const auto controller = details::newController(nullptr, nullptr);
    standin_script_reply("wallet_getCollectiblesByUniqueIDAsync", accepted);
    controller->getDetailedCollectible(1, "0xabc", "42");
    fuzz::check(controller->getIsDetailedEntryLoading(), "the details are asked for");
    controller->eventsHandler().dispatchWalletEvent(signalOf(type, text));
    const auto& entry = *controller->getDetailedEntry();
    fuzz::check(entry.getChainID() == 1 && entry.getContractAddress() == "0xabc" &&
                    entry.getTokenIDAsString() == "42",
                "the entry on show is the one asked for");
    // Only a details answer about another collectible (or JSON null) leaves the request
    // waiting, and then with the id alone on show.
    if (type == kDetailsEvents[0] && controller->getIsDetailedEntryLoading())
      fuzz::check(!entry.getIsMetaDataValid(), "a waiting request still shows the id alone");
    controller->release();
  }
  return 0;
}
