// ENS lookups, contact info, user links and profile showcases over the stand-in: each task's
// result reaches its slot and its event, failures are logged with their records.
#include <gtest/gtest.h>

#include "backend/lib_bindings.h"
#include "contacts_fixture.h"
#include "services/contacts/ens.h"

namespace services::contacts::testing {
namespace {

using Strings = std::vector<std::string>;

class ContactLookups : public ContactsTest {
 protected:
  // Marks first, so that the one event expected belongs to this lookup. The check on the names
  // does not stop the test, hence the null result when no event came instead of a read past the
  // end.
  std::shared_ptr<ResolvedContactArgs> lookUp(const std::string& value) {
    mark();
    service->lookupContact(value, "uuid-1", "reason-1");
    deliverTaskResults();
    EXPECT_EQ(eventNames(), Strings{"ensResolved"});
    return events.empty() ? nullptr : argsAt<ResolvedContactArgs>(0);
  }

  // The params of the latest call of `method` since the last mark.
  JsonNode paramsOf(const std::string& method) {
    JsonNode found;
    // There is no early exit: a later call of the same method overwrites the earlier params.
    // Without such a call the result stays a default-built node, which equals none of the arrays
    // the tests compare with.
    for (const auto& [name, params] : rpcCalls())
      if (name == method) found = params;
    return found;
  }

