// Discord exports turned into a community or into a new channel of one the profile manages:
// the scan of the export files, the two imports and their cancels. The stand-in imports at
// once, under the store's lock; what a running import reports comes after it from the
// library's thread, in order: two progress signals, the community's "messages.new" and the
// finish. A cancel undoes an import the store still remembers.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "communities/community_admin.h"
#include "communities/community_methods.h"
#include "communities/discord_export.h"
#include "messaging/chat_store.h"
#include "messaging/messenger_store.h"
#include "methods.h"
#include "worker.h"

namespace standin {
namespace {

using messenger::Session;
using messenger::withStore;
using namespace communities;

// Imports scanned Discord channels into the communities store and undoes such imports on request.
// An import scans the files first, then creates its records, stores the messages and notes itself
// in the "discordImports" list, all in one withStore call. That call returns ready-made signal
// texts, which are emitted only after it has ended; the request itself answers null. A cancel
// depends on the note in the list: without it the request is refused, and with it the messages and
// records are taken out again.
constexpr const char* kImports = "discordImports";
constexpr const char* kCommunityTask = "import.communityCreation";
constexpr const char* kChannelTask = "import.channelsCreation";
constexpr const char* kMessagesTask = "import.importMessages";

std::string signalText(const char* type, Json event) {
  return Json{{"type", type}, {"event", std::move(event)}}.dump();
}

// The callers pass withStore's result as the argument, so the store work is complete before the
// first signal goes out. If that work throws, no signal is sent.
void emitAll(const std::vector<std::string>& signals) {
  for (const auto& text : signals) worker().emitSignal(text);
}

// A start time in seconds. A missing, non-integer, zero or negative value becomes 0, which lets
// every message through because export timestamps are never negative.
std::int64_t fromParam(const Json& request) {
  const Json from = request.value("from", Json());
  return from.is_number_integer() && from.get<std::int64_t>() > 0 ? from.get<std::int64_t>() : 0;
}

// The channel as the client's chats list it: its full chat id and its community.
Json clientChat(const std::string& communityId, const std::string& key, const Json& channel) {
  // A copy, so the stored channel keeps its short key while the client sees the full chat id.
  Json chat = channel;
  chat["id"] = fullChatId(communityId, key);
  chat["communityId"] = communityId;
  return chat;
}

// The export's messages from `from` on, stored as the profile's (history it brought in), read.
void importMessages(Session& session, Json& channel, const std::string& communityId,
                    const std::string& key, const discord::Channel& exported, std::int64_t from) {
  // Messages are stored against this copy, and what storing changes in it has to be carried back
  // to the channel at the end.
  Json chat = clientChat(communityId, key, channel);
  // The store keeps a chat's messages oldest first, whatever the export's order.
  std::vector<const discord::Message*> ordered;
  // The pointers refer to the scan's own messages, which are not changed while they are in use. A
  // message exactly at the start time is included.
  for (const auto& message : exported.messages)
    if (message.timestamp >= from) ordered.push_back(&message);
  // The sort is stable, so messages with the same second keep the order they had in the file.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](auto* a, auto* b) { return a->timestamp < b->timestamp; });
  for (const discord::Message* entry : ordered) {
    const discord::Message& message = *entry;
    Json record =
        messenger::newMessage(chat, session.ownKey(), message.content, messenger::kTextMessage);
    // The export counts seconds and the store milliseconds: 1700000000 becomes 1700000000000. Both
    // members are overwritten so that the message is placed at its original time and not at the
    // time of the import.
    record["clock"] = message.timestamp * 1000;
    record["timestamp"] = message.timestamp * 1000;
    // The record is written under the profile's own key, so the original author survives only in
    // this member. The timestamp in it is a text and stays in seconds.
    record["discordMessage"] =
        Json{{"id", message.id},
             {"timestamp", std::to_string(message.timestamp)},
             {"author", {{"id", message.authorId}, {"name", message.authorName}}},
             {"content", message.content}};
    messenger::storeMessage(session, chat, std::move(record));
  }
  // Only the last clock value goes back; copying the whole chat would write the full id and the
  // community id into the stored channel.
  if (chat.contains("lastClockValue")) channel["lastClockValue"] = chat["lastClockValue"];
}

// The state follows from the progress: below 1 the task is importing, at 1 it is saved.
Json task(const char* type, double progress, std::size_t warnings) {
  return Json{{"type", type},
              {"progress", progress},
              {"errors", Json::array()},
              {"errorsCount", 0},
              {"warningsCount", warnings},
              {"stopped", false},
              {"state", progress < 1 ? "import.taskState.importing" : "import.taskState.saved"}};
}

// One progress report: the first task done (its warnings the files left out), the messages
// half-way or done.
Json progressOf(const discord::Scan& scan, const char* firstTask, bool done) {
  // Counts the files that could not be used as well as repeated channels. The import goes on
  // without them, so they are reported as warnings and the error count stays 0.
  const std::size_t skipped = scan.errors.size();
  return Json{
      {"tasks", Json::array({task(firstTask, 1, skipped), task(kMessagesTask, done ? 1 : 0.5, 0)})},
      {"progress", done ? 1.0 : 0.5},
      {"errorsCount", 0},
      {"warningsCount", skipped},
      {"stopped", false},
      {"totalChunksCount", 2},
      {"currentChunk", done ? 2 : 1}};
}

// What a running import reports, in order: half-way, the changed community, done, finished.
// `head` names the community or channel in each progress report.
struct Report {
  const char* progressType;
  const char* firstTask;
  const char* finishedType;
};

std::vector<std::string> importSignals(const Report& report, const Json& head,
                                       const discord::Scan& scan, const Json& event,
                                       Json finished) {
  const auto progress = [&](bool done) {
    // Starts from a copy of the head and merges the figures into it, so both progress reports name
    // the same community or channel.
    Json body = head;
    body.update(progressOf(scan, report.firstTask, done));
    return signalText(report.progressType, Json{{"importProgress", body}});
  };
  // The list is evaluated and emitted from left to right, so this order is the one the client
  // sees.
  return {progress(false), signalText("messages.new", event), progress(true),
          signalText(report.finishedType, std::move(finished))};
}

// When the list is full, the oldest import is dropped to make room; after that it can no longer be
// found for a cancel.
void remember(Json& store, Json entry) {
  Json& imports = listIn(store, kImports);
  if (imports.size() >= messenger::kMaxCommunities) imports.erase(imports.begin());
  imports.push_back(std::move(entry));
}

// The remembered import with `member` equal to `id`, removed from the list; null when none.
Json forget(Json& store, const char* member, const std::string& id) {
  Json& imports = listIn(store, kImports);
  for (auto it = imports.begin(); it != imports.end(); ++it) {
    if (stringMember(*it, member) != id) continue;
    // Copied before the erase, which destroys the entry that the iterator points to. The function
    // returns at once because the iterator is no longer valid.
    Json found = *it;
    imports.erase(it);
    return found;
  }
  return Json();
}

// A missing "filesToImport" is passed on as null, which exportFilesOf refuses as not being a list.
// Unusable files alone do not stop an import; it is refused only when no channel at all is left.
discord::Scan scanOrRefuse(const Json& request) {
  auto files = request.find("filesToImport");
  discord::Scan scan =
      discord::scanExports(discord::exportFilesOf(files != request.end() ? *files : Json()));
  if (scan.channels.empty()) throw RpcFailure(-32000, "no channel to import");
  return scan;
}

// The answer is null and the findings travel in the signal. A scan without a usable channel is
// still reported here, with its errors, unlike in the imports.
Json extract(const Json& params) {
  const auto files = discord::exportFilesOf(param(params, 0));
  withStore([](Session&) {});  // a profile must be logged in
  worker().emitSignal(signalText("community.discordCategoriesAndChannelsExtracted",
                                 discord::extractedEvent(discord::scanExports(files))));
  return Json();
}

Json importCommunity(const Json& params) {
  const Json& request = objectParam(params, 0);
  if (stringMember(request, "name").empty())
    throw RpcFailure(-32602, "invalid params: a community name expected");
  // Done before the store is opened, so reading files does not hold it up and a refused scan
  // leaves it unchanged.
  const discord::Scan scan = scanOrRefuse(request);
  const std::int64_t from = fromParam(request);
  emitAll(withStore([&](Session& session) {
    Json categories = Json::object();
    // From the export's category id to the new one made here, so that channels naming the same
    // category end up together.
    std::map<std::string, std::string> categoryIds;
    // The next free position in each category; channels without a category share the empty key.
    std::map<std::string, std::int64_t> positions;
    Json chats = Json::object();
    std::vector<std::string> keys;
    for (const auto& channel : scan.channels) {
      std::string categoryId;
      if (!channel.categoryId.empty()) {
        // Inserts an empty text only when the category is new, and "added" tells the two cases
        // apart. The reference in "known" lets the fresh id be filled in afterwards.
        auto [known, added] = categoryIds.try_emplace(channel.categoryId);
        if (added) {
          known->second = freshId("category");
          // The right side of an assignment is evaluated first, so size() does not yet count the
          // new category: the first gets position 0 and the second 1.
          categories[known->second] =
              Json{{"category_id", known->second},
                   {"name", channel.categoryName},
                   {"position", static_cast<std::int64_t>(categories.size())}};
        }
        categoryId = known->second;
      }
      const std::string key = freshId("channel");
      Json record = newChannelRecord(
          key, Json{{"display_name", channel.name}, {"description", channel.topic}},
          Json{{"category_id", categoryId}});
      // A counter starts at 0 when first used. Two channels in one category with an uncategorised
      // one between them get the positions 0, 0 and 1.
      record["position"] = positions[categoryId]++;
      chats[key] = std::move(record);
      // Keeps the keys in scan order, so that keys[i] belongs to scan.channels[i] when the
      // messages are imported below.
      keys.push_back(key);
    }
    const std::string id = storeOwnedCommunity(session, request, std::move(chats), categories);
    Json& store = session.communities();
    remember(store, Json{{"communityId", id}});
    // Looked up again: the store gained a member above.
    Json& stored = community(store, id);
    Json clientChats = Json::array();
    for (std::size_t i = 0; i < keys.size(); ++i) {
      Json& channel = objectOf(stored, "chats")[keys[i]];
      importMessages(session, channel, id, keys[i], scan.channels[i], from);
      clientChats.push_back(clientChat(id, keys[i], channel));
    }
    // Built after the messages are in, so the answer is taken from the community as the import
    // leaves it.
    Json event = communityAnswer(store, stored);
    event["chats"] = clientChats;
    const std::string image = stringMember(request, "image");
    // The one image of the request serves as both the thumbnail and the large picture.
    const Json head = {
        {"communityId", id},
        {"communityName", stringMember(request, "name")},
        {"communityImages", {{"thumbnail", {{"uri", image}}}, {"large", {{"uri", image}}}}}};
    return importSignals({"community.discordCommunityImportProgress", kCommunityTask,
                          "community.discordCommunityImportFinished"},
                         head, scan, event, Json{{"communityId", id}});
  }));
  return Json();
}

// Works through checks first and removals after: the role, the remembered import, then messages,
// community and settings. A refusal at either check leaves the messages and the community as they
// were.
Json cancelCommunityImport(const Json& params) {
  const std::string id = textParam(params, 0);
  emitAll(withStore([&](Session& session) {
    Json& store = session.communities();
    // Creates the list if needed before the record is looked up, since adding a member to the
    // store could leave the reference pointing nowhere.
    listIn(store, kImports);
    const Json& record = managedCommunity(store, id);
    if (record.value("memberRole", 0) != kRoleOwner)
      throw RpcFailure(-32000, "only the owner cancels the import");
    // Taking the entry out also makes a second cancel of the same import fail.
    if (forget(store, "communityId", id).is_null())
      throw RpcFailure(-32000, "no import of that community");
    // The messages are kept outside the community record, under full chat ids that are built from
    // its channel keys. They must be emptied before the record is dropped, which would take those
    // keys along.
    for (const auto& [key, channel] : record["chats"].items())
      session.messages(fullChatId(id, key)) = Json::array();
    const auto drop = [&](const char* list, const char* member) {
      Json& entries = listIn(store, list);
      for (auto it = entries.begin(); it != entries.end(); ++it)
        if (stringMember(*it, member) == id) {
          // Erasing invalidates the iterator, so the search ends with the first match.
          entries.erase(it);
          return;
        }
    };
    drop("communities", "id");
    drop("settings", "communityId");
    const Json event = {{"communityId", id}};
    return std::vector<std::string>{signalText("community.discordCommunityImportCancelled", event),
                                    signalText("community.discordCommunityImportCleanedUp", event)};
  }));
  return Json();
}

// Adds a single channel from the export to an existing community. Its name, description, emoji and
// colour come from the request, and only the messages come from the export.
Json importChannel(const Json& params) {
  const Json& request = objectParam(params, 0);
  const std::string communityId = stringMember(request, "communityId");
  const std::string discordId = stringMember(request, "discordChannelId");
  const std::string name = stringMember(request, "name");
  if (name.empty()) throw RpcFailure(-32602, "invalid params: a channel name expected");
  const discord::Scan scan = scanOrRefuse(request);
  const discord::Channel* exported = nullptr;
  // The scan holds each channel id once, so at most one channel matches. The pointer stays valid
  // because the scan is not changed and lives until the handler returns.
  for (const auto& channel : scan.channels)
    if (channel.id == discordId) exported = &channel;
  if (exported == nullptr) throw RpcFailure(-32000, "the channel is not in the export files");
  const std::int64_t from = fromParam(request);
  emitAll(withStore([&](Session& session) {
    Json& store = session.communities();
    // Made present before any reference is taken into the store.
    listIn(store, kImports);
    Json& record = managedCommunity(store, communityId);
    Json& chats = objectOf(record, "chats");
    if (chats.size() >= messenger::kMaxCommunities) throw RpcFailure(-32000, "too many channels");
    const std::string key = freshId("channel");
    Json channel = newChannelRecord(key,
                                    Json{{"display_name", name},
                                         {"description", stringMember(request, "description")},
                                         {"emoji", stringMember(request, "emoji")},
                                         {"color", stringMember(request, "color")}},
                                    Json::object());
    // Counts the channels without a category before the new one is added, which puts it behind
    // them: with two already there it gets position 2.
    std::int64_t position = 0;
    for (const auto& [other, stored] : chats.items())
      if (stringMember(stored, "categoryId").empty()) ++position;
    channel["position"] = position;
    chats[key] = std::move(channel);
    // A reference into the store, not a copy, so that the last clock value set by importMessages
    // is kept and shows in the event below.
    Json& added = chats[key];
    importMessages(session, added, communityId, key, *exported, from);
    const std::string chatId = fullChatId(communityId, key);
    Json event = communityAnswer(store, record);
    event["chats"] = Json::array({clientChat(communityId, key, added)});
    // Remembers the full chat id, because that is what the client sends when it cancels. The list
    // was made present earlier, so this append adds no member to the store.
    remember(store, Json{{"communityId", communityId}, {"channelId", chatId}});
    return importSignals({"community.discordChannelImportProgress", kChannelTask,
                          "community.discordChannelImportFinished"},
                         Json{{"channelId", chatId}, {"channelName", name}}, scan, event,
                         Json{{"communityId", communityId}, {"channelId", chatId}});
  }));
  return Json();
}

// Finds the community through the remembered import, as the request names only the channel. The
// entry is forgotten last, after the channel and its messages are gone.
Json cancelChannelImport(const Json& params) {
  const std::string chatId = textParam(params, 0);
  emitAll(withStore([&](Session& session) {
    Json& store = session.communities();
    listIn(store, kImports);
    const Json* remembered = nullptr;
    for (const auto& entry : store[kImports])
      if (stringMember(entry, "channelId") == chatId) remembered = &entry;
    if (remembered == nullptr) throw RpcFailure(-32000, "no import of that channel");
    // A copy, because the remembered entry is erased further down.
    const std::string communityId = stringMember(*remembered, "communityId");
    Json& record = managedCommunity(store, communityId);
    // Channels are stored under their short key, so the full chat id is converted first. Erasing a
    // key that is no longer there does nothing, so a channel deleted in the meantime does not stop
    // the cancel.
    objectOf(record, "chats").erase(channelKey(communityId, chatId));
    session.messages(chatId) = Json::array();
    // Built after the erase, so the answer comes from a community without the channel;
    // "removedChats" then names the chat that is gone.
    Json event = communityAnswer(store, record);
    event["removedChats"] = Json::array({chatId});
    forget(store, "channelId", chatId);
    return std::vector<std::string>{
        signalText("community.discordChannelImportCancelled", Json{{"channelId", chatId}}),
        signalText("messages.new", event)};
  }));
  return Json();
}

}  // namespace

// Handlers registered here answer null when they succeed, so a client has to listen for the
// signals to learn the outcome.
void addDiscordImportMethods(MethodTable& table) {
  table["tevuext_requestExtractDiscordChannelsAndCategories"] = extract;
  table["tevuext_requestImportDiscordCommunity"] = importCommunity;
  table["tevuext_requestCancelDiscordCommunityImport"] = cancelCommunityImport;
  table["tevuext_requestImportDiscordChannel"] = importChannel;
  table["tevuext_requestCancelDiscordChannelImport"] = cancelChannelImport;
}

}  // namespace standin
