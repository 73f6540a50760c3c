// Any text handed to the slots of the profile's services that read a task's result (the
// accounts service's derived addresses and key pair conversions, the general service's messenger
// start and backup import, the devices service's devices and local pairing, the privacy service's
// password change), and the signal the text makes through the devices service's handlers: each
// slot logs what it cannot read and still sends its one event, so that no screen waits for ever;
// no exception, crash, hang or leak. The services' QObjects are a stub bridge's handles.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "backend/event_emitter.h"
#include "backend/rpc.h"
#include "core/tasks/thread_pool.h"
#include "fuzz/support/event_counter.h"
#include "fuzz/support/fuzz_check.h"
#include "fuzz/support/wallet_services.h"
#include "global/shared_types.h"
#include "services/accounts/event_args.h"
#include "services/accounts/service.h"
#include "services/devices/event_args.h"
#include "services/devices/service.h"
#include "services/general/service.h"
#include "services/privacy/event_args.h"
#include "services/privacy/service.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/service.h"
#include "stub_bridge.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::setUpServiceTarget();
  const std::string text(fuzz::asText(data, size));
  // The pool, the bus and the services are made anew for each input, so subscriptions on one bus
  // do not add to the counts of the next input.
  const auto pool = core::tasks::newThreadPool(2);
  const auto bus = std::make_shared<backend::EventEmitter>();
  fuzz_support::WalletServices base(bus, pool);
  const auto& settings = base.settings;
  // The order follows the arguments: the wallet service is handed accounts, and the devices
  // service is handed both.
  const auto accounts = services::accounts::newService(bus, pool);
  const auto wallet = services::wallet_account::newService(
      bus, pool, settings, accounts, base.tokens, base.networks, base.currency);
  const auto general = services::general::newService(bus, pool);
  const auto devices = services::devices::newService(bus, pool, settings, accounts, wallet);
  const auto privacy = services::privacy::newService(bus, settings, accounts, pool);
  devices->init();

  using namespace services;
  // Made after init(), so only events sent from here on are counted. It is declared after the bus
  // it refers to, and is therefore destroyed before this function lets go of the bus.
  fuzz::EventCounter events(
      *bus,
      {accounts::derivedAddressesFromNotImportedMnemonicFetched, accounts::convertingProfileKeypair,
       general::messengerStartedSignal, general::localBackupImportCompletedSignal,
       devices::devicesLoaded, devices::devicesErrorLoading, wallet_account::importedKeypairs,
       privacy::passwordChanged});

  // The slot is called directly, with the text in place of a task's result, and the count is read
  // right after. The event must therefore be sent before the slot returns.
  accounts->onAddressesFromNotImportedMnemonicFetched(text);
  fuzz::check(events.take(accounts::derivedAddressesFromNotImportedMnemonicFetched) == 1,
              "the derived addresses are answered once");
  // Both directions of the conversion share one event and the same checks. Expecting a count of 1
  // on each pass relies on take() starting the count afresh.
  for (const auto slot : {&accounts::Service::onConvertRegularProfileKeypairToQuenlet,
                          &accounts::Service::onConvertQuenletProfileKeypairToRegular}) {
    // Raised by hand, as no conversion was started here. Were it left false, the check on a failed
    // conversion below would pass whatever the slot did.
    backend::profileMigrationInProgress = true;
    ((*accounts).*slot)(text);
    const auto result =
        backend::argsAs<accounts::ResultArgs>(events.last(accounts::convertingProfileKeypair));
    // The pointer is tested here because the next check dereferences it.
    fuzz::check(events.take(accounts::convertingProfileKeypair) == 1 && result,
                "a conversion is answered once");
    // Only a failure is constrained: with success false and the flag still true, both sides are
    // false and the check fails. A success may leave the flag either way.
    fuzz::check(result->success || !backend::profileMigrationInProgress,
                "a conversion that did not happen lets calls go on");
    // The flag is not part of the services made for this input, so one left up by a success would
    // still be up for the slots below and for the next input.
    backend::profileMigrationInProgress = false;
  }

  general->onAsyncStartMessengerDone(text);
  const auto started =
      backend::argsAs<global::ErrorArgs>(events.last(general::messengerStartedSignal));
  fuzz::check(events.take(general::messengerStartedSignal) == 1 && started,
              "the messenger's start is answered once");
  // With an error text, the start must no longer be marked as scheduled. With an empty error,
  // either state is accepted.
  fuzz::check(started->error.empty() || !general->messengerStartScheduled(),
              "a start that failed may be asked for again");
  general->onImportLocalBackupFileDone(text);
  fuzz::check(events.take(general::localBackupImportCompletedSignal) == 1,
              "a backup import is answered once");

  devices->asyncDevicesLoaded(text);
  // The sum accepts 1 + 0 or 0 + 1. It rejects 0 + 0, where a screen would go on waiting, and 1 +
  // 1, where one load is answered twice.
  fuzz::check(events.take(devices::devicesLoaded) + events.take(devices::devicesErrorLoading) == 1,
              "the devices load ends in one of its two events");
  // This slot has no check of its own, but it runs before importedKeypairs is counted. The two
  // calls together must send that event exactly once.
  devices->inputConnectionStringForBootstrappingFinished(text);
  devices->inputConnectionStringForImportingKeystoreFinished(text);
  const auto imported =
      backend::argsAs<wallet_account::KeypairsArgs>(events.last(wallet_account::importedKeypairs));
  // No import was started in this run, so an error is required whatever the text says, even if it
  // reads as a successful result.
  fuzz::check(
      events.take(wallet_account::importedKeypairs) == 1 && imported && !imported->error.empty(),
      "a key store import nobody started ends in one failed import");

  privacy->onChangeDatabasePasswordResponse(text);
  const auto changed =
      backend::argsAs<privacy::OperationSuccessArgs>(events.last(privacy::passwordChanged));
  fuzz::check(events.take(privacy::passwordChanged) == 1 && changed,
              "a password change is answered once");
  fuzz::check(!changed->success || changed->errorMsg.empty(), "a success carries no error");

  // A signal the text makes, through the devices service's handlers.
  fuzz_support::emitSignalOf(*bus, text);

  // Released in the reverse of the order they were made, so a service goes before the ones it was
  // handed: devices before wallet and accounts, wallet before accounts. The casts give the list
  // one element type.
  for (const auto& service : {static_cast<dispatch::QObjectBase*>(privacy.get()),
                              static_cast<dispatch::QObjectBase*>(devices.get()),
                              static_cast<dispatch::QObjectBase*>(general.get()),
                              static_cast<dispatch::QObjectBase*>(wallet.get()),
                              static_cast<dispatch::QObjectBase*>(accounts.get())})
    service->release();
  // The base services come after the five above, which were handed its settings, tokens, networks
  // and currency. The pool is torn down last, since the services were built on it.
  base.release();
  core::tasks::teardown(*pool);
  return 0;
}
