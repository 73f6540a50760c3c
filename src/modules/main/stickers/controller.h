#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "backend/subscriptions.h"
#include "modules/main/services.h"
#include "modules/main/stickers/io_interface.h"

namespace modules::main::stickers {

// The stickers screen's link to its services: the nine events of the stickers service, kept
// and dropped at release, and the service calls the screen makes. UI thread only.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const Services& services);
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  void init();
  void release();

  // Empty without a stickers service.
  std::string getStickerMarketAddress() const;
  void getRecentStickers();
  void getInstalledStickerPacks();
  void obtainMarketStickerPacks();
  std::int64_t getNumInstalledStickerPacks();
  void installStickerPack(std::string_view packId);
  bool uninstallStickerPack(std::string_view packId);
  void removeRecentStickers(std::string_view packId);
  // Posts the send, then records the sticker as recent in the backend.
  void sendSticker(std::string_view chatId, std::string_view replyTo, const StickerItem& sticker,
                   std::string_view preferredUsername);
  std::string getWalletDefaultAddress() const;
  std::string getCurrentCurrency() const;

 private:
  ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::stickers::Service> stickerService_;
  std::shared_ptr<services::settings::Service> settingsService_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
  std::unique_ptr<backend::Subscriptions> subscriptions_;
};

}  // namespace modules::main::stickers