  static std::string peer(const char* name) {
    return backend::takeLibraryText(standin_peer_create(name));
  }
};

TEST_F(ContactLookups, TheEnsSubdomain) {
  EXPECT_EQ(addDomain("alice.eth"), "alice.eth");
  EXPECT_EQ(addDomain("alice"), "alice.mirvok.eth");
  // The suffix is added even to an empty name, so addDomain is no validity check;
  // isAcceptableEnsName has to turn such names away before a lookup.
  EXPECT_EQ(addDomain(""), ".mirvok.eth");
  // The record is kept under the full name, so the short "alice" below resolves only if the suffix
  // is added before the backend is asked.
  standin_set_ens_name("alice.mirvok.eth", keyOf('a').c_str(), "0xA11CE");
  EXPECT_EQ(publicKeyOf(1, "alice"), keyOf('a'));
  EXPECT_EQ(addressOf(1, "alice.mirvok.eth"), "0xA11CE");
  // A refused call comes back as an empty key, the same answer as for a name without a record;
  // callers of publicKeyOf see no exception.
  failNext("ens_publicKeyOf");
  EXPECT_EQ(publicKeyOf(1, "alice"), "");
  const auto sent = rpcCalls();
  EXPECT_EQ(sent.back().second, JsonNode::array({1, "alice.mirvok.eth"}));
}

// Which names go to the backend, and as what: the ".eth" test ignores ASCII letter case and the
// name stays as typed; a name the ENS would refuse is never asked about.
TEST_F(ContactLookups, EnsNamesAreCheckedBeforeAnyLookup) {
  struct Case {
    std::string name;
    bool acceptable;
    std::string full;  // addDomain of an acceptable name
  };
  // The length limit counts the typed name, not the full one: 255 letters pass although the suffix
  // of 11 makes 266, and 256 fail. The NUL row passes its length of 3, since the string would
  // otherwise end at "a". The rows with broken UTF-8 split their literal because a "b" directly
  // after a hex escape would be read as one more hex digit.
  const Case cases[] = {
      {"Alice.ETH", true, "Alice.ETH"},
      {"alice.Eth", true, "alice.Eth"},
      {"$ab", true, "$ab.mirvok.eth"},
      {"a'b", true, "a'b.mirvok.eth"},
      {"a_b-c", true, "a_b-c.mirvok.eth"},
      {"straße", true, "straße.mirvok.eth"},
      {"Привет.eth", true, "Привет.eth"},
      {std::string(255, 'a'), true, std::string(255, 'a') + ".mirvok.eth"},
      // The keycaps ENS takes: "#" or "*" and the enclosing keycap, with or without the
      // emoji variation selector between.
      {"#\uFE0F\u20E3", true, "#\uFE0F\u20E3.mirvok.eth"},
      {"*\uFE0F\u20E3", true, "*\uFE0F\u20E3.mirvok.eth"},
      {"#\u20E3", true, "#\u20E3.mirvok.eth"},
      {"a*\u20E3b.eth", true, "a*\u20E3b.eth"},
      {"1\uFE0F\u20E3", true, "1\uFE0F\u20E3.mirvok.eth"},
      {"#\uFE0F", false, ""},
      {"#", false, ""},
      {"#\uFE0F\uFE0F\u20E3", false, ""},
      // What a NUL typed in QML arrives as.
      {"a\uFFFDb", false, ""},
      {"\uFFFD.eth", false, ""},
      {"", false, ""},
      {"a b", false, ""},
      {"a\tb", false, ""},
      {"a\u00A0b", false, ""},
      {"a\u3000b", false, ""},
      {std::string("a\0b", 3), false, ""},
      {"a\nb", false, ""},
      {"a\x7F", false, ""},
      {"a\u0085b", false, ""},
      {"\"alice\"", false, ""},
      {"alice..eth", false, ""},
      {".eth", false, ""},
      {"alice.", false, ""},
      {std::string(256, 'a'), false, ""},
      {std::string(100000, 'a'), false, ""},
      {"a\xFF"
       "b",
       false, ""},
      {"a\xC0\xAF"
       "b",
       false, ""},
  };
  for (const auto& c : cases) {
    // Cut to 40 bytes, because one row is 100000 letters long and would flood the output of a
    // failure.
    SCOPED_TRACE(c.name.substr(0, 40));
    EXPECT_EQ(isAcceptableEnsName(c.name), c.acceptable);
    if (c.acceptable) {
      EXPECT_EQ(addDomain(c.name), c.full);
    }
  }
  // Each sign stands between two letters, so "a#b" and "a*b" fail here although both signs pass
  // above as part of a keycap. The ASCII punctuation left out of this list, namely $ ' - . and _,
  // is what the accepted rows use.
  for (const char c : std::string_view("!\"#%&()*+,/:;<=>?@[\\]^`{|}~")) {
    EXPECT_FALSE(isAcceptableEnsName(std::string("a") + c + "b")) << c;
  }
  // Counting starts after the checks above, so the zero below covers just the refused names. An
  // empty answer alone would prove little, as an unknown name gives one too.
  mark();
  for (const auto& c : cases) {
    if (c.acceptable) continue;
    EXPECT_EQ(publicKeyOf(1, c.name), "");
    EXPECT_EQ(addressOf(1, c.name), "");
  }
  EXPECT_EQ(callsSinceMark("ens_publicKeyOf") + callsSinceMark("ens_addressOf"), 0u);
  // The counterpart of the zero count: an acceptable name does reach the backend, with its
  // capitals kept and no second suffix. It resolves to nothing because no record was set for it.
  EXPECT_EQ(publicKeyOf(1, "Alice.ETH"), "");
  EXPECT_EQ(rpcCalls().back().second, JsonNode::array({1, "Alice.ETH"}));
}

TEST_F(ContactLookups, NamesAndKeysResolve) {
  standin_set_ens_name("alice.mirvok.eth", keyOf('a').c_str(), "0xA11CE");
  auto found = lookUp("alice");
  EXPECT_EQ(found->pubkey, keyOf('a'));
  EXPECT_EQ(found->address, "0xA11CE");
  EXPECT_EQ(found->uuid, "uuid-1");
  EXPECT_EQ(found->reason, "reason-1");
  EXPECT_EQ(paramsOf("ens_addressOf"), JsonNode::array({1, "alice.mirvok.eth"}));

  // A name without a record still raises the event, with both results empty. The uuid and reason
  // come back unchanged, so the asker can match the answer to its request.
  auto unknown = lookUp("nobody");
  EXPECT_EQ(unknown->pubkey, "");
  EXPECT_EQ(unknown->address, "");
  EXPECT_EQ(unknown->uuid, "uuid-1");
  EXPECT_EQ(unknown->reason, "reason-1");

  // Keys are answered without asking the backend.
  const std::string compressed = backend::takeLibraryText(
      MultiformatSerializePublicKey(("0xe701" + keyOf('b').substr(2)).c_str(), "z"));
  // A value that starts like a key but is too short, or is a bare "0x", gives an empty key and is
  // not tried as a name. A compressed key is returned as it was given, not expanded.
  const std::pair<std::string, std::string> keys[] = {{keyOf('b'), keyOf('b')},
                                                      {"0x04" + std::string(100, 'b'), ""},
                                                      {"0x", ""},
                                                      {compressed, compressed}};
  for (const auto& [value, expected] : keys) {
    auto answer = lookUp(value);
    EXPECT_EQ(answer->pubkey, expected) << value;
    EXPECT_EQ(answer->address, "") << value;
    EXPECT_EQ(callsSinceMark("ens_publicKeyOf") + callsSinceMark("ens_addressOf"), 0u);
  }

  // A result the slot cannot read is logged and answers nothing.
  mark();
  // Calls the slot directly with well-formed JSON that lacks the fields of a result, a case the
  // normal path through a task would not produce.
  fake().callSlot(service->vptr(), "ensResolved", {std::string(R"({"id":"x"})")});
  EXPECT_EQ(eventNames(), Strings{});
  EXPECT_EQ(errorLines("error resolving ENS").size(), 1u);
}

TEST_F(ContactLookups, ContactInfoOfAPeerAndOfNobody) {
  const std::string bob = peer("Bob");
  // Stores an alias before the request. The answer below carries an empty alias, which must not
  // wipe the stored one, while its display name is taken over.
  service->processReceivedContacts(JsonNode::array({{{"id", bob}, {"alias", "Stored Alias"}}}));
  // The merge keeps what the answer lacks.
  scriptResult("tevuext_requestContactInfoFromMailserver",
               {{"id", bob}, {"displayName", "Bobby"}, {"alias", ""}});
  mark();
  service->requestContactInfo(bob);
  deliverTaskResults();
  ASSERT_EQ(eventNames(), Strings{"contactInfoRequestFinished"});
  EXPECT_TRUE(argsAt<ContactInfoRequestArgs>(0)->ok);
  EXPECT_EQ(argsAt<ContactInfoRequestArgs>(0)->publicKey, bob);
  EXPECT_EQ(service->getContactById(bob).displayName, "Bobby");
  EXPECT_EQ(service->getContactById(bob).alias, "Stored Alias");
  EXPECT_EQ(paramsOf("tevuext_requestContactInfoFromMailserver"), JsonNode::array({bob}));

  // The stand-in answers with the peer's own profile.
  service->requestContactInfo(bob);
  deliverTaskResults();
  // The scripted answer served the first request only. The second one replaces "Bobby" with "Bob",
  // so a stored name gives way to a non-empty newer one.
  EXPECT_EQ(service->getContactById(bob).displayName, "Bob");

  const std::string nobody = keyOf('f');
  mark();
  // No peer was created for this key, so the request fails. The finished event is raised all the
  // same, and its ok flag is what tells the outcomes apart.
  service->requestContactInfo(nobody);
  deliverTaskResults();
  ASSERT_EQ(eventNames(), Strings{"contactInfoRequestFinished"});
  EXPECT_FALSE(argsAt<ContactInfoRequestArgs>(0)->ok);
  const auto lines = errorLines("error requesting contact info");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("publicKey=" + nobody), std::string::npos);
  EXPECT_EQ(service->getContactById(nobody).displayName, "");
}

TEST_F(ContactLookups, AnAnswerAboutAnotherKeyIsRefused) {
  const std::string asked = keyOf('c');
  for (const JsonNode& answer :
       {JsonNode{{"id", keyOf('d')}, {"displayName", "Impostor"}}, JsonNode(nullptr)}) {
    scriptResult("tevuext_requestContactInfoFromMailserver", answer);
    mark();
    service->requestContactInfo(asked);
    deliverTaskResults();
    ASSERT_EQ(eventNames(), Strings{"contactInfoRequestFinished"});
    EXPECT_FALSE(argsAt<ContactInfoRequestArgs>(0)->ok);
  }
  // Two lines, one for the foreign key and one for the null answer, although the loop marked in
  // between. The table stays empty: neither the asked key nor the other one gets a record.
  EXPECT_EQ(errorLines("contact info is not of the requested key").size(), 2u);
  EXPECT_TRUE(service->getContacts().empty());
}

TEST_F(ContactLookups, UserLinks) {
  const std::string bob = peer("Bob");
  standin_set_ens_name("bob.mirvok.eth", bob.c_str(), "0xB0B");
  const std::string compressed = service->getContactById(bob).compressedPubKey;
  EXPECT_EQ(service->shareUserUrlWithChatKey(bob), "https://mirvok.app/u#" + compressed);
  EXPECT_EQ(service->shareUserUrlWithENS(bob), "https://mirvok.app/u#bob.mirvok.eth");
  // Only the start is compared, since the rest of this link carries encoded data; its path goes on
  // with "/u/" where the other two links have "/u#".
  EXPECT_TRUE(service->shareUserUrlWithData(bob).starts_with("https://mirvok.app/u/"));
  const std::string other = keyOf('e');
  // A key without an ENS name gives an empty link and an error line that names the key.
  EXPECT_EQ(service->shareUserUrlWithENS(other), "");
  const auto lines = errorLines("Error getting user url with ens name");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("pubkey=" + other), std::string::npos);
  failNext("sharedurls_shareUserURLWithData");
  EXPECT_EQ(service->shareUserUrlWithData(bob), "");
  failNext("sharedurls_shareUserURLWithChatKey");
  EXPECT_EQ(service->shareUserUrlWithChatKey(bob), "");
  EXPECT_EQ(errorLines("Error getting user url with data").size(), 1u);
  EXPECT_EQ(errorLines("Error getting user url with chat key").size(), 1u);
}

