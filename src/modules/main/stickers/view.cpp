/*
 * Stands between QML and the module: slots either answer from the two lists and the load flags or
 * go on to the delegate, and the module's calls come back as list changes and signals. State is
 * changed before the signal that reports it, so a handler reading a property gets the new value.
 * The lists exist only after setup, which therefore has to run before anything that touches them.
 */
#include "modules/main/stickers/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::stickers {

const dispatch::ClassInfo& View::staticClassInfo() {
  using dispatch::MetaType;
  using dispatch::PropertyDefinition;
  using V = View;
  // Signals, slots and getters are tied together by name, so a rename here must match the
  // emitSignal calls and the property definitions. The signal transactionCompleted is declared
  // with two and with four arguments; the view emits the four-argument form. The stickerPacks
  // property names no change signal, as the same list object stays in place and reports its own
  // rows.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<V>("View")
          .signal("recentStickersUpdated")
          .signal<std::int64_t, std::string, std::string>("transactionWasSent",
                                                          {"chainId", "txHash", "error"})
          .signal<bool, std::string>("transactionCompleted", {"success", "txHash"})
          .signal("stickerPacksLoaded")
          .signal<std::string>("stickerPackInstalled", {"packId"})
          .signal("packsLoadFailedChanged")
          .signal("installedStickerPacksUpdated")
          .signal<bool, std::string, std::string, std::string>(
              "transactionCompleted", {"success", "txHash", "packID", "trxType"})
          .slot("getStickerPackList", &V::getStickerPackList)
          .slot("getRecentStickerList", &V::getRecentStickerList)
          .slot("getNumInstalledStickerPacks", &V::getNumInstalledStickerPacks)
          .slot("install", &V::install, {"packId"})
          .slot("resetBuyAttempt", &V::resetBuyAttempt, {"packId"})
          .slot("uninstall", &V::uninstall, {"packId"})
          .slot("getAllPacksLoaded", &V::getAllPacksLoaded)
          .slot("getPacksLoadFailed", &V::getPacksLoadFailed)
          .slot("loadStickers", &V::loadStickers)
          .slot("getRecentStickers", &V::getRecentStickers)
          .slot("getInstalledStickerPacks", &V::getInstalledStickerPacks)
          .slot("send", &V::send, {"channelId", "hash", "replyTo", "pack", "url"})
          .slot("getStickersMarketAddress", &V::getStickersMarketAddress)
          .slot("getWalletDefaultAddress", &V::getWalletDefaultAddress)
          .slot("getCurrentCurrency", &V::getCurrentCurrency)
          .property(
              PropertyDefinition{"stickerPacks", MetaType::QVariant, "getStickerPackList", "", ""})
          .property(PropertyDefinition{"recent", MetaType::QVariant, "getRecentStickerList", "",
                                       "recentStickersUpdated"})
          .property(PropertyDefinition{"numInstalledStickerPacks", MetaType::LongLong,
                                       "getNumInstalledStickerPacks", "",
                                       "installedStickerPacksUpdated"})
          .property(PropertyDefinition{"packsLoaded", MetaType::Bool, "getAllPacksLoaded", "",
                                       "stickerPacksLoaded"})
          .property(PropertyDefinition{"packsLoadFailed", MetaType::Bool, "getPacksLoadFailed", "",
                                       "packsLoadFailedChanged"})
          .build();
  return info;
}

void View::setup() {
  QObjectBase::setup();
  stickerPacks_ = dispatch::make<StickerPackList>();
  recentStickers_ = dispatch::make<StickerList>();
}

void View::release() {
  // The checks let a view be released even if setup never made its lists.
  if (stickerPacks_) stickerPacks_->release();
  if (recentStickers_) recentStickers_->release();
  QObjectBase::release();
}

void View::resetBuyAttempt(const std::string& packId) {
  // Ends the pending state so the pack is shown as neither installed nor in progress; a bought
  // flag already set stays.
  stickerPacks_->updateStickerPackInList(packId, false, false);
}

