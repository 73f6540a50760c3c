/*
 * Runs the stickers service: slow work goes to the worker pool as a task argument naming a slot,
 * and the slot later decodes the JSON answer, updates the pack tables and emits events. Sticker
 * sends take a detour through the chat service's queue, so that they keep their place among the
 * chat's other messages. Purchases are followed separately, through transaction events matched to
 * packs by send details first and by transaction hash afterwards. The market table is the shared
 * state: market loads fill it, while installs and purchases change the status of its entries.
 * Failures are mostly turned into a log line, and into a failure event where one exists.
 */
#include "services/stickers/service.h"

#include <algorithm>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/error.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "dispatch/class_builder.h"
#include "dispatch/task_arg_for.h"
#include "services/chat/service.h"
#include "services/network/service.h"
#include "services/stickers/task_args.h"
#include "services/transaction/event_args.h"

namespace services::stickers {

namespace topics = core::logging::topics;
using core::json::JsonNode;

const dispatch::ClassInfo& Service::staticClassInfo() {
  using S = Service;
  // Built once, on the first call. The slot names must equal the strings given to taskArgFor
  // further down, since a task's result finds its way back by that name.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<S>("Service")
          .slot("setMarketStickerPacks", &S::setMarketStickerPacks, {"strickersJSON"})
          .slot("onAsyncGetRecentStickersDone", &S::onAsyncGetRecentStickersDone, {"response"})
          .slot("onAsyncGetInstalledStickerPacksDone", &S::onAsyncGetInstalledStickerPacksDone,
                {"response"})
          .slot("onStickerPackInstalled", &S::onStickerPackInstalled, {"installedPackJson"})
          .slot("onAsyncSendStickerDone", &S::onAsyncSendStickerDone, {"rpcResponseJson"})
          .build();
  return info;
}

// Only stores the collaborators. Purchases are not followed until init has run.
Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<wallet_account::Service> walletAccountService,
                 std::shared_ptr<transaction::Service> transactionService,
                 std::shared_ptr<network::Service> networkService,
                 std::shared_ptr<chat::Service> chatService,
                 std::shared_ptr<token::Service> tokenService)
    : threadpool_(std::move(threadpool)),
      events_(std::move(events)),
      settingsService_(std::move(settingsService)),
      walletAccountService_(std::move(walletAccountService)),
      transactionService_(std::move(transactionService)),
      networkService_(std::move(networkService)),
      chatService_(std::move(chatService)),
      tokenService_(std::move(tokenService)) {}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<settings::Service> settingsService,
                                    std::shared_ptr<wallet_account::Service> walletAccountService,
                                    std::shared_ptr<transaction::Service> transactionService,
                                    std::shared_ptr<network::Service> networkService,
                                    std::shared_ptr<chat::Service> chatService,
                                    std::shared_ptr<token::Service> tokenService) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool),
                                 std::move(settingsService), std::move(walletAccountService),
                                 std::move(transactionService), std::move(networkService),
                                 std::move(chatService), std::move(tokenService));
}

void Service::init() {
  // Without an emitter there is nothing to subscribe to, and a second call must not connect the
  // handlers twice, or each purchase would be announced twice.
  if (!events_ || subscriptions_) return;
  subscriptions_ = std::make_unique<backend::Subscriptions>(events_);
  // The handlers capture a bare this. That holds because subscriptions_ belongs to the service
  // and, as its last declared member, is destroyed first, before the tables the handlers use.
  subscriptions_->on(transaction::transactionSent, [this](const transaction::TransactionArgs& a) {
    onStickerTransactionSent(a);
  });
  subscriptions_->on(
      transaction::transactionStatusChanged,
      [this](const transaction::TransactionArgs& a) { onStickerTransactionStatus(a); });
}

std::int64_t Service::appChainId() {
  if (!networkService_) return 0;
  // Read anew each time: the application's chain follows the test-networks switch. Without
  // one the application is already on its way out.
  const auto network = networkService_->getAppNetwork();
  return network ? network->chainId() : 0;
}

std::string Service::getStickerMarketAddress() {
  if (!networkService_) return {};
  try {
    const auto network = networkService_->getAppNetwork();
    if (!network) return {};
    const auto response = backend::callPrivateRPC("stickers_stickerMarketAddress",
                                                  JsonNode::array({network->chainId()}));
    // A result of another type, null included, reads as no address.
    return response.result.is_string() ? response.result.get<std::string>() : std::string();
  } catch (const backend::RpcException& error) {
    LOG_ERROR(topics::stickersService, "Error obtaining sticker market address", "message",
              std::string_view(error.what()));
    return {};
  }
}

