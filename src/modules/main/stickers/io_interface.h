#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dispatch/module_interface.h"
#include "modules/main/stickers/items.h"
#include "services/stickers/event_args.h"

namespace modules::main::stickers {

using services::stickers::StickerPackDto;
using services::stickers::StickerPackTable;

// What the stickers view, controller and parent ask of the stickers module, in the order the
// screen declares them. An operation a module does not override fails with "No implementation
// available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual void getRecentStickers() { dispatch::noImplementation(); }
  virtual void getInstalledStickerPacks() { dispatch::noImplementation(); }
  virtual void installedStickerPacksLoaded() { dispatch::noImplementation(); }
  virtual void obtainMarketStickerPacks() { dispatch::noImplementation(); }
  virtual void addRecentStickerToList(const StickerItem& /*sticker*/) {
    dispatch::noImplementation();
  }
  virtual void clearStickers() { dispatch::noImplementation(); }
  virtual std::int64_t getNumInstalledStickerPacks() { dispatch::noImplementation(); }
  virtual void allPacksLoaded() { dispatch::noImplementation(); }
  virtual void allPacksLoadFailed() { dispatch::noImplementation(); }
  virtual void installStickerPack(std::string_view /*packId*/) { dispatch::noImplementation(); }
  virtual void onStickerPackInstalled(std::string_view /*packId*/) { dispatch::noImplementation(); }
  // Whether the backend removed the pack.
  virtual bool uninstallStickerPack(std::string_view /*packId*/) { dispatch::noImplementation(); }
  virtual void removeRecentStickers(std::string_view /*packId*/) { dispatch::noImplementation(); }
  virtual void sendSticker(std::string_view /*channelId*/, std::string_view /*replyTo*/,
                           const StickerItem& /*sticker*/) {
    dispatch::noImplementation();
  }
  virtual void populateInstalledStickerPacks(const StickerPackTable& /*packs*/) {
    dispatch::noImplementation();
  }
  virtual void addStickerPackToList(const StickerPackDto& /*pack*/, bool /*isInstalled*/,
                                    bool /*isBought*/, bool /*isPending*/) {
    dispatch::noImplementation();
  }
  virtual std::string getWalletDefaultAddress() { dispatch::noImplementation(); }
  virtual std::string getCurrentCurrency() { dispatch::noImplementation(); }
  virtual void stickerTransactionSent(std::int64_t /*chainId*/, std::string_view /*packId*/,
                                      std::string_view /*txHash*/, std::string_view /*error*/) {
    dispatch::noImplementation();
  }
  virtual void stickerTransactionConfirmed(std::string_view /*transactionHash*/,
                                           std::string_view /*packID*/,
                                           std::string_view /*trxType*/) {
    dispatch::noImplementation();
  }
  virtual void stickerTransactionReverted(std::string_view /*transactionHash*/,
                                          std::string_view /*packID*/,
                                          std::string_view /*trxType*/) {
    dispatch::noImplementation();
  }
};

}  // namespace modules::main::stickers