// Several lists are null, and the showcase must still load with them. The address has mixed letter
// case on purpose: the search by address below asks for "0xabc".
JsonNode showcaseOf(const std::string& key) {
  return {{"contactId", key},
          {"communities", nullptr},
          {"accounts", JsonNode::array({{{"address", "0xAbC"}, {"name", "main"}, {"order", 2}}})},
          {"collectibles", nullptr},
          {"verifiedTokens", JsonNode::array({{{"symbol", "ETH"}}})},
          {"unverifiedTokens", nullptr},
          {"socialLinks", nullptr}};
}

TEST_F(ContactLookups, AContactsShowcaseWithTheValidationEchoed) {
  const std::string key = keyOf('a');
  ASSERT_EQ(standin_set_showcase(key.c_str(), showcaseOf(key).dump().c_str()), 1);
  for (bool validate : {true, false}) {
    mark();
    service->requestProfileShowcaseForContact(key, validate);
    deliverTaskResults();
    ASSERT_EQ(eventNames(), Strings{"contactProfileShowcaseLoaded"});
    const auto loaded = argsAt<ProfileShowcaseForContactArgs>(0);
    EXPECT_EQ(loaded->validated, validate);
    EXPECT_EQ(loaded->profileShowcase.contactId, key);
    EXPECT_EQ(loaded->profileShowcase.verifiedTokens.at(0).symbol, "ETH");
  }
  // Sees the calls of the last round only, so the flag is false here; the round with true was cut
  // off by the second mark.
  EXPECT_EQ(paramsOf("tevuext_getProfileShowcaseForContact"), JsonNode::array({key, false}));

  // No showcase (null) and a failed call: logged, nothing announced.
  mark();
  service->requestProfileShowcaseForContact(keyOf('b'), false);
  deliverTaskResults();
  // Set only after the first request was delivered, as that request calls the same method and
  // would use up the failure. This order also makes the second log line the refused call.
  failNext("tevuext_getProfileShowcaseForContact");
  service->requestProfileShowcaseForContact(key, false);
  deliverTaskResults();
  EXPECT_EQ(eventNames(), Strings{});
  const auto lines = errorLines("Error requesting profile showcase for a contact");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].find("refused"), std::string::npos) << lines[1];
}