// Common way onto the pool for tasks that need no ordering. A missing pool is raised as an error
// inside the guard, so it ends in the same log line, headed by failureText, as a task that could
// not be started.
void Service::post(auto arg, std::string_view failureText, core::tasks::TaskKind kind) {
  backend::guarded(
      [&] {
        if (!threadpool_) throw core::ValueError("no worker pool");
        core::tasks::start(*threadpool_, arg, kind);
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::stickersService, failureText, "msg", text);
      });
}

void Service::obtainMarketStickerPacks() {
  auto arg = dispatch::taskArgFor<ObtainMarketStickerPacksTaskArg>(
      *this, &obtainMarketStickerPacksTask, "setMarketStickerPacks");
  // Resolved here, before the task leaves, so the worker gets a plain number and need not touch
  // the network service.
  arg.chainId = appChainId();
  post(std::move(arg), "Error obtaining market sticker packs");
}

// Takes the market task's answer in two passes, first the market's packs and then the pending
// purchases, and closes with a single final event.
void Service::setMarketStickerPacks(const std::string& strickersJSON) {
  // An unreadable answer becomes nullopt, so that it shares the failure branch below with an
  // answer that carries the backend's error text.
  const auto answer = backend::guarded(
      [&] { return std::optional(core::json::records::decodeStickerPacksResponse(strickersJSON)); },
      [](const std::string& text) -> std::optional<core::json::records::StickerPacksResponse> {
        LOG_ERROR(topics::stickersService, "Error reading market sticker packs", "msg", text);
        return std::nullopt;
      });
  if (!answer || !answer->error.empty()) {
    backend::emit(*events_, allStickerPacksLoadFailed);
    return;
  }
  // Each event gets its own record with a copy of the pack, so later changes to the table do not
  // reach records already emitted.
  const auto announce = [&](const StickerPackDto& pack, bool isBought, bool isPending) {
    auto args = std::make_shared<StickerPackLoadedArgs>();
    args->stickerPack = pack;
    args->isBought = isBought;
    args->isPending = isPending;
    backend::emit(*events_, stickerPackLoaded, std::move(args));
  };
  for (const auto& pack : answer->packs) {
    // The first copy of a pack wins, which keeps a status set here since, such as Installed or
    // Pending, from being overwritten by a reload. With "3" in the table and an answer listing "3"
    // and "4", only "4" is stored and announced.
    if (marketStickerPacks_.contains(pack.id)) continue;
    const auto& stored = marketStickerPacks_.emplace(pack.id, pack).first->second;
    announce(stored, stored.status == StickerPackStatus::Purchased, false);
  }
  // Runs after the market's packs so that a pack in both lists is announced once, from the
  // market's entry. A refusal here is only logged: the market's packs are already in, and the load
  // still counts as done.
  backend::guarded(
      [&] {
        const auto pending = backend::callPrivateRPC("stickers_pending", JsonNode::array());
        // Leaves only the lambda; the closing event below still goes out.
        if (!pending.result.is_object()) return;
        for (const auto& item : pending.result.items()) {
          const std::string& packId = item.key();
          const JsonNode& value = item.value();
          if (marketStickerPacks_.contains(packId)) continue;
          // One unreadable pack costs only itself.
          backend::guarded(
              [&] {
                // The conversion runs before emplace is entered, so a pack that fails to convert
                // leaves no half-made entry behind.
                const auto& stored =
                    marketStickerPacks_.emplace(packId, chat::toStickerPackDto(value))
                        .first->second;
                announce(stored, false, true);
              },
              [&](const std::string& text) {
                LOG_ERROR(topics::stickersService, "Error reading a pending sticker pack", "packId",
                          packId, "msg", text);
              });
        }
      },
      [](const std::string& text) {
        LOG_ERROR(topics::stickersService, "Error getting pending sticker packs", "message", text);
      });
  backend::emit(*events_, allStickerPacksLoaded);
}

