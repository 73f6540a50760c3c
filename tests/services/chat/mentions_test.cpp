// Mentions between key form and name form, as one table: whole tokens only, the whole chat
// both ways, ENS names in any case, names of any script.
#include "services/chat/mentions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace services::chat {
namespace {

using contacts::ContactsDto;

std::string key(char digit) {
  return "0x04" + std::string(128, digit);
}

ContactsDto named(char digit, std::string displayName) {
  ContactsDto contact;
  contact.id = key(digit);
  contact.displayName = std::move(displayName);
  return contact;
}

std::vector<ContactsDto> contactList() {
  ContactsDto ens = named('e', "Someone");
  ens.name = "alice.eth";
  ens.ensVerified = true;
  ContactsDto subdomain = named('3', "Zed");
  subdomain.name = "zed.mirvok.eth";
  ContactsDto nicknamed = named('f', "Frank");
  nicknamed.localNickname = "Boss";
  return {named('a', "ali"),
          named('b', "alice"),
          named('c', "Bob"),
          named('d', "Ann Lee"),
          ens,
          named('1', "Мария"),
          named('2', "Ann Lee Smith"),
          nicknamed,
          subdomain};
}

struct Case {
  const char* what;
  std::string text;
  std::string expected;
};

TEST(Mentions, KeysToNames) {
  const Case cases[] = {
      {"empty", "", ""},
      {"the whole chat", "@0x00001 look", "@everyone look"},
      {"a longer key is no whole-chat mention", "@0x000012", "@0x000012"},
      {"a contact's key", "hi @" + key('b') + "!", "hi @alice!"},
      {"twice", "@" + key('c') + " @" + key('c'), "@Bob @Bob"},
      {"a capital X stays", "@0X" + key('b').substr(2), "@0X" + key('b').substr(2)},
      {"the display name rule", "@" + key('e') + " @" + key('f'), "@alice.eth @Boss"},
      {"a key of nobody listed", "@" + key('9'), "@" + key('9')},
      {"more digits than the key", "@" + key('b') + "ff", "@" + key('b') + "ff"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(replacePubKeysWithNames(contactList(), c.text), c.expected) << c.what;
  }
  EXPECT_EQ(replacePubKeysWithNames({}, "@0x00001"), "@everyone");
}

TEST(Mentions, NamesToKeys) {
  const Case cases[] = {
      {"empty", "", ""},
      {"the whole chat", "@everyone look", "@0x00001 look"},
      {"not the whole chat", "@everyones", "@everyones"},
      {"a name and its longer sibling", "@ali @alice", "@" + key('a') + " @" + key('b')},
      {"the longer first", "@alice @ali", "@" + key('b') + " @" + key('a')},
      {"any ASCII case", "@BOB, @bob.", "@" + key('c') + ", @" + key('c') + "."},
      {"a two-word name stays", "@Ann Lee", "@Ann Lee"},
      {"a three-word name", "@ann lee smith!", "@" + key('2') + "!"},
      {"an ENS name in capitals", "@ALICE.ETH hi", "@" + key('e') + " hi"},
      {"the maker's subdomain", "@Zed.Mirvok.Eth?", "@" + key('3') + "?"},
      {"no whole ENS name", "@alice.ethereum", "@" + key('b') + ".ethereum"},
      {"a name of another script", "@Мария привет", "@" + key('1') + " привет"},
      {"a name followed by letters of another script", "@aliцe", "@aliцe"},
      {"a nickname", "@boss", "@" + key('f')},
      {"a key stays", "@0x000012", "@0x000012"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(replaceNamesWithPubKeys(contactList(), c.text), c.expected) << c.what;
  }
  EXPECT_EQ(replaceNamesWithPubKeys({}, "@everyone"), "@0x00001");
}

TEST(Mentions, BothWaysGiveTheTextBack) {
  const std::string names = "@everyone: @alice, @ali and @Bob meet @Мария";
  const std::string keys = replaceNamesWithPubKeys(contactList(), names);
  EXPECT_EQ(replacePubKeysWithNames(contactList(), keys), names);
}

}  // namespace
}  // namespace services::chat
