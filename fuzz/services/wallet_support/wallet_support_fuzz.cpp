// Any text as a backend signal reaching the transaction, network connection and market
// services' handlers, as the task results their slots read (decoded data, saved addresses,
// followed addresses, on-ramp providers and links), as a leaderboard or collectible status
// message, and as the collectible preferences QML saves: each logs what it cannot read and goes
// on; no exception, crash, hang or leak. The leaderboard keeps its length through a data update.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "backend/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "fuzz/support/fuzz_check.h"
#include "fuzz/support/wallet_services.h"
#include "services/collectible/service.h"
#include "services/following_address/service.h"
#include "services/market/service.h"
#include "services/network_connection/service.h"
#include "services/ramp/service.h"
#include "services/saved_address/service.h"
#include "services/transaction/service.h"
#include "stub_bridge.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::setUpServiceTarget();
  const std::string text(fuzz::asText(data, size));
  const auto pool = core::tasks::newThreadPool(2);
  const auto bus = std::make_shared<backend::EventEmitter>();
  fuzz_support::WalletServices wallet(bus, pool);
  const auto transactions = services::transaction::newService(
      bus, pool, wallet.currency, wallet.networks, wallet.settings, wallet.tokens);
  const auto connection =
      services::network_connection::newService(bus, nullptr, wallet.networks, nullptr, nullptr);
  const auto market = services::market::newService(bus, wallet.settings);
  const auto saved =
      services::saved_address::newService(bus, nullptr, wallet.networks, wallet.settings);
  const auto following = services::following_address::newService(bus, pool, wallet.networks);
  const auto ramp = services::ramp::newService(bus, pool);
  const auto collectibles = services::collectible::newService(bus, pool);
  transactions->init();
  connection->init();
  market->init();
  saved->init();

  fuzz_support::emitSignalOf(*bus, text);
  transactions->onFetchDecodedTxData(text);
  saved->onSavedAddressesFetched(text);
  saved->onSavedAddressCreatedOrUpdated(text);
  saved->onDeleteSavedAddress(text);
  following->onFollowingAddressesFetched(text);
  ramp->onFetchCryptoRampProviders(text);
  ramp->onFetchCryptoRampURL(text);
  collectibles->updateCollectiblePreferences(text);

  market->currentPage = 0;
  market->marketLeaderboardTokens.resize(3);
  market->onLeaderboardPageDataUpdated(text);
  fuzz::check(market->marketLeaderboardTokens.size() == 3, "a data update keeps the page's rows");
  market->onLeaderboardPricesUpdated(text);
  fuzz::check(market->marketLeaderboardTokens.size() == 3, "a price update keeps the page's rows");
  market->onLeaderboardPageLoaded(text);

  collectibles->release();
  ramp->release();
  following->release();
  saved->release();
  market->release();
  connection->release();
  transactions->release();
  wallet.release();
  core::tasks::teardown(*pool);
  return 0;
}