std::int64_t Service::getNumInstalledStickerPacks() {
  try {
    const auto response = backend::callPrivateRPC("stickers_installed", JsonNode::array());
    // The entries are counted whether the packs come as an object or as a list; any other result
    // counts as none.
    if (response.result.is_object() || response.result.is_array())
      return static_cast<std::int64_t>(response.result.size());
    return 0;
  } catch (const backend::RpcException& error) {
    LOG_ERROR(topics::stickersService, "Error getting installed stickers number", "message",
              std::string_view(error.what()));
    return 0;
  }
}

// Only starts the installation. The pack's status changes and the event goes out once
// onStickerPackInstalled has read the answer.
void Service::installStickerPack(std::string_view packId) {
  auto arg = dispatch::taskArgFor<InstallStickerPackTaskArg>(*this, &installStickerPackTask,
                                                             "onStickerPackInstalled");
  arg.packId = std::string(packId);
  arg.chainId = appChainId();
  post(std::move(arg), "Error installing sticker pack", core::tasks::TaskKind::Write);
}

void Service::onStickerPackInstalled(const std::string& installedPackJson) {
  backend::guarded(
      [&] {
        const auto answer =
            core::json::records::decodeStickerPackInstalledResponse(installedPackJson);
        if (!answer.installed) {
          LOG_ERROR(topics::stickersService, "Sticker pack did not get installed", "packId",
                    answer.packId);
          return;
        }
        // The pack may be absent, for example when the market has not been loaded yet. The event
        // is emitted all the same; only the status update is skipped.
        if (const auto found = marketStickerPacks_.find(answer.packId);
            found != marketStickerPacks_.end())
          found->second.status = StickerPackStatus::Installed;
        auto args = std::make_shared<StickerPackInstalledArgs>();
        args->packId = answer.packId;
        backend::emit(*events_, stickerPackInstalled, std::move(args));
      },
      [](const std::string& text) {
        LOG_ERROR(topics::stickersService, "Error reading an installed sticker pack", "msg", text);
      });
}

bool Service::uninstallStickerPack(std::string_view packId) {
  // Success is judged by the call not raising an RpcException.
  try {
    backend::callPrivateRPC("stickers_uninstall", JsonNode::array({packId}));
    return true;
  } catch (const backend::RpcException& error) {
    LOG_ERROR(topics::stickersService, "Error removing installed sticker", "message",
              std::string_view(error.what()));
    return false;
  }
}

// Drops all of the pack's stickers from the local list, keeping the order of the rest. The backend
// is not told.
void Service::removeRecentStickers(std::string_view packId) {
  std::erase_if(recentStickers_, [&](const StickerDto& s) { return s.packId == packId; });
}

// Records the sticker with the backend only; the local list is not touched.
void Service::addStickerToRecent(const StickerDto& sticker) {
  try {
    backend::callPrivateRPC("stickers_addRecent", JsonNode::array({sticker.packId, sticker.hash}));
  } catch (const backend::RpcException& error) {
    LOG_ERROR(topics::stickersService, "Error adding recent sticker", "message",
              std::string_view(error.what()));
  }
}

void Service::asyncSendSticker(std::string_view chatId, std::string_view replyTo,
                               const StickerDto& sticker, std::string_view preferredUsername) {
  auto arg = dispatch::taskArgFor<AsyncSendStickerTaskArg>(*this, &asyncSendStickerTask,
                                                           "onAsyncSendStickerDone");
  // The views are copied into strings because the task runs after this call has returned, when the
  // caller's text may be gone.
  arg.chatId = std::string(chatId);
  arg.replyTo = std::string(replyTo);
  arg.stickerHash = sticker.hash;
  arg.stickerPackId = sticker.packId;
  arg.preferredUsername = std::string(preferredUsername);
  // With no chat service there is no queue to wait in, so the send goes straight to the pool.
  if (!chatService_) {
    post(std::move(arg), "Error sending sticker", core::tasks::TaskKind::Write);
    return;
  }
  // After the chat's earlier sends, texts and images included, in the order the user sent them.
  // The post holds no reference to this service: the chat service may outlive it.
  chatService_->queueSend(chatId, [threadpool = threadpool_, arg = std::move(arg)] {
    // Tells the queue whether the send was started: true once the pool has taken the task, false
    // after a logged failure, in which case onAsyncSendStickerDone will not be called for it.
    return backend::guarded(
        [&] {
          if (!threadpool) throw core::ValueError("no worker pool");
          core::tasks::start(*threadpool, arg, core::tasks::TaskKind::Write);
          return true;
        },
        [](const std::string& text) {
          LOG_ERROR(topics::stickersService, "Error sending sticker", "msg", text);
          return false;
        });
  });
}

