/*
 * Connects the stickers screen to the stickers, settings and wallet account services. Calls go
 * down to a service, while loaded packs, recent stickers and transaction outcomes come back as
 * events that init forwards to the delegate. Init therefore has to run before a load is requested,
 * or its result finds no handler. A service that is absent turns its calls into no-ops or empty
 * answers.
 */
#include "modules/main/stickers/controller.h"

#include "services/settings/service.h"
#include "services/stickers/service.h"
#include "services/wallet_account/service.h"

namespace modules::main::stickers {

namespace stickers = services::stickers;

// Only stores the references; nothing is subscribed until init. The delegate is held by reference
// and has to outlive this controller, while the services are kept alive by shared ownership.
Controller::Controller(ModuleInterface& delegate, const Services& services)
    : delegate_(delegate),
      events_(services.events),
      stickerService_(services.stickersService),
      settingsService_(services.settingsService),
      walletAccountService_(services.walletAccountService) {}

void Controller::init() {
  // A second call is ignored, so handlers are not registered twice; after release the pointer is
  // null again and init can subscribe anew.
  if (!events_ || subscriptions_) return;
  subscriptions_ = std::make_unique<backend::Subscriptions>(events_);
  auto& s = *subscriptions_;
  s.on(stickers::loadRecentStickersDone, [this](const stickers::RecentStickersLoadedArgs& args) {
    // The list is cleared first because the event carries the whole set; without that, each reload
    // would append the same stickers again.
    delegate_.clearStickers();
    for (const auto& sticker : args.stickers)
      delegate_.addRecentStickerToList(initStickerItem(sticker.hash, sticker.packId, sticker.url));
  });
  s.on(stickers::stickerPackLoaded, [this](const stickers::StickerPackLoadedArgs& args) {
    delegate_.addStickerPackToList(args.stickerPack, args.isInstalled, args.isBought,
                                   args.isPending);
  });
  s.on(stickers::loadInstalledStickerPacksDone,
       [this](const stickers::InstalledStickerPacksLoadedArgs& args) {
         // The delegate hears that loading is done before it receives the packs.
         delegate_.installedStickerPacksLoaded();
         delegate_.populateInstalledStickerPacks(args.packs);
       });
  s.on(stickers::allStickerPacksLoaded,
       [this](const backend::Args&) { delegate_.allPacksLoaded(); });
  s.on(stickers::allStickerPacksLoadFailed,
       [this](const backend::Args&) { delegate_.allPacksLoadFailed(); });
  s.on(stickers::stickerTransactionSent, [this](const stickers::StickerTransactionSentArgs& args) {
    delegate_.stickerTransactionSent(args.chainId, args.packId, args.txHash, args.error);
  });
  s.on(stickers::stickerTransactionConfirmed,
       [this](const stickers::StickerTransactionResultArgs& args) {
         delegate_.stickerTransactionConfirmed(args.transactionHash, args.packID,
                                               args.transactionType);
       });
  s.on(stickers::stickerTransactionReverted,
       [this](const stickers::StickerTransactionResultArgs& args) {
         delegate_.stickerTransactionReverted(args.transactionHash, args.packID,
                                              args.transactionType);
       });
  s.on(stickers::stickerPackInstalled, [this](const stickers::StickerPackInstalledArgs& args) {
    delegate_.onStickerPackInstalled(args.packId);
  });
}

void Controller::release() {
  // The handlers capture this, so they must not outlive the controller.
  subscriptions_.reset();
}

std::string Controller::getStickerMarketAddress() const {
  return stickerService_ ? stickerService_->getStickerMarketAddress() : std::string();
}

void Controller::getRecentStickers() {
  if (stickerService_) stickerService_->asyncLoadRecentStickers();
}

void Controller::getInstalledStickerPacks() {
  if (stickerService_) stickerService_->asyncLoadInstalledStickerPacks();
}

void Controller::obtainMarketStickerPacks() {
  if (stickerService_) stickerService_->obtainMarketStickerPacks();
}

// Zero can mean either no installed packs or no service.
std::int64_t Controller::getNumInstalledStickerPacks() {
  return stickerService_ ? stickerService_->getNumInstalledStickerPacks() : 0;
}

void Controller::installStickerPack(std::string_view packId) {
  if (stickerService_) stickerService_->installStickerPack(packId);
}

bool Controller::uninstallStickerPack(std::string_view packId) {
  // False covers both a missing service and a refusal by it. Recent stickers are cleared by the
  // separate call below.
  return stickerService_ && stickerService_->uninstallStickerPack(packId);
}

void Controller::removeRecentStickers(std::string_view packId) {
  if (stickerService_) stickerService_->removeRecentStickers(packId);
}

void Controller::sendSticker(std::string_view chatId, std::string_view replyTo,
                             const StickerItem& sticker, std::string_view preferredUsername) {
  if (!stickerService_) return;
  // The braces fill the fields by position, so hash, pack id and url must stay in the order
  // StickerDto declares them.
  const stickers::StickerDto dto{sticker.hash, sticker.packId, sticker.url};
  stickerService_->asyncSendSticker(chatId, replyTo, dto, preferredUsername);
  // Does not wait for the outcome of the send, so the sticker is recorded as recent even if
  // sending fails later.
  stickerService_->addStickerToRecent(dto);
}

std::string Controller::getWalletDefaultAddress() const {
  if (!walletAccountService_) return {};
  const auto accounts = walletAccountService_->getWalletAccounts();
  // Takes the first account as the default. A null first entry gives empty text too, and later
  // accounts are not tried.
  return accounts.empty() || !accounts.front() ? std::string() : accounts.front()->address;
}

std::string Controller::getCurrentCurrency() const {
  return settingsService_ ? settingsService_->getCurrency() : std::string();
}

}  // namespace modules::main::stickers
