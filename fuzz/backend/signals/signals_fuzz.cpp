// Any text handed to the signal slot: no crash, no hang, no leak; every signal that is
// emitted carries its record. Messages carry link previews, which are QObjects: a stub bridge
// hands out handles and forgets them. A signal with lists that decodes still decodes, with the
// same lists, when one unreadable element is added to any of its lists; a "messages.new" whose
// list (or map) is replaced by a value of another kind loses that member alone.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/signals/community_signals.h"
#include "backend/signals/decode.h"
#include "backend/signals/message_signal.h"
#include "backend/signals/node_signals.h"
#include "backend/signals/signal.h"
#include "backend/signals/signal_type.h"
#include "backend/signals/wallet_signal.h"
#include "backend/signals_manager.h"
#include "backend/uuid.h"
#include "core/error.h"
#include "core/json/reading.h"
#include "fuzz/support/fuzz_check.h"
#include "stub_bridge.h"

namespace {

namespace signals = backend::signals;
using signals::JsonNode;

struct Listener {
  backend::EventEmitter events;
  backend::Lifetime lifetime;

  Listener() {
    fuzz::quietLogs();
    fuzz_support::installStubBridge();
    for (std::size_t i = 0; i < signals::kSignalTypeCount; ++i) {
      const auto type = static_cast<signals::SignalType>(i);
      events.on(signals::toEventName(type), backend::newUuid(), lifetime,
                [](const backend::ArgsPtr& args) {
                  fuzz::check(backend::argsAs<signals::Signal>(args) != nullptr,
                              "an emitted signal carries its record");
                });
    }
  }
};

Listener& listener() {
  static Listener instance;
  return instance;
}

// How many elements each list of a decoded record holds, by its member ("" for an event that
// is the list itself).
using Sizes = std::vector<std::pair<std::string_view, std::size_t>>;

Sizes sizesOf(const signals::Signal& record) {
  if (const auto* s = dynamic_cast<const signals::MessageSignal*>(&record)) {
    return {{"contacts", s->contacts.size()},
            {"messages", s->messages.size()},
            {"chats", s->chats.size()},
            {"clearedHistories", s->clearedHistories.size()},
            {"statusUpdates", s->statusUpdates.size()},
            {"currentStatus", s->currentStatus.size()},
            {"bookmarks", s->bookmarks.size()},
            {"installations", s->installations.size()},
            {"emojiReactions", s->emojiReactions.size()},
            {"communities", s->communities.size()},
            {"communitiesSettings", s->communitiesSettings.size()},
            {"requestsToJoinCommunity", s->membershipRequests.size()},
            {"removedMessages", s->removedMessages.size()},
            {"deletedMessages", s->deletedMessages.size()},
            {"removedChats", s->removedChats.size()},
            {"activityCenterNotifications", s->activityCenterNotifications.size()},
            {"pinMessages", s->pinnedMessages.size()},
            {"settings", s->settings.size()},
            {"savedAddresses", s->savedAddresses.size()},
            {"keypairs", s->keypairs.size()},
            {"watchOnlyAccounts", s->watchOnlyAccounts.size()},
            {"accountsPositions", s->accountsPositions.size()},
            {"updatedProfileShowcaseContactIDs", s->updatedProfileShowcaseContactIDs.size()}};
  }
  if (const auto* s = dynamic_cast<const signals::CuratedCommunitiesSignal*>(&record))
    return {{"communities", s->communities.size()},
            {"unknownCommunities", s->unknownCommunities.size()}};
  if (const auto* s =
          dynamic_cast<const signals::DiscordCategoriesAndChannelsExtractedSignal*>(&record))
    return {{"discordCategories", s->categories.size()},
            {"discordChannels", s->channels.size()},
            {"errors", s->errors.size()}};
  if (const auto* s = dynamic_cast<const signals::DiscoverySummarySignal*>(&record))
    return {{"", s->enodes.size()}};
  if (const auto* s = dynamic_cast<const signals::StatusUpdatesTimedoutSignal*>(&record))
    return {{"", s->statusUpdates.size()}};
  if (const auto* s = dynamic_cast<const signals::BlockchainHealthChangedSignal*>(&record)) {
    if (!s->fullStatus) return {};
    std::size_t providers = 0;
    for (const auto& [chain, byProvider] : s->fullStatus->statusPerChainPerProvider)
      providers += byProvider.size();
    return {{"statusPerChain", s->fullStatus->statusPerChain.size()},
            {"statusPerChainPerProvider", s->fullStatus->statusPerChainPerProvider.size()},
            {"providers", providers}};
  }
  if (const auto* s = dynamic_cast<const signals::WalletSignal*>(&record)) {
    return {{"accounts", s->accounts.size()},
            {"txHashes", s->txHashes.size()},
            {"bestRoute", s->bestRoute.size()},
            {"updatedPrices", s->updatedPrices.size()},
            {"sentTransactions",
             s->routerSentTransactions ? s->routerSentTransactions->sentTransactions.size() : 0}};
  }
  return {};
}

// A list of a signal whose elements are read one by one.
struct ListCase {
  std::string_view type;
  std::string_view member;  // of the event; "" when the event is the list
  bool map;                 // an object whose members are the elements
  const char* bad;          // an element its reader refuses; nullptr when it reads any
};

// Every list of "messages.new", then the lists of the other signals that keep their readable
// elements.
constexpr ListCase kLists[] = {
    {"messages.new", "contacts", false, nullptr},
    {"messages.new", "messages", false, R"({"id":"bad","links":"x"})"},
    {"messages.new", "chats", false, R"({"id":"bad","chatType":99})"},
    {"messages.new", "clearedHistories", false, nullptr},
    {"messages.new", "statusUpdates", false, nullptr},
    {"messages.new", "bookmarks", false, nullptr},
    {"messages.new", "installations", false, nullptr},
    {"messages.new", "emojiReactions", false, nullptr},
    {"messages.new", "communities", false, R"({"id":"bad","chats":{"c":{"chatType":99}}})"},
    {"messages.new", "communitiesSettings", false, nullptr},
    {"messages.new", "requestsToJoinCommunity", false, nullptr},
    {"messages.new", "removedMessages", false, nullptr},
    {"messages.new", "deletedMessages", true, "5"},
    {"messages.new", "removedChats", false, nullptr},
    {"messages.new", "activityCenterNotifications", false, R"({"id":"bad","albumMessages":{}})"},
    {"messages.new", "pinMessages", false, nullptr},
    {"messages.new", "settings", false, nullptr},
    {"messages.new", "savedAddresses", false, nullptr},
    {"messages.new", "keypairs", false, R"({"key-uid":"bad","type":"profile","accounts":"x"})"},
    {"messages.new", "watchOnlyAccounts", false, nullptr},
    {"messages.new", "accountsPositions", false, nullptr},
    {"messages.new", "updatedProfileShowcaseContactIDs", false, nullptr},
    {"curated.communities.update", "communities", true,
     R"({"id":"bad","chats":{"c":{"chatType":99}}})"},
    {"community.discordCategoriesAndChannelsExtracted", "errors", true, R"({"code":2})"},
    {"discovery.summary", "", false, R"({"x":1})"},
    {"status.updates.timedout", "", false, nullptr},
    {"networks.blockchainHealthChanged", "statusPerChain", true, "{}"},
    {"networks.blockchainHealthChanged", "statusPerChainPerProvider", true, "{}"},
    {"wallet.router.transactions-sent", "sentTransactions", false,
     R"({"hash":"bad","amount":"0xzz"})"},
};

// The name under which a map's unreadable element is added (no chain id, so that a map keyed
// by chains refuses it too).
constexpr const char* kBadName = "left-out";

signals::SignalPtr decodeTree(const JsonNode& signal) {
  try {
    return signals::decode(signal);
  } catch (const std::exception& error) {
    fuzz::check(!core::isProgramFault(error), "a signal that cannot be decoded fails plainly");
    return nullptr;
  }
}

// The list a case names, in a copy of the signal; nullptr when the signal has no event of the
// kind the list needs.
JsonNode* listIn(JsonNode& signal, const ListCase& list) {
  auto event = signal.find("event");
  if (event == signal.end()) return nullptr;
  if (list.member.empty()) return event->is_array() ? &*event : nullptr;
  if (!event->is_object()) return nullptr;
  return &(*event)[std::string(list.member)];
}

// One unreadable element more in a list of a signal that decodes costs nothing else.
void checkOneBadElement(const JsonNode& signal, const ListCase& list,
                        const signals::Signal& original) {
  if (list.bad == nullptr) return;
  JsonNode variant = signal;
  JsonNode* elements = listIn(variant, list);
  if (elements == nullptr) return;
  const JsonNode bad = JsonNode::parse(list.bad);
  if (list.map) {
    if (!elements->is_object()) *elements = JsonNode::object();
    if (elements->contains(kBadName)) return;
    (*elements)[kBadName] = bad;
  } else {
    if (!elements->is_array()) *elements = JsonNode::array();
    elements->insert(elements->begin(), bad);
  }
  const auto decoded = decodeTree(variant);
  fuzz::check(decoded != nullptr, "one unreadable element does not fail the signal");
  fuzz::check(sizesOf(*decoded) == sizesOf(original),
              "the unreadable element is left out, the rest of the signal kept");
}

// A list of "messages.new" of another kind is left out alone.
void checkOtherKind(const JsonNode& signal, const ListCase& list, const signals::Signal& original) {
  if (list.type != "messages.new") return;
  Sizes expected = sizesOf(original);
  for (auto& [member, size] : expected)
    if (member == list.member) size = 0;
  for (JsonNode other : {JsonNode(nullptr), list.map ? JsonNode::array() : JsonNode::object()}) {
    JsonNode variant = signal;
    JsonNode* elements = listIn(variant, list);
    if (elements == nullptr) return;
    *elements = std::move(other);
    const auto decoded = decodeTree(variant);
    fuzz::check(decoded != nullptr, "a list of another kind does not fail the signal");
    fuzz::check(sizesOf(*decoded) == expected, "the list of another kind is left out alone");
  }
}

void checkLists(std::string_view text) {
  const auto parsed = core::json::parseSignalText(text);
  if (!parsed || !parsed->is_object()) return;
  const auto type = parsed->find("type");
  if (type == parsed->end() || !type->is_string()) return;
  const auto original = decodeTree(*parsed);
  if (!original) return;
  for (const auto& list : kLists) {
    if (type->get_ref<const std::string&>() != list.type) continue;
    checkOneBadElement(*parsed, list, *original);
    checkOtherKind(*parsed, list, *original);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  backend::receiveSignal(listener().events, text);
  checkLists(text);
  const std::string_view prefix = backend::logPrefix(text, backend::kInvalidSignalLogPrefix);
  fuzz::check(prefix.size() <= backend::kInvalidSignalLogPrefix && text.starts_with(prefix),
              "the log prefix is a short prefix of the text");
  return 0;
}
