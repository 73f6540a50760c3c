#include "modules/signing/controller.h"

#include <utility>

#include "services/quenlet_v2/event_args.h"

namespace modules::signing {

namespace card = services::quenlet_v2;

Controller::Controller(ModuleInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
                       std::shared_ptr<services::accounts::Service> accountsService,
                       std::shared_ptr<services::wallet_account::Service> walletAccountService,
                       std::shared_ptr<services::transaction::Service> transactionService,
                       std::shared_ptr<services::quenlet_v2::Service> quenletServiceV2)
    : delegate_(delegate),
      accountsService_(std::move(accountsService)),
      walletAccountService_(std::move(walletAccountService)),
      transactionService_(std::move(transactionService)),
      quenletServiceV2_(std::move(quenletServiceV2)),
      subscriptions_(std::move(events)) {}

void Controller::init() {
  subscriptions_.on(card::quenletStateUpdated, [this](const card::QuenletEventArg& record) {
    delegate_.onQuenletStateUpdated(record.quenletEvent);
  });
  subscriptions_.on(card::quenletSignFinished, [this](const card::QuenletSignatureArgs& record) {
    delegate_.onQuenletSignFinished(record.signature, record.error);
  });
}

}  // namespace modules::signing
