// What a page of messages costs on the UI thread: the page task's result text (messages with
// their parsed text, links, a link preview, images every fourth message, and two reactions
// each) read into the records the message service hands on with "messagesLoaded", through the
// service's own slot (mentions shown as names included). Beside it, the same text through the
// JSON document type's parse and a copy of the records member by member. Pages of 40 (the
// largest the service asks for), 400 and 4,000: the time per message should stay flat.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "../modules/bench_fixtures.h"
#include "backend/event_emitter.h"
#include "core/json/json_node.h"
#include "core/logging/log.h"
#include "core/tasks/thread_pool.h"
#include "dispatch/class_info.h"
#include "global/debouncer.h"
#include "global/global_singleton.h"
#include "global/user_profile.h"
#include "services/chat/dto/link_preview.h"
#include "services/chat/dto/link_preview_thumbnail.h"
#include "services/chat/dto/mirvok_community_link_preview.h"
#include "services/chat/dto/mirvok_contact_link_preview.h"
#include "services/chat/dto/signal_records.h"
#include "services/chat/dto/standard_link_preview.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"
#include "services/message/event_args.h"
#include "services/message/service.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/token/service.h"

namespace bench {

using core::json::JsonNode;
using services::chat::MessageDto;
using services::chat::ReactionDto;

// Makes one page of messages and reactions as JSON text, then times two ways of turning it into
// records: the message service's slot, whose event a listener catches, and a JsonNode parse
// followed by the copy functions below. The page is built before the timed loops, and its senders,
// mentions and chat all take their ids from this padded key. MessageServiceBench has to exist
// before either loop, as it installs the bridge and builds the meta-objects that the preview
// objects need. Both loops report the same two figures, so the routes can be set side by side.
std::string key(std::int64_t n) {
  const std::string digits = std::to_string(n);
  return "0x04" + std::string(128 - digits.size(), 'b') + digits;
}

// Number 0 is kept for the chat: senders use 1 to 11, so no sender's key equals the chat id.
const std::string kChatId = key(0);

// The index alone decides what varies. Message 4 is an image (4 % 4 is 0) from key(5), seen and
// not a reply; message 3 is plain text from key(4), unseen and a reply. Senders and mentions stay
// within key(1) to key(10), the contacts MessageServiceBench saves, so each of them has a name to
// be found.
JsonNode messageOf(std::int64_t i) {
  const bool image = i % 4 == 0;
  const std::string text = "message " + std::to_string(i) + " for @" + key(i % 10 + 1) +
                           " see https://example.org/page/" + std::to_string(i);
  // Adding 1000 keeps the number in the id at four digits for every page size used here, so all
  // ids are 66 characters long and differ only at the end.
  JsonNode message = {
      {"id", "0x" + std::string(60, 'e') + std::to_string(1000 + i)},
      {"chatId", kChatId},
      {"localChatId", kChatId},
      {"from", key(i % 10 + 1)},
      {"alias", "Gentle Bold Otter"},
      {"text", text},
      {"parsedText",
       JsonNode::array({{{"type", "paragraph"},
                         {"children", JsonNode::array({{{"literal", "message for "}},
                                                       {{"type", "mention"}, {"literal", key(1)}},
                                                       {{"literal", " see the page"}}})}}})},
      {"contentType", image ? 7 : 1},
      {"messageType", 1},
      {"clock", 1700000000000 + i},
      {"timestamp", 1700000000000 + i},
      {"responseTo", i % 3 == 0 ? "0xanswered" : ""},
      {"seen", i % 2 == 0},
      {"outgoingStatus", ""},
      {"links", JsonNode::array({"https://example.org/page/" + std::to_string(i)})},
      {"linkPreviews",
       JsonNode::array({{{"url", "https://example.org/page/" + std::to_string(i)},
                         {"type", 0},
                         {"hostname", "example.org"},
                         {"title", "Example page"},
                         {"description", "An example page of the web"},
                         {"thumbnail", {{"width", 120}, {"height", 80}, {"url", "https://t"}}}}})},
      {"quotedMessage", {{"from", key(2)}, {"text", "the quoted words"}, {"contentType", 1}}}};
  // The key is left out of other messages altogether, so a reader has to cope with its absence;
  // textAt then gives an empty string.
  if (image) message["image"] = "/data/images/picture-" + std::to_string(i) + ".png";
  return message;
}

// The page task's result text: {"chatId", "messages", "messagesCursor", "reactions"}.
std::string pageText(std::int64_t count) {
  JsonNode messages = JsonNode::array();
  JsonNode reactions = JsonNode::array();
  for (std::int64_t i = 0; i < count; ++i) {
    // The message goes in before its reactions, because they take their messageId from
    // messages.back().
    messages.push_back(messageOf(i));
    // Two reactions per message, so a page of 40 carries 80. The emoji is part of the id to keep
    // the pair apart: message 7 gets "0xr7+1" and "0xr7heart". The sender is one key further than
    // the message's own, so nobody reacts to their own message.
    for (const char* emoji : {"+1", "heart"}) {
      reactions.push_back({{"id", "0xr" + std::to_string(i) + emoji},
                           {"clock", 1700000000000 + i},
                           {"chatId", kChatId},
                           {"localChatId", kChatId},
                           {"from", key(i % 10 + 2)},
                           {"messageId", messages.back()["id"]},
                           {"emoji", emoji}});
    }
  }
  return JsonNode{{"chatId", kChatId},
                  {"messages", messages},
                  {"messagesCursor", std::string(48, '0') + "1700000000000000" + "0xcursor"},
                  {"reactions", reactions}}
      .dump();
}

// The message service and what it is built over, on a bridge that does nothing; ten contacts
// to show mentions as names.
struct MessageServiceBench {
  // Builds the services in the order of their needs: settings, then networks, then tokens and
  // contacts, then chats, and messages last, each taking the ones made before it. Moving one up
  // would hand a null pointer to its constructor function.
  MessageServiceBench() {
    // Comes first, so that log lines below FATAL add no output to the setup or to the timed loops.
    core::logging::setMinLevels(core::logging::LogLevel::FATAL, core::logging::LogLevel::FATAL);
    bench_fixtures::installQuietBridge();
    static const dispatch::ClassInfo* const classes[] = {
        &services::settings::Service::staticClassInfo(),
        &services::contacts::Service::staticClassInfo(),
        &services::chat::Service::staticClassInfo(),
        &services::message::Service::staticClassInfo(),
        &services::token::Service::staticClassInfo(),
        &global::Debouncer::staticClassInfo(),
        &global::UserProfile::staticClassInfo(),
        &services::chat::LinkPreviewThumbnail::staticClassInfo(),
        &services::chat::StandardLinkPreview::staticClassInfo(),
        &services::chat::MirvokContactLinkPreview::staticClassInfo(),
        &services::chat::MirvokCommunityLinkPreview::staticClassInfo(),
        &services::chat::MirvokCommunityChannelLinkPreview::staticClassInfo()};
    // The meta-objects come before the services, whose classes are in the list. This runs again
    // for each MessageServiceBench, so at least once per page size in both benchmarks, and has to
    // bear being repeated.
    dispatch::buildMetaObjects(classes);
    settings = services::settings::newService(bus);
    networks = services::network::newService(bus, settings);
    tokens = services::token::newService(bus, pool, networks, settings);
    contacts = services::contacts::newService(bus, pool, networks, settings);
    // Ids 1 to 10 match key(i % 10 + 1) in messageOf, so a mention of key(3) can be shown as
    // "Friend 3".
    for (std::int64_t i = 1; i <= 10; ++i) {
      services::contacts::ContactsDto contact;
      contact.id = key(i);
      contact.displayName = "Friend " + std::to_string(i);
      contacts->saveContact(contact);
    }
    chats = services::chat::newService(bus, pool, contacts);
    messages = services::message::newService(bus, pool, chats, contacts, tokens, nullptr, networks);
    messages->getOrCreatePinnedMessageCursor(kChatId)->mostRecent = true;
    // Keeps the arguments of the latest event in loaded, where the timed loop picks them up. The
    // callback holds this, so it must not be called once the object is gone; the registration is
    // tied to the lifetime member.
    bus->on(services::message::messagesLoaded, backend::newUuid(), lifetime,
            [this](const backend::ArgsPtr& args) {
              loaded = backend::argsAs<services::message::MessagesLoadedArgs>(args);
            });
  }
  // A destructor's body runs before its members are destroyed, so the pool is torn down while the
  // services are still there.
  ~MessageServiceBench() { core::tasks::teardown(*pool); }