// Ends a queued send. Every problem is thrown inside the guard so that all of them meet in one
// handler, which logs and emits messageSendingFailed.
void Service::onAsyncSendStickerDone(const std::string& rpcResponseJson) {
  // Kept outside the guard because both the failure event and the release of the queue need it. It
  // is read before any of the checks that throw, so an answer carrying an error still names its
  // chat.
  std::string chatId;
  backend::guarded(
      [&] {
        const JsonNode answer = backend::readJsonValue(rpcResponseJson);
        chatId = core::json::optText(answer, "chatId");
        // An empty error string means success; only a filled one is thrown, and its text ends up
        // in the failure event.
        if (const auto* error = core::json::member(answer, "error");
            error && error->is_string() && !error->get<std::string>().empty())
          throw backend::RpcException(error->get<std::string>());
        const auto* response = core::json::member(answer, "response");
        if (!response) throw core::ValueError("the send's result has no \"response\"");
        // The nested reply is written back to text because the decoder reads an encoded response.
        const auto reply = backend::decodeRpcResponse(response->dump());
        if (!chatService_) throw core::ValueError("no chat service");
        chatService_->processMessageUpdateAfterSend(reply);
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::stickersService, "Error sending sticker", "msg", text);
        auto failed = std::make_shared<chat::MessageSendingFailureArgs>();
        failed->chatId = chatId;
        failed->error = text;
        backend::emit(*events_, messageSendingFailed, std::move(failed));
      });
  // Answered, well or not: the chat's next send goes.
  if (chatService_) chatService_->sendAnswered(chatId);
}

void Service::asyncLoadRecentStickers() {
  // Emitted before the task is posted, so listeners see the start ahead of the done or failed
  // event.
  backend::emit(*events_, loadRecentStickersStarted);
  post(dispatch::taskArgFor<AsyncGetRecentStickersTaskArg>(*this, &asyncGetRecentStickersTask,
                                                           "onAsyncGetRecentStickersDone"),
       "Error loading recent stickers");
}

void Service::asyncLoadInstalledStickerPacks() {
  // As with the recent stickers, the start is announced before the task can answer.
  backend::emit(*events_, loadInstalledStickerPacksStarted);
  post(dispatch::taskArgFor<AsyncGetInstalledStickerPacksTaskArg>(
           *this, &asyncGetInstalledStickerPacksTask, "onAsyncGetInstalledStickerPacksDone"),
       "Error loading installed sticker packs");
}

namespace {

// The "result" of a load's answer; fails with the answer's error.
JsonNode loadResultOf(const std::string& response) {
  JsonNode answer = backend::readJsonValue(response);
  // A null error counts as none. An error that is not a string still fails the load, but with an
  // empty text.
  if (const auto* error = core::json::member(answer, "error"); error && !error->is_null())
    throw backend::RpcException(error->is_string() ? error->get<std::string>() : std::string());
  const auto* result = core::json::member(answer, "result");
  // A missing result becomes a null node, and the callers differ on it: the recent stickers treat
  // it as an empty list and report done, while the installed packs demand an object and report
  // failure.
  return result ? *result : JsonNode();
}

}  // namespace

void Service::onAsyncGetRecentStickersDone(const std::string& response) {
  backend::guarded(
      [&] {
        const JsonNode result = loadResultOf(response);
        auto args = std::make_shared<RecentStickersLoadedArgs>();
        // The elements share one guard, so a sticker whose conversion throws fails the whole load,
        // unlike a pack in the installed load below.
        if (result.is_array())
          for (const auto& element : result) args->stickers.push_back(chat::toStickerDto(element));
        backend::emit(*events_, loadRecentStickersDone, std::move(args));
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::stickersService, "error loading recent stickers: ", "procName",
                  "onAsyncGetRecentStickersDone", "errMsg", text);
        backend::emit(*events_, loadRecentStickersFailed);
      });
}