TEST_F(ContactLookups, ShowcasedAccountsOfAnAddress) {
  const std::string key = keyOf('a');
  ASSERT_EQ(standin_set_showcase(key.c_str(), showcaseOf(key).dump().c_str()), 1);
  mark();
  service->fetchProfileShowcaseAccountsByAddress("0xabc");
  deliverTaskResults();
  ASSERT_EQ(eventNames(), Strings{"profileShowcaseAccountsByAddressFetched"});
  auto fetched = argsAt<ProfileShowcaseForContactArgs>(0);
  ASSERT_EQ(fetched->profileShowcase.accounts.size(), 1u);
  EXPECT_EQ(fetched->profileShowcase.accounts[0].name, "main");
  EXPECT_EQ(fetched->profileShowcase.accounts[0].order, 2);
  // The search by address takes no validation flag, so the shared args type reports false.
  EXPECT_FALSE(fetched->validated);

  // No account (null), and a failed call: logged, and still announced with no accounts.
  mark();
  service->fetchProfileShowcaseAccountsByAddress("0xdef");
  deliverTaskResults();
  failNext("tevuext_getProfileShowcaseAccountsByAddress");
  service->fetchProfileShowcaseAccountsByAddress("0xabc");
  deliverTaskResults();
  ASSERT_EQ(eventNames(), (Strings{"profileShowcaseAccountsByAddressFetched",
                                   "profileShowcaseAccountsByAddressFetched"}));
  // Index 0 is the null answer and index 1 the failed call. Both carry an empty list, so a handler
  // can't tell them from an address nobody shows; only the log does.
  EXPECT_TRUE(argsAt<ProfileShowcaseForContactArgs>(0)->profileShowcase.accounts.empty());
  EXPECT_TRUE(argsAt<ProfileShowcaseForContactArgs>(1)->profileShowcase.accounts.empty());
  const auto lines = errorLines("onProfileShowcaseAccountsByAddressFetched");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("msg=\"invalid response\""), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace services::contacts::testing
