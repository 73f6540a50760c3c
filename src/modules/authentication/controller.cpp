/*
 * Passes two card service events on to the popup module, unpacking each record into the arguments
 * the module takes. Nothing arrives before init has run, which the module calls at the end of its
 * own constructor.
 */
#include "modules/authentication/controller.h"

#include "services/quenlet_v2/event_args.h"

namespace modules::authentication {

namespace card = services::quenlet_v2;

Controller::Controller(ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate),
      accountsService_(services.accountsService),
      walletAccountService_(services.walletAccountService),
      quenletServiceV2_(services.quenletServiceV2),
      subscriptions_(services.events) {}

void Controller::init() {
  // The handlers capture this, so the subscriptions must not outlive the controller.
  subscriptions_.on(card::quenletStateUpdated, [this](const card::QuenletEventArg& record) {
    delegate_.onQuenletStateUpdated(record.quenletEvent);
  });
  subscriptions_.on(card::quenletExportPublicKeysFinished,
                    [this](const card::QuenletExportedPublicKeysArgs& record) {
                      delegate_.onQuenletExportPublicKeysFinished(record.exportedPublicKeys.keys,
                                                                  record.error);
                    });
}

}  // namespace modules::authentication
