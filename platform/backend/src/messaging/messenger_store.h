#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <type_traits>

#include "text.h"

// The logged-in profile's messenger, kept under the data folder in messenger/<key uid>/:
//   contacts.json                 the contacts, in the order they were first stored
//   chats.json                    the chats: one-to-one under the contact's key, groups under
//                                 "<uuid>-<creator key>"
//   messages/<sha256 of id>.json  the messages of one chat, oldest first
//   reactions/<sha256 of id>.json the emoji reactions to one chat's messages, oldest first
//   notifications.json            the activity-center notifications, oldest first
//   peers.json                    the simulated other users (name and key)
//   showcases.json                the profile showcases by key
//   communities.json              the communities ("communities", in stored order, each with
//                                 its members and channels), their "settings", the
//                                 "requestsToJoin" and the "collapsedCategories"
// Records are kept in the backend's own reply form. Files are readable by their owner only and
// written only when what they hold changed: whole, except that a message or reaction added at
// the end of its chat's list is appended to the list's file. An unreadable file is moved aside
// and reads as missing (files.h). Lists are bounded (the oldest messages and notifications go
// first, a new contact, chat, peer or showcase beyond the limit is refused). A chat's messages
// are kept in cursor order (message_order.h); the message and reaction lists stay in memory
// between calls (chat_file_cache.h), within a bound over all chats.
namespace standin::messenger {

inline constexpr int kContactRequestMessage = 11;
inline constexpr int kMutualEventRemovedMessage = 17;
// The state of a contact-request message.
inline constexpr int kRequestPending = 1;
inline constexpr int kRequestAccepted = 2;
inline constexpr int kRequestDeclined = 3;
inline constexpr int kContactRequestNotification = 5;
// The relation of a contact, in the client's numbering.
enum Relation : int { None = 0, Mutual = 1, Sent = 2, Received = 3, Dismissed = 4 };

inline constexpr std::size_t kMaxContacts = 10000;
inline constexpr std::size_t kMaxMessagesPerChat = 10000;
inline constexpr std::size_t kMaxNotifications = 1000;
inline constexpr std::size_t kMaxPeers = 1000;
inline constexpr std::size_t kMaxShowcases = 1000;
inline constexpr std::size_t kMaxChats = 10000;
inline constexpr std::size_t kMaxReactionsPerChat = 5000;
inline constexpr std::size_t kMaxCommunities = 1000;

// One profile's store while the store's lock is held. Files are read on first use; those asked
// for with the intent to change are written back by `save`.
class Session {
 public:
  Session(std::string keyUid, std::filesystem::path folder);
  // A session that was not saved takes back from the cache what it changed.
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The profile's own chat key.
  const std::string& ownKey() const { return ownKey_; }
  const std::string& ownDisplayName() const { return ownDisplayName_; }

  const Json& peekContacts() { return file("contacts.json", Json::array(), false); }
  Json& contacts() { return file("contacts.json", Json::array(), true); }
  Json* findContact(std::string_view id);
  // The stored contact of a chat key, made from what is known of the key when absent. Throws
  // RpcFailure for a text that is not a chat key ("0x04" and 128 hexadecimal digits).
  Json& contact(std::string_view key);

  // The one-to-one chat with a key, made when absent.
  Json& chat(std::string_view key);
  Json& chats() { return file("chats.json", Json::array(), true); }
  const Json& peekChats() { return file("chats.json", Json::array(), false); }
  Json* findChat(std::string_view id);
  // Stores a new chat; refused beyond the limit.
  Json& addChat(Json chat);
  // The chat's messages, oldest first in cursor order, to change in any way (the list is then
  // written whole, a change that breaks the order sorted out first).
  Json& messages(std::string_view chatId);
  const Json& peekMessages(std::string_view chatId);
  // One stored message to change (the list is then written whole).
  Json& messageAt(std::string_view chatId, std::size_t index);
  // Stores a message in its place in cursor order; one that comes last is appended to the
  // file. The reference is valid until the list changes again.
  Json& appendMessage(std::string_view chatId, Json message);
  Json& reactions(std::string_view chatId);
  const Json& peekReactions(std::string_view chatId);
  // Stores a reaction after the chat's others, appended to the file.
  Json& appendReaction(std::string_view chatId, Json reaction);
  Json& notifications() { return file("notifications.json", Json::array(), true); }
  Json* findNotification(std::string_view id);

