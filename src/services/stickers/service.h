#pragma once

// The sticker market, the user's installed and recent stickers, sending stickers and following
// the purchases of packs. A QObject ("Service") whose five slots take the results of the tasks
// on the pool; every answer leaves as an event on the bus. The two tables live on the UI thread
// only; the direct backend calls block it for their duration.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/subscriptions.h"
#include "core/json/json_node.h"
#include "core/tasks/pending_writes.h"
#include "dispatch/qobject_base.h"
#include "services/stickers/event_args.h"

namespace core::tasks {
class ThreadPool;
}

namespace services {
namespace settings {
class Service;
}
namespace wallet_account {
class Service;
}
namespace transaction {
class Service;
struct TransactionArgs;
}  // namespace transaction
namespace network {
class Service;
}
namespace chat {
class Service;
}
namespace token {
class Service;
}
}  // namespace services

namespace services::stickers {

class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool,
          std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<wallet_account::Service> walletAccountService,
          std::shared_ptr<transaction::Service> transactionService,
          std::shared_ptr<network::Service> networkService,
          std::shared_ptr<chat::Service> chatService, std::shared_ptr<token::Service> tokenService);

  // Follows the purchases through the transaction service's "transactionSent" and
  // "transactionStatusChanged"; the handlers live as long as the service.
  void init();

  // The address on the application's chain; empty when the backend refuses (logged) or the
  // chain cannot be resolved (the network service then ends the application).
  std::string getStickerMarketAddress();
  // "stickerPackLoaded" per pack not seen before, then "allStickerPacksLoaded"; or only
  // "allStickerPacksLoadFailed".
  void obtainMarketStickerPacks();
  // 0 when the backend refuses.
  std::int64_t getNumInstalledStickerPacks();
  void installStickerPack(std::string_view packId);
  // Whether the backend removed the pack; the tables stay as they are.
  bool uninstallStickerPack(std::string_view packId);
  void removeRecentStickers(std::string_view packId);
  void addStickerToRecent(const StickerDto& sticker);
  void asyncSendSticker(std::string_view chatId, std::string_view replyTo,
                        const StickerDto& sticker, std::string_view preferredUsername);
  void asyncLoadRecentStickers();
  void asyncLoadInstalledStickerPacks();

  const StickerPackTable& getMarketStickerPacks() const { return marketStickerPacks_; }
  const StickerPackTable& getInstalledStickerPacks() const { return installedStickerPacks_; }
  const std::vector<StickerDto>& getRecentStickers() const { return recentStickers_; }

  // The slots of the tasks' results.
  void setMarketStickerPacks(const std::string& strickersJSON);
  void onAsyncGetRecentStickersDone(const std::string& response);
  void onAsyncGetInstalledStickerPacksDone(const std::string& response);
  void onStickerPackInstalled(const std::string& installedPackJson);
  void onAsyncSendStickerDone(const std::string& rpcResponseJson);

  // The two purchase handlers, public so that a test can hand them a record directly.
  void onStickerTransactionSent(const transaction::TransactionArgs& args);
  void onStickerTransactionStatus(const transaction::TransactionArgs& args);

 private:
  // The chain id of the application network; 0 when it cannot be resolved.
  std::int64_t appChainId();
  void post(auto arg, std::string_view failureText,
            core::tasks::TaskKind kind = core::tasks::TaskKind::Read);

  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  StickerPackTable marketStickerPacks_;
  std::vector<StickerDto> recentStickers_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<settings::Service> settingsService_;
  std::shared_ptr<wallet_account::Service> walletAccountService_;
  std::shared_ptr<transaction::Service> transactionService_;
  std::shared_ptr<network::Service> networkService_;
  std::shared_ptr<chat::Service> chatService_;
  std::shared_ptr<token::Service> tokenService_;
  StickerPackTable installedStickerPacks_;
  // The two purchase handlers, disconnected when the service goes.
  std::unique_ptr<backend::Subscriptions> subscriptions_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<settings::Service> settingsService,
                                    std::shared_ptr<wallet_account::Service> walletAccountService,
                                    std::shared_ptr<transaction::Service> transactionService,
                                    std::shared_ptr<network::Service> networkService,
                                    std::shared_ptr<chat::Service> chatService,
                                    std::shared_ptr<token::Service> tokenService);

// The task procedures on the pool.
void obtainMarketStickerPacksTask(std::string_view argEncoded);
void installStickerPackTask(std::string_view argEncoded);
void asyncSendStickerTask(std::string_view argEncoded);
void asyncGetRecentStickersTask(std::string_view argEncoded);
void asyncGetInstalledStickerPacksTask(std::string_view argEncoded);

// The market's packs on a chain by id and the backend's error text (empty on success); a pack
// the reader refuses is an error too.
std::pair<StickerPackTable, std::string> getMarketStickerPacks(std::int64_t chainId);
// The stickers of a "stickers_recent" result whose pack the "stickers_installed" result (an
// object by pack id) names, in order; a result that is no list is kept as it is.
core::json::JsonNode installedRecentStickers(const core::json::JsonNode& recent,
                                             const core::json::JsonNode& installed);

}  // namespace services::stickers
