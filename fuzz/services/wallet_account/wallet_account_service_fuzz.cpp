// Any text handed to each of the wallet account service's slots that read a task's result: the
// slot logs what it cannot read and goes on; no other exception, crash, hang or leak. The
// services' QObjects are a stub bridge's handles.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "backend/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "fuzz/support/fuzz_check.h"
#include "services/accounts/service.h"
#include "services/currency/service.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/token/service.h"
#include "services/wallet_account/service.h"
#include "stub_bridge.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    fuzz::quietLogs();
    fuzz_support::installStubBridge();
    return true;
  }();
  (void)ready;
  const std::string text(fuzz::asText(data, size));
  // Fresh services and pool each time: their tables would otherwise grow over the run.
  const auto pool = core::tasks::newThreadPool(2);
  const auto bus = std::make_shared<backend::EventEmitter>();
  const auto settings = services::settings::newService(bus);
  const auto networks = services::network::newService(bus, settings);
  const auto tokens = services::token::newService(bus, pool, networks, settings);
  const auto currency = services::currency::newService(bus, pool, tokens, settings);
  const auto accounts = services::accounts::newService(bus, pool);
  const auto wallet = services::wallet_account::newService(bus, pool, settings, accounts, tokens,
                                                           networks, currency);
  wallet->onAllTokensBuilt(text);
  wallet->onDerivedAddressesFetched(text);
  wallet->onDerivedAddressesForMnemonicFetched(text);
  wallet->onAddressDetailsFetched(text);
  wallet->onFetchChainIdForUrl(text);
  wallet->onNonProfileColdWalletKeypairMigratedToApp(text);
  wallet->onNonProfileKeypairMigratedToColdWallet(text);
  wallet->onENSNamesFetched(text);
  for (const auto& service : {static_cast<dispatch::QObjectBase*>(wallet.get()),
                              static_cast<dispatch::QObjectBase*>(accounts.get()),
                              static_cast<dispatch::QObjectBase*>(currency.get()),
                              static_cast<dispatch::QObjectBase*>(tokens.get()),
                              static_cast<dispatch::QObjectBase*>(settings.get())})
    service->release();
  core::tasks::teardown(*pool);
  return 0;
}
