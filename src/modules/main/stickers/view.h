#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "modules/main/stickers/io_interface.h"
#include "modules/main/stickers/sticker_list.h"
#include "modules/main/stickers/sticker_pack_list.h"
#include "modules/shared/screen.h"

namespace modules::main::stickers {

// The stickers screen as QML sees it ("View", published as "stickersModule"): the packs of the
// market and the installed ones, the recent stickers, whether the market has loaded or failed,
// and the market contract's address read once at load. It owns its two lists. UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;

  // Makes the bridge object, then the two lists.
  void setup() override;
  // The lists go first, then the view's own bridge object.
  void release() override;

  dispatch::QVariant getStickerPackList() const { return dispatch::QVariant(*stickerPacks_); }
  dispatch::QVariant getRecentStickerList() const { return dispatch::QVariant(*recentStickers_); }
  std::int64_t getNumInstalledStickerPacks() { return delegate_.getNumInstalledStickerPacks(); }
  void install(const std::string& packId) { delegate_.installStickerPack(packId); }
  void resetBuyAttempt(const std::string& packId);
  void uninstall(const std::string& packId);
  bool getAllPacksLoaded() const { return packsLoaded_; }
  bool getPacksLoadFailed() const { return packsLoadFailed_; }
  void loadStickers();
  void getRecentStickers() { delegate_.getRecentStickers(); }
  void getInstalledStickerPacks();
  void send(const std::string& channelId, const std::string& hash, const std::string& replyTo,
            const std::string& pack, const std::string& url);
  const std::string& getStickersMarketAddress() const { return stickersMarketAddress_; }
  std::string getWalletDefaultAddress() { return delegate_.getWalletDefaultAddress(); }
  std::string getCurrentCurrency() { return delegate_.getCurrentCurrency(); }

  // Stored without a signal: QML reads it once the module counts as loaded.
  void setStickersMarketAddress(std::string_view address) { stickersMarketAddress_ = address; }
  void setInstalledStickerPacksLoaded() { installedStickerPacksLoaded_ = true; }
  // The market loaded: the two flags, then stickerPacksLoaded, packsLoadFailedChanged and
  // installedStickerPacksUpdated.
  void allPacksLoaded();
  void allPacksLoadFailed();
  void addRecentStickerToList(const StickerItem& sticker);
  void clearStickers() { recentStickers_->clear(); }
  void onStickerPackInstalled(std::string_view packId);
  void transactionWasSent(std::int64_t chainId, std::string_view txHash, std::string_view error);
  void transactionCompleted(bool success, std::string_view txHash, std::string_view packID,
                            std::string_view trxType);

  StickerPackList& stickerPacks() const { return *stickerPacks_; }
  StickerList& recentStickers() const { return *recentStickers_; }

 private:
  std::shared_ptr<StickerPackList> stickerPacks_;
  std::shared_ptr<StickerList> recentStickers_;
  bool packsLoaded_ = false;
  bool installedStickerPacksLoaded_ = false;
  bool packsLoadFailed_ = false;
  std::string stickersMarketAddress_;
};

}  // namespace modules::main::stickers