  // The bus and the pool are made by these initialisers before the constructor's body hands them
  // to the services. Members are destroyed in reverse order: loaded, then the services from
  // messages back to settings, then lifetime and the pool, and the bus last. Keep the declarations
  // in this order.
  std::shared_ptr<backend::EventEmitter> bus = std::make_shared<backend::EventEmitter>();
  std::shared_ptr<core::tasks::ThreadPool> pool = core::tasks::newThreadPool(2);
  backend::Lifetime lifetime;
  std::shared_ptr<services::settings::Service> settings;
  std::shared_ptr<services::network::Service> networks;
  std::shared_ptr<services::token::Service> tokens;
  std::shared_ptr<services::contacts::Service> contacts;
  std::shared_ptr<services::chat::Service> chats;
  std::shared_ptr<services::message::Service> messages;
  // Null until the first event, and again after each pass has reset it.
  std::shared_ptr<services::message::MessagesLoadedArgs> loaded;
};

// Each pass gives the service the same text, so from the second pass on it meets message ids it
// has been given before.
void BM_PageThroughTheServiceSlot(benchmark::State& state) {
  MessageServiceBench bench;
  const std::string text = pageText(state.range(0));
  for (auto _ : state) {
    bench.messages->onAsyncLoadMoreMessagesForChat(text);
    // Reads loaded straight after the call, which relies on the event having been sent before the
    // slot returns; if it were delivered later, this would dereference null.
    benchmark::DoNotOptimize(bench.loaded->messages.data());
    bench.loaded.reset();  // the records go, as the tree route's do
    state.PauseTiming();
    // Sets the flag to the same value after every page, whatever the slot made of it, so that one
    // pass does not affect the next. It is left out of the timing because the other route has
    // nothing like it. The chat's cursor must exist by now.
    bench.messages->msgCursor().at(kChatId)->mostRecent = false;
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  // A rate turned upside down, so it reads as seconds per message: 100 passes of 40 messages in
  // 0.2 s are 20,000 messages a second, shown as 50 microseconds.
  state.counters["message"] =
      benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// ---- the yardstick: a tree, then each record's members copied by hand ----

std::string textAt(const JsonNode& object, const char* key) {
  // A missing key and a value of another type both give an empty string, so an odd record is
  // copied with gaps instead of stopping the run.
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Takes whole numbers only: 1.5 or the text "7" gives 0, as a missing key does.
std::int64_t intAt(const JsonNode& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_number_integer() ? found->get<std::int64_t>() : 0;
}

// An absent key, a value that is not a boolean and a plain false all give false.
bool boolAt(const JsonNode& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_boolean() && found->get<bool>();
}

// Calls itself for each child, so the stack grows with the nesting of the text. A message here
// takes four calls: the paragraph and its three children. The page has no "destination", but
// looking for it is still part of the cost.
services::chat::ParsedText copyParsedText(const JsonNode& node) {
  services::chat::ParsedText out;
  out.type = textAt(node, "type");
  out.literal = textAt(node, "literal");
  out.destination = textAt(node, "destination");
  if (const auto children = node.find("children"); children != node.end() && children->is_array())
    for (const auto& child : *children) out.children.push_back(copyParsedText(child));
  return out;
}

std::shared_ptr<services::chat::LinkPreview> copyPreview(const JsonNode& node) {
  auto out = std::make_shared<services::chat::LinkPreview>();
  out->url = textAt(node, "url");
  // Fixed, not read from the node: messageOf writes standard previews only, and this copy handles
  // no other kind.
  out->previewType = services::chat::PreviewType::StandardPreview;
  auto standard = services::chat::newStandardLinkPreview();
  standard->hostname = textAt(node, "hostname");
  standard->title = textAt(node, "title");
  standard->description = textAt(node, "description");
  standard->linkType = services::chat::toLinkType(intAt(node, "type"));
  if (const auto thumbnail = node.find("thumbnail"); thumbnail != node.end()) {
    // The unqualified update is found through the namespace of its first argument. The thumbnail
    // object must already exist in the new preview, since it is filled in place. The page has no
    // "dataUri", so that argument is empty.
    update(*standard->thumbnail, intAt(*thumbnail, "width"), intAt(*thumbnail, "height"),
           textAt(*thumbnail, "url"), textAt(*thumbnail, "dataUri"));
  }
  out->standardPreview = std::move(standard);
  return out;
}

MessageDto copyMessage(const JsonNode& node) {
  MessageDto out;
  out.id = textAt(node, "id");
  out.chatId = textAt(node, "chatId");
  out.localChatId = textAt(node, "localChatId");
  out.from = textAt(node, "from");
  out.alias = textAt(node, "alias");
  out.text = textAt(node, "text");
  out.clock = intAt(node, "clock");
  out.timestamp = intAt(node, "timestamp");
  // The cast does not check the range: whatever integer the text holds becomes the enum's value.
  // The page holds 1 and 7.
  out.contentType = static_cast<services::chat::ContentType>(intAt(node, "contentType"));
  out.messageType = intAt(node, "messageType");
  out.responseTo = textAt(node, "responseTo");
  out.seen = boolAt(node, "seen");
  out.outgoingStatus = textAt(node, "outgoingStatus");
  out.image = textAt(node, "image");
  if (const auto blocks = node.find("parsedText"); blocks != node.end() && blocks->is_array())
    for (const auto& block : *blocks) out.parsedText.push_back(copyParsedText(block));
  // A link that is not a string is kept as an empty one, so the list stays as long as the source's
  // and the positions still match.
  if (const auto links = node.find("links"); links != node.end() && links->is_array())
    for (const auto& link : *links)
      out.links.push_back(link.is_string() ? link.get<std::string>() : "");
  if (const auto previews = node.find("linkPreviews");
      previews != node.end() && previews->is_array())
    for (const auto& preview : *previews) out.linkPreviews.push_back(copyPreview(preview));
  // edit() is called only when there is a quoted object, so a message without one leaves
  // quotedMessage as it was constructed.
  if (const auto quoted = node.find("quotedMessage"); quoted != node.end() && quoted->is_object()) {
    out.quotedMessage.edit().from = textAt(*quoted, "from");
    out.quotedMessage.edit().text = textAt(*quoted, "text");
  }
  return out;
}

ReactionDto copyReaction(const JsonNode& node) {
  ReactionDto out;
  out.id = textAt(node, "id");
  out.clock = intAt(node, "clock");
  out.chatId = textAt(node, "chatId");
  out.localChatId = textAt(node, "localChatId");
  out.from = textAt(node, "from");
  out.messageId = textAt(node, "messageId");
  out.emoji = textAt(node, "emoji");
  return out;
}

void BM_PageThroughATreeAndACopy(benchmark::State& state) {
  MessageServiceBench bench;  // the same bridge and meta-objects for the previews
  const std::string text = pageText(state.range(0));
  for (auto _ : state) {
    // The tree and the page both end with the pass, inside the timing, so freeing them is counted
    // along with building them.
    const JsonNode parsed = JsonNode::parse(text);
    services::message::MessagesLoadedArgs page;
    page.chatId = textAt(parsed, "chatId");
    // Indexing the const tree cannot add a missing key, so "messages" and "reactions" both have to
    // be in the text; pageText writes them even for an empty page.
    for (const auto& message : parsed["messages"]) page.messages.push_back(copyMessage(message));
    for (const auto& reaction : parsed["reactions"])
      page.reactions.push_back(copyReaction(reaction));
    benchmark::DoNotOptimize(page.messages.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  // The same sum as in the service's benchmark, seconds per message; the two counters compare
  // directly at equal page sizes.
  state.counters["message"] =
      benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The time column is for a whole page, so 4,000 messages should take about 100 times as long as
// 40; the "message" counter is the one that should stay level.
BENCHMARK(BM_PageThroughTheServiceSlot)
    ->Arg(40)
    ->Arg(400)
    ->Arg(4000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageThroughATreeAndACopy)->Arg(40)->Arg(400)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace bench
