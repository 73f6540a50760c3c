/*
 * Connects the stickers service to what QML shows: pack and transaction events coming from the
 * controller turn into rows and flags of the view's pack list, and a sticker to send goes the
 * other way. Every insertion passes through one id check, so a pack reported by both the market
 * and the installed list shares one row. Transaction events change the row first and signal
 * afterwards, so a handler that reads the list finds the new flags.
 */
#include "modules/main/stickers/module.h"

#include "global/global_singleton.h"
#include "global/user_profile.h"

namespace modules::main::stickers {

namespace {

StickerPackItem packItemOf(const StickerPackDto& pack) {
  std::vector<StickerItem> stickers;
  stickers.reserve(pack.stickers.size());
  for (const auto& sticker : pack.stickers)
    stickers.push_back(initStickerItem(sticker.hash, sticker.packId, sticker.url));
  return initStickerPackItem(pack.id, pack.name, pack.author, pack.price, pack.preview,
                             std::move(stickers), pack.thumbnail);
}

}  // namespace

void Module::load() {
  controller_.init();
  // This has to precede loadView, because setting the address emits nothing that would make QML
  // read it again.
  view_->setStickersMarketAddress(controller_.getStickerMarketAddress());
  loadView();
}

void Module::release() {
  // With the controller released first, no service event can reach lists that the base class is
  // about to release.
  controller_.release();
  LeafScreenModule::release();
}

void Module::sendSticker(std::string_view channelId, std::string_view replyTo,
                         const StickerItem& sticker) {
  const auto profile = global::userProfileInstance();
  // Without a user profile the sticker still goes out, with an empty sender name.
  controller_.sendSticker(channelId, replyTo, sticker,
                          profile ? profile->getPreferredName() : std::string());
}

void Module::addPackRow(const StickerPackDto& pack, bool installed, bool bought, bool pending) {
  auto& packs = view().stickerPacks();
  // Passing false counts a row that is not installed too. A repeated id is dropped whole: neither
  // contents nor flags of the existing row change.
  if (packs.findIndexById(pack.id, false) >= 0) return;
  StickerPackItem item = packItemOf(pack);
  // The stickers are copied into the row's own list here, before the next line moves the item
  // away; swapping the two would build an empty list.
  auto stickers = dispatch::make<StickerList>(item.stickers);
  packs.addStickerPackToList(std::move(item), std::move(stickers), installed, bought, pending);
}

void Module::populateInstalledStickerPacks(const StickerPackTable& packs) {
  auto& rows = view().stickerPacks();
  for (const auto& [id, pack] : packs) {
    // A pack the market listed first has a row that says not installed: that row is the pack's.
    if (rows.findIndexById(pack.id, false) >= 0) {
      // Setting installed also sets bought, so the row ends with the same flags as a new one
      // below: installed, bought, not pending.
      rows.updateStickerPackInList(pack.id, true, false);
      continue;
    }
    addPackRow(pack, true, true, false);
  }
}

void Module::addStickerPackToList(const StickerPackDto& pack, bool isInstalled, bool isBought,
                                  bool isPending) {
  addPackRow(pack, isInstalled, isBought, isPending);
}

void Module::stickerTransactionSent(std::int64_t chainId, std::string_view packId,
                                    std::string_view txHash, std::string_view error) {
  view().stickerPacks().updateStickerPackInList(packId, false, true);
  view().transactionWasSent(chainId, txHash, error);
}

void Module::stickerTransactionConfirmed(std::string_view transactionHash, std::string_view packID,
                                         std::string_view trxType) {
  view().stickerPacks().updateStickerPackInList(packID, true, false);
  // A confirmed purchase leads straight to the installation; the user does not ask for it
  // separately.
  controller_.installStickerPack(packID);
  view().transactionCompleted(true, transactionHash, packID, trxType);
}

void Module::stickerTransactionReverted(std::string_view transactionHash, std::string_view packID,
                                        std::string_view trxType) {
  // Clears installed and pending. The bought flag is left alone, since the list raises it but does
  // not lower it.
  view().stickerPacks().updateStickerPackInList(packID, false, false);
  view().transactionCompleted(false, transactionHash, packID, trxType);
}

}  // namespace modules::main::stickers
