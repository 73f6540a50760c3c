// Reactions of the logged-in profile to the messages of its store (chat_store.h), and link
// previews: the links of a text with what the profile's settings allow for them, standard
// previews from a table tests fill (no network), in-app previews of the app's own profile links.
#include <map>
#include <mutex>

#include "libmirvok.h"
#include "messaging/chat_keys.h"
#include "messaging/chat_store.h"
#include "messaging/link_previews.h"
#include "messaging/peer_support.h"
#include "messaging/text_links.h"
#include "methods.h"
#include "store.h"

namespace standin {
namespace {

using messenger::Session;
using messenger::withStore;

// The new reaction first, then the message's others.
Json sendReaction(const Json& params) {
  const std::string chatId = textParam(params, 0);
  const std::string messageId = textParam(params, 1);
  const std::string emoji = textParam(params, 2);
  return withStore([&](Session& session) {
    const Json added =
        messenger::storeReaction(session, chatId, session.ownKey(), messageId, emoji);
    Json reactions = Json::array({added});
    // The other reactions are looked up in the chat that the stored record names, not under the
    // chat id of the request. The loop passes over the new reaction's id, so that it cannot show
    // twice.
    const std::string localChatId = stringMember(added, "localChatId");
    for (const auto& reaction : messenger::reactionsOf(session, localChatId, messageId))
      if (stringMember(reaction, "id") != stringMember(added, "id")) reactions.push_back(reaction);
    return Json{{"emojiReactions", reactions}};
  });
}

constexpr std::string_view kAppLinkBase = "https://mirvok.app/";
constexpr std::size_t kMaxLinkPreviews = 1000;

std::mutex& previewsMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}

// Callers hold previewsMutex for as long as they use the returned reference; the table has no lock
// of its own.
std::map<std::string, Json, std::less<>>& previewTable() {
  static auto* table = new std::map<std::string, Json, std::less<>>;
  return *table;
}

// The profile's "url-unfurling-mode" (1 always ask, 2 enabled, 3 disabled) as a permission.
int unfurlingPermission() {
  const Json settings = storedSettings(loggedInKeyUid());
  const auto mode = settings.find("url-unfurling-mode");
  // Mode 2 gives 0 and mode 3 gives 2. Everything else gives 1, so a missing mode, the text "2"
  // and the number 7 all count as mode 1.
  const int value = mode != settings.end() && mode->is_number_integer() ? mode->get<int>() : 1;
  if (value == 2) return 0;
  if (value == 3) return 2;
  return 1;
}

Json plan(const Json& params) {
  const std::string text = textParam(params, 0);
  // Read once for the whole text, so that the links of one reply all carry the same permission.
  const int permission = unfurlingPermission();
  Json urls = Json::array();
  for (const auto& link : linksOf(text))
    urls.push_back(Json{{"url", link},
                        {"permission", permission},
                        {"isMirvokSharedURL", std::string_view(link).starts_with(kAppLinkBase)}});
  return Json{{"urls", urls}};
}

// The contact preview of an app link to a profile ("https://mirvok.app/u...#<short key>") that
// the store knows as a contact or a peer; null for any other link.
Json profilePreview(Session& session, const std::string& url) {
  if (!std::string_view(url).starts_with(std::string(kAppLinkBase) + "u")) return nullptr;
  // The key is what follows the last '#': a link ending in "#zQ3" gives "zQ3". Without a '#' there
  // is no key to look for.
  const std::size_t hash = url.rfind('#');
  if (hash == std::string::npos) return nullptr;
  const std::string shortKey = url.substr(hash + 1);
  auto previewOf = [&](const std::string& key, const std::string& name) {
    return Json{{"url", url},
                {"contact", {{"publicKey", key}, {"displayName", name}, {"description", ""}}}};
  };
  // Contacts are searched before peers, so a key found in both shows the contact's display name.
  // Ids that are not chat keys are passed over before shortChatKey gets them.
  for (const auto& contact : session.peekContacts()) {
    const std::string key = stringMember(contact, "id");
    if (messenger::isChatKey(key) && shortChatKey(key) == shortKey)
      return previewOf(key, stringMember(contact, "displayName"));
  }
  for (const auto& peer : session.peekPeers()) {
    const std::string key = stringMember(peer, "publicKey");
    if (messenger::isChatKey(key) && shortChatKey(key) == shortKey)
      return previewOf(key, stringMember(peer, "name"));
  }
  return nullptr;
}

// A URL can land in either list, in both or in neither. One without a preview is left out with no
// error, so the reply can hold fewer entries than the request.
Json unfurl(const Json& params) {
  const Json& urls = param(params, 0);
  if (!urls.is_array()) throw RpcFailure(-32602, "invalid params: an array of URLs expected");
  Json standard = Json::array();
  Json inApp = Json::array();
  for (const auto& value : urls) {
    // One element that is not a string fails the whole call, and the previews gathered so far are
    // lost with it.
    if (!value.is_string()) throw RpcFailure(-32602, "invalid params: an array of URLs expected");
    const std::string url = value.get<std::string>();
    {
      // The block ends this lock before withStore takes the store's, so the two are never held
      // together here.
      std::lock_guard lock(previewsMutex());
      const auto found = previewTable().find(url);
      if (found != previewTable().end()) standard.push_back(found->second);
    }
    // Each URL opens a session of its own; profilePreview only peeks, so saving that session
    // writes no file.
    Json contact = withStore([&](Session& session) { return profilePreview(session, url); });
    if (!contact.is_null()) inApp.push_back(std::move(contact));
  }
  return Json{{"linkPreviews", standard}, {"mirvokLinkPreviews", inApp}};
}

}  // namespace

void setLinkPreview(const std::string& url, Json preview) {
  if (!preview.is_object()) throw Failure("a JSON object expected");
  // Overwrites any url the preview brought along, so that the record agrees with its key in the
  // table.
  preview["url"] = url;
  if (!preview.contains("type")) preview["type"] = 0;
  std::lock_guard lock(previewsMutex());
  auto& table = previewTable();
  // The limit holds for new URLs only: with 1000 entries a known URL is still replaced, while a
  // new one throws.
  if (!table.contains(url) && table.size() >= kMaxLinkPreviews)
    throw Failure("too many link previews");
  table[url] = std::move(preview);
}

void addMessageMethods(MethodTable& table) {
  table["tevuext_sendEmojiReaction"] = sendReaction;
  table["tevuext_sendEmojiReactionRetraction"] = [](const Json& params) {
    const std::string reactionId = textParam(params, 0);
    return withStore([&](Session& session) {
      Json removed = messenger::removeReaction(session, reactionId, session.ownKey());
      removed["retracted"] = true;
      return Json{{"emojiReactions", Json::array({removed})}};
    });
  };
  table["linkpreview_getTextURLsToUnfurl"] = plan;
  table["linkpreview_unfurlURLs"] = unfurl;
}

}  // namespace standin

extern "C" {

MIRVOK_EXPORT int standin_set_link_preview(const char* url, const char* previewJson) {
  return standin::hook([&] {
    // Parsed inside the lambda, so that malformed JSON throws within hook and not while its
    // argument is built.
    standin::setLinkPreview(standin::arg(url), standin::Json::parse(standin::arg(previewJson)));
  });
}

}  // extern "C"