void View::uninstall(const std::string& packId) {
  // A refused uninstall leaves the row and the recent stickers as they were.
  if (!delegate_.uninstallStickerPack(packId)) return;
  delegate_.removeRecentStickers(packId);
  stickerPacks_->updateStickerPackInList(packId, false, false);
  // Every recent sticker of the pack leaves: none of them can be sent any more.
  const auto before = recentStickers_->rowCount();
  // Each call removes at most one row, and the count is taken beforehand because the list shrinks.
  // With five recent stickers, two of them from this pack, two calls remove a row and the other
  // three find nothing.
  for (std::size_t i = 0; i < before; ++i) recentStickers_->removeStickerFromList(packId);
  // Makes QML read numInstalledStickerPacks again, which asks the delegate for the current count.
  emitSignal("installedStickerPacksUpdated");
  emitSignal("recentStickersUpdated");
}

void View::loadStickers() {
  // Both flags are reset and announced before the request, so a retry after a failure shows as
  // loading again, and an answer that arrives during the call is not overwritten.
  packsLoaded_ = false;
  packsLoadFailed_ = false;
  emitSignal("stickerPacksLoaded");
  emitSignal("packsLoadFailedChanged");
  delegate_.obtainMarketStickerPacks();
}

void View::getInstalledStickerPacks() {
  // Only setInstalledStickerPacksLoaded closes this gate; calls made before then are all passed
  // on.
  if (installedStickerPacksLoaded_) return;
  delegate_.getInstalledStickerPacks();
}

void View::send(const std::string& channelId, const std::string& hash, const std::string& replyTo,
                const std::string& pack, const std::string& url) {
  const StickerItem sticker = initStickerItem(hash, pack, url);
  // The sticker enters the recent list before it is sent and does not wait for a result. One that
  // is already there keeps its place, though the signal is still emitted.
  recentStickers_->addStickerToList(sticker);
  emitSignal("recentStickersUpdated");
  delegate_.sendSticker(channelId, replyTo, sticker);
}

void View::allPacksLoaded() {
  packsLoaded_ = true;
  packsLoadFailed_ = false;
  emitSignal("stickerPacksLoaded");
  emitSignal("packsLoadFailedChanged");
  // The installed count depends on the loaded packs as well, so its property is refreshed along
  // with the two flags.
  emitSignal("installedStickerPacksUpdated");
}

void View::allPacksLoadFailed() {
  // The loaded flag is not touched: after loadStickers it is already false, so QML sees not loaded
  // and failed.
  packsLoadFailed_ = true;
  emitSignal("packsLoadFailedChanged");
}

void View::addRecentStickerToList(const StickerItem& sticker) {
  // Each sticker goes to the top, so a caller adding several must pass the oldest first for the
  // newest to end up there.
  recentStickers_->addStickerToList(sticker);
  emitSignal("recentStickersUpdated");
}

void View::onStickerPackInstalled(std::string_view packId) {
  // The row becomes installed and bought and stops pending before either signal, so both handlers
  // see the finished state.
  stickerPacks_->updateStickerPackInList(packId, true, false);
  emitSignal("installedStickerPacksUpdated");
  emitSignal("stickerPackInstalled", std::string(packId));
}

void View::transactionWasSent(std::int64_t chainId, std::string_view txHash,
                              std::string_view error) {
  // The views are copied into strings to match the argument types the signal was declared with.
  emitSignal("transactionWasSent", chainId, std::string(txHash), std::string(error));
}

void View::transactionCompleted(bool success, std::string_view txHash, std::string_view packID,
                                std::string_view trxType) {
  // Success is true for a confirmed transaction and false for a reverted one; both use this one
  // signal.
  emitSignal("transactionCompleted", success, std::string(txHash), std::string(packID),
             std::string(trxType));
}

}  // namespace modules::main::stickers
