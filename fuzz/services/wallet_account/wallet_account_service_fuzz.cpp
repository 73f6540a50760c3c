// Any text handed to each of the wallet account service's slots that read a task's result: the
// slot logs what it cannot read and goes on; no other exception, crash, hang or leak. Text that
// is not JSON makes each slot log an ERROR, and after any text a good answer to the chain id
// lookup is still announced. The services' QObjects are a stub bridge's handles.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "backend/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "fuzz/support/event_counter.h"
#include "fuzz/support/fuzz_check.h"
#include "services/accounts/service.h"
#include "services/currency/service.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/token/service.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/service.h"
#include "stub_bridge.h"

namespace wallet_account = services::wallet_account;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    fuzz::countedLogs();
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
  const auto wallet =
      wallet_account::newService(bus, pool, settings, accounts, tokens, networks, currency);
  using Service = wallet_account::Service;
  fuzz::eachSlotLogsWhatItCannotRead<Service>(
      *wallet, text,
      {&Service::onAllTokensBuilt, &Service::onDerivedAddressesFetched,
       &Service::onDerivedAddressesForMnemonicFetched, &Service::onAddressDetailsFetched,
       &Service::onFetchChainIdForUrl, &Service::onNonProfileColdWalletKeypairMigratedToApp,
       &Service::onNonProfileKeypairMigratedToColdWallet, &Service::onENSNamesFetched});
  {
    fuzz::EventCounter seen(*bus, {wallet_account::chainIdForUrlFetched.name});
    wallet->onFetchChainIdForUrl(
        R"({"chainId":10,"success":true,"url":"https://rpc.invalid","isMainUrl":true})");
    const auto args = backend::argsAs<wallet_account::ChainIdForUrlArgs>(
        seen.last(wallet_account::chainIdForUrlFetched.name));
    fuzz::check(seen.take(wallet_account::chainIdForUrlFetched.name) == 1 && args &&
                    args->chainId == 10 && args->success,
                "a good answer is still announced after any text");
  }
  for (const auto& service : {static_cast<dispatch::QObjectBase*>(wallet.get()),
                              static_cast<dispatch::QObjectBase*>(accounts.get()),
                              static_cast<dispatch::QObjectBase*>(currency.get()),
                              static_cast<dispatch::QObjectBase*>(tokens.get()),
                              static_cast<dispatch::QObjectBase*>(settings.get())})
    service->release();
  core::tasks::teardown(*pool);
  return 0;
}