  const Json& peekPeers() { return file("peers.json", Json::array(), false); }
  Json& peers() { return file("peers.json", Json::array(), true); }
  const Json* findPeer(std::string_view key);
  const Json& peekShowcases() { return file("showcases.json", Json::object(), false); }
  Json& showcases() { return file("showcases.json", Json::object(), true); }
  const Json& peekCommunities() { return file("communities.json", Json::object(), false); }
  Json& communities() { return file("communities.json", Json::object(), true); }

  // A new message in the one-to-one chat of `chatKey`, which becomes the chat's last message.
  Json& addMessage(std::string_view chatKey, std::string_view from, std::string_view text,
                   int contentType);
  // The latest contact-request message of the chat in `state` (0: any), from the contact
  // (`incoming`) or from the profile; null when there is none.
  Json* latestRequest(std::string_view chatKey, bool incoming, int state);
  Json* requestById(std::string_view chatKey, std::string_view messageId);

  void save();

 private:
  struct File {
    std::shared_ptr<Json> value;   // shared with the store file cache until it may change
    std::optional<Json> original;  // what the file held, once the file may change
    std::string bytes;             // the file's bytes when it was read ("" when missing)
  };
  // How a chat's list changed in this session.
  enum class Change { None, Appended, Rewritten };
  // A chat's message or reaction list, as the cache holds it.
  struct ChatList {
    Json* list = nullptr;
    bool messages = false;
    Change change = Change::None;
    std::size_t appended = 0;  // records added at the end, while only appended to
  };
  Json& file(const std::string& relative, Json fallback, bool change);
  ChatList& chatList(std::string relative, bool messages, Change change);
  // Writes a list that was only appended to by appending to its file; false when the file must
  // be written whole instead.
  bool appendToFile(const std::filesystem::path& path, const ChatList& entry, std::size_t limit);

  std::filesystem::path folder_;
  std::string ownKey_;
  std::string ownDisplayName_;
  std::map<std::string, File> files_;
  std::map<std::string, ChatList> chatLists_;
  bool saved_ = false;
};

// What reads a profile's store files without changing them (the long lists of a login): several
// at once, under the store's lock shared.
class StoreReader {
 public:
  StoreReader(std::string_view keyUid, std::filesystem::path folder);

  const Json& peekContacts() { return file("contacts.json", Json::array()); }
  const Json& peekChats() { return file("chats.json", Json::array()); }
  const Json& peekCommunities() { return file("communities.json", Json::object()); }

 private:
  const Json& file(const std::string& relative, const Json& fallback);

  std::filesystem::path folder_;
  std::map<std::string, std::shared_ptr<Json>> files_;
};

std::shared_mutex& storeMutex();
// Forgets the chats' lists held in memory (standin_reset).
void resetChatFiles();
// The logged-in profile's store; the failure "no account is logged in" without a login.
Session openSession();
StoreReader openReader();
// The folder of a profile's messenger files; throws for a key uid that would name another.
std::filesystem::path messengerFolder(std::string_view keyUid);
// Reads the store files of a profile that was just opened for login on threads of their own,
// so that the login's first calls find them parsed (store_file_cache.h).
void prereadStoreFiles(std::string_view keyUid);

// Runs `work` on the logged-in profile's store under the store's lock; what it changed is
// written back whole when it returns (nothing when it throws).
template <class Work>
auto withStore(Work&& work) {
  std::lock_guard lock(storeMutex());
  Session session = openSession();
  if constexpr (std::is_void_v<decltype(work(session))>) {
    work(session);
    session.save();
  } else {
    auto result = work(session);
    session.save();
    return result;
  }
}

// Runs `work`, which changes nothing, on the logged-in profile's store files; other reads run
// beside it, a change waits until they are done.
template <class Work>
auto readStore(Work&& work) {
  std::shared_lock lock(storeMutex());
  StoreReader reader = openReader();
  return work(reader);
}

// Sets the contact's "contactRequestState" from its flags: both sides added is Mutual, only we
// Sent, only they Received (or Dismissed once we dismissed it), neither None.
void refreshRelation(Json& contact);
// Accepts the contact's request: the request message accepted (when given) and both sides
// added, so the contact is mutual.
void acceptContactRequest(Session& session, std::string_view key, Json* request);
// A contact record of a chat key nobody added yet, with the key's identity and ENS name.
Json newContactRecord(std::string_view key, std::string_view displayName);
// Milliseconds since the epoch, never the same twice.
std::int64_t nextClock();
// The chat key a peer of this name always has.
std::string peerKey(std::string_view name);
// Whether a text is a chat key the store takes: "0x04" and 128 hexadecimal digits.
bool isChatKey(std::string_view text);
// A message id never used before: "0x" and 64 hexadecimal digits.
std::string newMessageId();

}  // namespace standin::messenger
