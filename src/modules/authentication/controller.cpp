#include "modules/authentication/controller.h"

#include <utility>

#include "services/quenlet_v2/event_args.h"

namespace modules::authentication {

namespace card = services::quenlet_v2;

Controller::Controller(ModuleInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
                       std::shared_ptr<services::accounts::Service> accountsService,
                       std::shared_ptr<services::wallet_account::Service> walletAccountService,
                       std::shared_ptr<services::quenlet_v2::Service> quenletServiceV2)
    : delegate_(delegate),
      accountsService_(std::move(accountsService)),
      walletAccountService_(std::move(walletAccountService)),
      quenletServiceV2_(std::move(quenletServiceV2)),
      subscriptions_(std::move(events)) {}

void Controller::init() {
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
