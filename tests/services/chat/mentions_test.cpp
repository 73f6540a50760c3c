// Mentions between key form and name form, as one table of both ways: whole tokens only, the
// whole chat both ways, ENS names in any case, names of any script.
#include "services/chat/mentions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace services::chat {
namespace {

using contacts::ContactsDto;

// Builds a key of full length from one repeated hex digit, so each contact is told apart by a
// single character.
std::string key(char digit) {
  return "0x04" + std::string(128, digit);
}

ContactsDto named(char digit, std::string displayName) {
  ContactsDto contact;
  contact.id = key(digit);
  contact.displayName = std::move(displayName);
  return contact;
}

// The names overlap on purpose of the table: "ali" begins "alice", which begins "alice.eth", and
// "Ann Lee" begins "Ann Lee Smith". A search that stopped at the first matching prefix would pick
// the wrong contact.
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

enum class Way { ToNames, ToKeys };

// The text and expected result are in the direction given by way; what only labels a failure.
struct Case {
  const char* what;
  Way way;
  std::string text;
  std::string expected;
};

// A mention ends where its token ends. The dot in "@alice.ethereum" ends "alice", so that part
// becomes a key, while "@aliцe" stays whole because the Cyrillic letter continues the word.
// Matching names ignores case, but text outside the mention, such as the final "!", is kept as it
// was.
TEST(Mentions, OneTableBothWays) {
  const Case cases[] = {
      {"empty", Way::ToNames, "", ""},
      {"empty", Way::ToKeys, "", ""},
      {"the whole chat", Way::ToNames, "@0x00001 look", "@everyone look"},
      {"the whole chat", Way::ToKeys, "@everyone look", "@0x00001 look"},
      {"a longer key is no whole-chat mention", Way::ToNames, "@0x000012", "@0x000012"},
      {"a key stays", Way::ToKeys, "@0x000012", "@0x000012"},
      {"not the whole chat", Way::ToKeys, "@everyones", "@everyones"},
      {"a contact's key", Way::ToNames, "hi @" + key('b') + "!", "hi @alice!"},
      {"twice", Way::ToNames, "@" + key('c') + " @" + key('c'), "@Bob @Bob"},
      {"a capital X stays", Way::ToNames, "@0X" + key('b').substr(2), "@0X" + key('b').substr(2)},
      {"the display name rule", Way::ToNames, "@" + key('e') + " @" + key('f'), "@alice.eth @Boss"},
      {"a key of nobody listed", Way::ToNames, "@" + key('9'), "@" + key('9')},
      {"more digits than the key", Way::ToNames, "@" + key('b') + "ff", "@" + key('b') + "ff"},
      {"a name and its longer sibling", Way::ToKeys, "@ali @alice",
       "@" + key('a') + " @" + key('b')},
      {"the longer first", Way::ToKeys, "@alice @ali", "@" + key('b') + " @" + key('a')},
      {"a display name as written", Way::ToKeys, "@Bob", "@" + key('c')},
      {"any ASCII case", Way::ToKeys, "@BOB, @bob.", "@" + key('c') + ", @" + key('c') + "."},
      {"a two-word name stays", Way::ToKeys, "@Ann Lee", "@Ann Lee"},
      {"a three-word name", Way::ToKeys, "@ann lee smith!", "@" + key('2') + "!"},
      {"an ENS name in capitals", Way::ToKeys, "@ALICE.ETH hi", "@" + key('e') + " hi"},
      {"the maker's subdomain", Way::ToKeys, "@Zed.Mirvok.Eth?", "@" + key('3') + "?"},
      {"no whole ENS name", Way::ToKeys, "@alice.ethereum", "@" + key('b') + ".ethereum"},
      {"a name of another script", Way::ToKeys, "@Мария привет", "@" + key('1') + " привет"},
      {"a name followed by letters of another script", Way::ToKeys, "@aliцe", "@aliцe"},
      {"a nickname", Way::ToKeys, "@boss", "@" + key('f')},
  };
  for (const auto& c : cases) {
    // The contact list is built anew for every call, so no row can affect another.
    const std::string got = c.way == Way::ToNames ? replacePubKeysWithNames(contactList(), c.text)
                                                  : replaceNamesWithPubKeys(contactList(), c.text);
    EXPECT_EQ(got, c.expected) << c.what << (c.way == Way::ToNames ? " (to names)" : " (to keys)");
  }
  // The whole chat needs no contact.
  EXPECT_EQ(replacePubKeysWithNames({}, "@0x00001"), "@everyone");
  // The whole-chat mention has a fixed id of its own, so it must work both ways with an empty
  // contact list.
  EXPECT_EQ(replaceNamesWithPubKeys({}, "@everyone"), "@0x00001");
}

// The round trip gives the same text only because each name is written exactly as its contact
// displays it. "@BOB" would come back as "@Bob", and a contact with a nickname would come back
// under the nickname.
TEST(Mentions, BothWaysGiveTheTextBack) {
  const std::string names = "@everyone: @alice, @ali and @Bob meet @Мария";
  // Here "@alice" and "@ali" stand side by side, so a wrong prefix match would swap or damage a
  // key and the text would not come back.
  const std::string keys = replaceNamesWithPubKeys(contactList(), names);
  EXPECT_EQ(replacePubKeysWithNames(contactList(), keys), names);
}

}  // namespace
}  // namespace services::chat
