/*
 * Relays two card events to the signing module and holds the services that module uses. Nothing is
 * forwarded until `init` has subscribed.
 */
#include "modules/signing/controller.h"

#include "services/quenlet_v2/event_args.h"

namespace modules::signing {

namespace card = services::quenlet_v2;

Controller::Controller(ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate),
      accountsService_(services.accountsService),
      walletAccountService_(services.walletAccountService),
      transactionService_(services.transactionService),
      quenletServiceV2_(services.quenletServiceV2),
      subscriptions_(services.events) {}

void Controller::init() {
  // The handlers capture `this` and call the delegate, so both must outlive the subscriptions.
  subscriptions_.on(card::quenletStateUpdated, [this](const card::QuenletEventArg& record) {
    delegate_.onQuenletStateUpdated(record.quenletEvent);
  });
  subscriptions_.on(card::quenletSignFinished, [this](const card::QuenletSignatureArgs& record) {
    delegate_.onQuenletSignFinished(record.signature, record.error);
  });
}

}  // namespace modules::signing
