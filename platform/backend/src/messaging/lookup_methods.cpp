// What the client looks up about other users: ENS names (from the one ENS table), a contact's
// profile as the network's storage nodes would give it (the store's record, else a simulated
// peer's), the shareable links of a user and the profile showcases set for a key.

#include "ascii_case.h"
#include "communities/share_link_text.h"
#include "messaging/chat_keys.h"
#include "messaging/ens_names.h"
#include "messaging/messenger_store.h"
#include "methods.h"

namespace standin {
namespace {

using messenger::Session;
using messenger::withStore;

std::string ensNameParam(const Json& params) {
  if (!param(params, 0).is_number_integer())
    throw RpcFailure(-32602, "invalid params: the chain id must be an integer");
  return textParam(params, 1);
}

std::string chatKeyParam(const Json& params) {
  std::string key = textParam(params, 0);
  if (!messenger::isChatKey(key)) throw RpcFailure(-32602, "invalid public key: " + key);
  return key;
}

// The name a user shows: the profile's own, a stored contact's or a peer's.
std::string displayNameOf(Session& session, const std::string& key) {
  if (key == session.ownKey()) return session.ownDisplayName();
  if (const Json* contact = session.findContact(key)) return stringMember(*contact, "displayName");
  if (const Json* peer = session.findPeer(key)) return stringMember(*peer, "name");
  return {};
}

Json contactInfo(const Json& params) {
  const std::string key = chatKeyParam(params);
  return withStore([&](Session& session) -> Json {
    if (const Json* contact = session.findContact(key)) return *contact;
    if (const Json* peer = session.findPeer(key))
      return messenger::newContactRecord(key, stringMember(*peer, "name"));
    throw RpcFailure(-32000, "contact not found: " + key);
  });
}

// Every showcased account of an address; null (the backend's empty answer) when there is none.
Json accountsOf(const Json& params) {
  const std::string address = textParam(params, 0);
  return withStore([&](Session& session) {
    Json found = Json::array();
    for (const auto& [key, showcase] : session.peekShowcases().items()) {
      auto accounts = showcase.find("accounts");
      if (!showcase.is_object() || accounts == showcase.end() || !accounts->is_array()) continue;
      for (const auto& account : *accounts)
        if (equalsIgnoringCase(stringMember(account, "address"), address)) found.push_back(account);
    }
    return found.empty() ? Json() : found;
  });
}

}  // namespace

void addLookupMethods(MethodTable& table) {
  addEnsMethods(table);
  table["ens_publicKeyOf"] = [](const Json& params) {
    return Json(ensEntryOfName(ensNameParam(params)).publicKey);
  };
  table["ens_addressOf"] = [](const Json& params) {
    return Json(ensEntryOfName(ensNameParam(params)).address);
  };
  table["tevuext_requestContactInfoFromMailserver"] = contactInfo;
  table["sharedurls_shareUserURLWithData"] = [](const Json& params) {
    const std::string key = chatKeyParam(params);
    const std::string name =
        withStore([&](Session& session) { return displayNameOf(session, key); });
    return Json(std::string(kShareLinkBase) + "u/" + base64Url(Json{{"displayName", name}}.dump()) +
                "#" + shortChatKey(key));
  };
  table["sharedurls_shareUserURLWithChatKey"] = [](const Json& params) {
    return Json(std::string(kShareLinkBase) + "u#" + shortChatKey(chatKeyParam(params)));
  };
  table["sharedurls_shareUserURLWithENS"] = [](const Json& params) {
    const std::string key = chatKeyParam(params);
    const EnsEntry ens = ensEntryOfKey(key);
    if (ens.name.empty()) throw RpcFailure(-32000, "no ENS name for the key");
    return Json(std::string(kShareLinkBase) + "u#" + ens.name);
  };
  table["tevuext_getProfileShowcaseForContact"] = [](const Json& params) {
    const std::string key = textParam(params, 0);
    if (!param(params, 1).is_boolean())
      throw RpcFailure(-32602, "invalid params: validate must be a boolean");
    return withStore([&](Session& session) {
      const Json& showcases = session.peekShowcases();
      auto found = showcases.find(key);
      return found != showcases.end() ? *found : Json();
    });
  };
  table["tevuext_getProfileShowcaseAccountsByAddress"] = accountsOf;
}

}  // namespace standin