void Service::onAsyncGetInstalledStickerPacksDone(const std::string& response) {
  backend::guarded(
      [&] {
        const JsonNode result = loadResultOf(response);
        // Checked before the table is touched, so an answer of the wrong shape leaves the earlier
        // packs in place.
        if (!result.is_object())
          throw core::ValueError(std::string("object expected for the installed packs, got ") +
                                 result.type_name());
        for (const auto& item : result.items()) {
          const std::string& packId = item.key();
          const JsonNode& value = item.value();
          // One unreadable pack costs only itself.
          backend::guarded(
              [&] {
                // Merges by id: a pack already in the table is replaced by its newer reading, and
                // ids the answer does not mention keep their entries. Conversion comes first, so a
                // pack that cannot be read also keeps its earlier entry.
                installedStickerPacks_.insert_or_assign(packId, chat::toStickerPackDto(value));
              },
              [&](const std::string& text) {
                LOG_ERROR(topics::stickersService, "Error reading an installed sticker pack",
                          "packId", packId, "msg", text);
              });
        }
        auto args = std::make_shared<InstalledStickerPacksLoadedArgs>();
        args->packs = installedStickerPacks_;
        backend::emit(*events_, loadInstalledStickerPacksDone, std::move(args));
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::stickersService, "error loading installed sticker packs: ", "procName",
                  "onAsyncGetInstalledStickerPacksDone", "errMsg", text);
        backend::emit(*events_, loadInstalledStickerPacksFailed);
      });
}

// First half of following a purchase. It finds the pack by the id in the send details and stores
// the transaction's hash on it, the only link by which onStickerTransactionStatus can find the
// pack later.
void Service::onStickerTransactionSent(const transaction::TransactionArgs& args) {
  const auto& details = args.sendDetails;
  // The event covers the transaction service's other sends as well; only sticker purchases concern
  // this service.
  if (details.sendType != static_cast<std::int64_t>(backend::SendType::StickersBuy)) return;
  // A send that failed carries no sent transaction: the hash is then empty.
  const std::string hash = args.sentTransaction ? args.sentTransaction->hash : std::string();
  if (const auto found = marketStickerPacks_.find(details.packId);
      found != marketStickerPacks_.end()) {
    found->second.status = StickerPackStatus::Pending;
    found->second.txHash = hash;
  }
  // Emitted even when the pack is not in the market table, since the record is filled from the
  // transaction alone.
  auto sent = std::make_shared<StickerTransactionSentArgs>();
  sent->chainId = details.fromChain;
  sent->packId = details.packId;
  sent->txHash = hash;
  sent->error = details.errorResponse ? details.errorResponse->details : std::string();
  backend::emit(*events_, stickerTransactionSent, std::move(sent));
}

// Second half of following a purchase. If pack "7" was stored with hash "0xab", a "Success" for
// "0xab" makes "7" Purchased and emits the confirmed event, while "Failed" puts it back to
// Available and emits the reverted one.
void Service::onStickerTransactionStatus(const transaction::TransactionArgs& args) {
  // The pack was already marked Pending when the transaction was sent, so there is nothing to
  // change.
  if (args.status == "Pending") return;
  const std::string hash = args.sentTransaction ? args.sentTransaction->hash : std::string();
  // Every pack that was never bought carries the empty hash: an empty one names none of them.
  if (hash.empty()) return;
  // The table is ordered by pack id, so a hash has to be searched for entry by entry. No match
  // means the transaction was not a purchase known here, and it is passed over silently.
  const auto found = std::find_if(marketStickerPacks_.begin(), marketStickerPacks_.end(),
                                  [&](const auto& entry) { return entry.second.txHash == hash; });
  if (found == marketStickerPacks_.end() || found->first.empty()) return;
  // Built only when called, so an unknown status creates no record.
  const auto result = [&] {
    auto out = std::make_shared<StickerTransactionResultArgs>();
    out->transactionHash = hash;
    out->packID = found->first;
    out->transactionType = "BuyStickerPack";
    return out;
  };
  if (args.status == "Success") {
    found->second.status = StickerPackStatus::Purchased;
    backend::emit(*events_, stickerTransactionConfirmed, result());
  } else if (args.status == "Failed") {
    found->second.status = StickerPackStatus::Available;
    backend::emit(*events_, stickerTransactionReverted, result());
  } else {
    // An unexpected status changes nothing on the pack and emits no event.
    LOG_ERROR(topics::stickersService, "Error updating sticker pack status", "message",
              "unknown status: " + args.status);
  }
}

}  // namespace services::stickers
