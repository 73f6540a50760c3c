#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "modules/main/io_interface.h"
#include "modules/main/services.h"
#include "modules/main/stickers/controller.h"
#include "modules/main/stickers/io_interface.h"
#include "modules/main/stickers/view.h"
#include "modules/shared/screen.h"

namespace modules::main::stickers {

// The stickers screen: published as "stickersModule" as soon as it exists. Its load subscribes
// the service's events and stores the sticker market's address before the view reports, then
// tells the main module. The service's events become rows and flags of the two lists; one row
// per pack id. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(main::ModuleInterface& delegate, const Services& services)
      : delegate_(delegate), controller_(*this, services) {
    publish("stickersModule");
  }

  void load() override;
  // The subscriptions go first, then the view and its variant.
  void release() override;

  void getRecentStickers() override { controller_.getRecentStickers(); }
  void getInstalledStickerPacks() override { controller_.getInstalledStickerPacks(); }
  void installedStickerPacksLoaded() override { view().setInstalledStickerPacksLoaded(); }
  void obtainMarketStickerPacks() override { controller_.obtainMarketStickerPacks(); }
  void addRecentStickerToList(const StickerItem& sticker) override {
    view().addRecentStickerToList(sticker);
  }
  void clearStickers() override { view().clearStickers(); }
  std::int64_t getNumInstalledStickerPacks() override {
    return controller_.getNumInstalledStickerPacks();
  }
  void allPacksLoaded() override { view().allPacksLoaded(); }
  void allPacksLoadFailed() override { view().allPacksLoadFailed(); }
  void installStickerPack(std::string_view packId) override {
    controller_.installStickerPack(packId);
  }
  void onStickerPackInstalled(std::string_view packId) override {
    view().onStickerPackInstalled(packId);
  }
  bool uninstallStickerPack(std::string_view packId) override {
    return controller_.uninstallStickerPack(packId);
  }
  void removeRecentStickers(std::string_view packId) override {
    controller_.removeRecentStickers(packId);
  }
  void sendSticker(std::string_view channelId, std::string_view replyTo,
                   const StickerItem& sticker) override;
  void populateInstalledStickerPacks(const StickerPackTable& packs) override;
  void addStickerPackToList(const StickerPackDto& pack, bool isInstalled, bool isBought,
                            bool isPending) override;
  std::string getWalletDefaultAddress() override { return controller_.getWalletDefaultAddress(); }
  std::string getCurrentCurrency() override { return controller_.getCurrentCurrency(); }
  void stickerTransactionSent(std::int64_t chainId, std::string_view packId,
                              std::string_view txHash, std::string_view error) override;
  void stickerTransactionConfirmed(std::string_view transactionHash, std::string_view packID,
                                   std::string_view trxType) override;
  void stickerTransactionReverted(std::string_view transactionHash, std::string_view packID,
                                  std::string_view trxType) override;

 private:
  void didLoad() override { delegate_.stickersDidLoad(); }
  // A row at the top with the pack's own sticker list, unless a row of that id is there.
  void addPackRow(const StickerPackDto& pack, bool installed, bool bought, bool pending);

  main::ModuleInterface& delegate_;
  Controller controller_;
};

}  // namespace modules::main::stickers
