// The stickers service's work on the pool: the market, installing a pack, sending a sticker
// and the two loads. Workers see only their argument's text and the backend.
#include <string>

#include "backend/chat.h"
#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/records/stickers.h"
#include "core/logging/log.h"
#include "core/tasks/finish.h"
#include "services/chat/dto/stickers.h"
#include "services/stickers/service.h"
#include "services/stickers/task_args.h"

namespace services::stickers {

using core::json::JsonNode;

namespace {

constexpr std::string_view kStickerText = "You can see a nice sticker here!";
constexpr std::int64_t kStickerContentType = 2;

// The backend's reply is passed on whole, and finishGuarded reports a raise to the waiting object.
void finishLoad(const core::tasks::QObjectTaskArg& arg, std::string_view method) {
  backend::finishGuarded(arg, [&] {
    return backend::rpcResponseToJson(backend::callPrivateRPC(method, JsonNode::array()));
  });
}

}  // namespace

// Returns the packs and an error text, which is empty on success. A reply that is not an array
// counts as an empty market without an error.
std::pair<StickerPackTable, std::string> getMarketStickerPacks(std::int64_t chainId) {
  StickerPackTable packs;
  std::string error;
  try {
    const auto reply = backend::callPrivateRPC("stickers_market", JsonNode::array({chainId}));
    if (!reply.result.is_array()) return {std::move(packs), std::move(error)};
    for (const auto& element : reply.result) {
      auto pack = chat::toStickerPackDto(element);
      // Keyed by pack id: if the market lists an id twice, the later entry replaces the earlier
      // one.
      packs.insert_or_assign(pack.id, std::move(pack));
    }
  } catch (const backend::RpcException& failure) {
    LOG_ERROR(core::logging::noTopic, "Error in getMarketStickerPacks", "message",
              std::string_view(failure.what()));
    // A fresh table is returned, so packs read before the failure are dropped and the caller gets
    // either the full market or none.
    return {StickerPackTable{}, failure.what()};
  } catch (const std::exception& failure) {
    // A pack the reader refuses fails the whole market, so that the slot still hears of it.
    if (core::isProgramFault(failure)) throw;
    LOG_ERROR(core::logging::noTopic, "Error in getMarketStickerPacks", "message",
              core::failureText(failure));
    return {StickerPackTable{}, core::failureText(failure)};
  }
  return {std::move(packs), std::move(error)};
}

// An argument that does not decode ends the task without a reply, since the decoded argument is
// what finish needs to address one. The same holds for the other tasks here.
void obtainMarketStickerPacksTask(std::string_view argEncoded) {
  const auto arg = decodeObtainMarketStickerPacksTaskArg(argEncoded);
  if (!arg) return;
  auto [packs, error] = getMarketStickerPacks(arg->chainId);
  core::json::records::StickerPacksResponse result;
  // The table is flattened to a list in its own iteration order, not the order of the backend's
  // reply.
  for (auto& entry : packs) result.packs.push_back(std::move(entry.second));
  result.error = std::move(error);
  core::tasks::finish(*arg, result);
}

void installStickerPackTask(std::string_view argEncoded) {
  const auto arg = decodeInstallStickerPackTaskArg(argEncoded);
  if (!arg) return;
  core::json::records::StickerPackInstalledResponse result;
  // Set before the call, so the receiver can tell which pack the answer is about even when the
  // install failed.
  result.packId = arg->packId;
  try {
    backend::callPrivateRPC("stickers_install", JsonNode::array({arg->chainId, arg->packId}));
    // Reached only if the call did not raise. A backend refusal is logged and the task still
    // finishes, so the receiver gets an answer either way.
    result.installed = true;
  } catch (const backend::RpcException& failure) {
    LOG_ERROR(core::logging::noTopic, "Error installing stickers", "message",
              std::string_view(failure.what()));
  }
  core::tasks::finish(*arg, result);
}

void asyncSendStickerTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncSendStickerTaskArg(argEncoded);
  if (!arg) return;
  // Both answers carry the chatId, so the receiver can match them to a chat. Success has a
  // "response" and an empty "error"; failure has the error text and no "response".
  backend::finishGuarded(
      *arg,
      [&] {
        const auto reply =
            backend::sendChatMessage(arg->chatId, kStickerText, arg->replyTo, kStickerContentType,
                                     arg->preferredUsername, JsonNode::array(), JsonNode::array(),
                                     JsonNode::array(), "", arg->stickerHash, arg->stickerPackId);
        return JsonNode{{"response", backend::rpcResponseToJson(reply)},
                        {"chatId", arg->chatId},
                        {"error", ""}};
      },
      [&](const std::string& text) {
        return JsonNode{{"error", text}, {"chatId", arg->chatId}};
      });
}

// Keeps the recent stickers whose pack id is a key of the installed object. With recents from
// packs 1, 2, 1 and only pack 1 installed, the first and third remain, in order. A recent value
// that is not an array is handed back unchanged; an installed value that is not an object leaves
// an empty list.
JsonNode installedRecentStickers(const JsonNode& recent, const JsonNode& installed) {
  if (!recent.is_array()) return recent;
  JsonNode kept = JsonNode::array();
  for (const auto& sticker : recent) {
    // Decoded only to read the pack id; the original node is what gets kept, with all its members.
    const std::string packId = chat::toStickerDto(sticker).packId;
    if (!packId.empty() && installed.is_object() && installed.contains(packId))
      kept.push_back(sticker);
  }
  return kept;
}

void asyncGetRecentStickersTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncGetRecentStickersTaskArg(argEncoded);
  if (!arg) return;
  backend::finishGuarded(*arg, [&] {
    // The stored list keeps the stickers of a pack uninstalled since; they cannot be sent.
    auto recent = backend::callPrivateRPC("stickers_recent", JsonNode::array());
    const auto installed = backend::callPrivateRPC("stickers_installed", JsonNode::array());
    // Only the result is replaced, so the receiver gets the usual reply shape of the recent call.
    // If either call raises, no partial list is sent.
    recent.result = installedRecentStickers(recent.result, installed.result);
    return backend::rpcResponseToJson(recent);
  });
}

void asyncGetInstalledStickerPacksTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncGetInstalledStickerPacksTaskArg(argEncoded);
  if (arg) finishLoad(*arg, "stickers_installed");
}

}  // namespace services::stickers
