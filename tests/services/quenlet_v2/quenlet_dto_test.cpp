// The card records read from the card library's JSON.
#include "services/quenlet_v2/dto/quenlet_dto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace services::quenlet_v2 {
namespace {

using L = QuenletLibraryState;
using R = QuenletReaderState;

// Cases are written as raw JSON text, so that a value of the wrong kind can be set down as easily
// as a right one.
JsonNode parse(const std::string& text) {
  return JsonNode::parse(text);
}

// One lookup by text yields both enums of an event. The first letter must match exactly, while
// later letters may change case and carry underscores: "rEaDY" and "re_a_dy" are both Ready, but
// "Ready" is unknown. Hyphens do count, so "blocked_pin", which loses its underscore and has no
// hyphen, does not match "blocked-pin".
TEST(QuenletEventState, StateTextsMatchTheirFirstLetterExactlyAndTheRestLoosely) {
  struct Case {
    // Kept as JSON source with its quotes, so that the number 16 can stand among the texts.
    std::string state;  // the JSON value of "state"
    L library;
    // Several library states fold into one reader state: ConnectionError, PairingError and NoPCSC
    // all become NoPCSCService, and InternalError becomes UnknownReaderState. The reader state
    // therefore can't be turned back into the library state.
    R reader;
  };
  // "read" and "readyy" show that the whole text is compared, not a prefix of it. The number 16
  // shows that an ordinal is not accepted in place of a text; it ends as unknown without an
  // exception.
  const std::vector<Case> cases = {
      {R"("ready")", L::Ready, R::NotEmpty},
      {R"("connection-error")", L::ConnectionError, R::NoPCSCService},
      {R"("not-quenlet")", L::NotQuenlet, R::NotQuenlet},
      {R"("pairing-error")", L::PairingError, R::NoPCSCService},
      {R"("internal-error")", L::InternalError, R::UnknownReaderState},
      {R"("waiting-for-reader")", L::WaitingForReader, R::PluginReader},
      {R"("waiting-for-card")", L::WaitingForCard, R::InsertQuenlet},
      {R"("connecting-card")", L::ConnectingCard, R::ReadingQuenlet},
      {R"("empty-quenlet")", L::EmptyQuenlet, R::Empty},
      {R"("no-available-pairing-slots")", L::NoAvailablePairingSlots, R::MaxPairingSlotsReached},
      {R"("blocked-pin")", L::BlockedPIN, R::BlockedPIN},
      {R"("blocked-puk")", L::BlockedPUK, R::BlockedPUK},
      {R"("factory-resetting")", L::FactoryResetting, R::FactoryResetting},
      {R"("authorized")", L::Authorized, R::Authorized},
      {R"("cancelled")", L::Cancelled, R::Cancelled},
      {R"("no-pcsc")", L::NoPCSC, R::NoPCSCService},
      {R"("rEaDY")", L::Ready, R::NotEmpty},
      {R"("re_a_dy")", L::Ready, R::NotEmpty},
      {R"("Ready")", L::UnknownReaderState, R::UnknownReaderState},
      {R"("blocked_pin")", L::UnknownReaderState, R::UnknownReaderState},
      {R"("read")", L::UnknownReaderState, R::UnknownReaderState},
      {R"("readyy")", L::UnknownReaderState, R::UnknownReaderState},
      {R"("")", L::UnknownReaderState, R::UnknownReaderState},
      {R"(16)", L::UnknownReaderState, R::UnknownReaderState},
  };
  for (const auto& c : cases) {
    // The value is spliced in as it stands, so 16 gives {"state":16} and "ready" keeps its quotes.
    const QuenletEvent event = toQuenletEvent(parse(R"({"state":)" + c.state + "}"));
    EXPECT_EQ(event.stateString, c.library) << c.state;
    EXPECT_EQ(event.state, c.reader) << c.state;
  }
  // An array in place of the object, and an object without the member, both give the unknown state
  // rather than an exception.
  EXPECT_EQ(toQuenletEvent(parse("[1]")).state, R::UnknownReaderState);
  EXPECT_EQ(toQuenletEvent(parse("{}")).stateString, L::UnknownReaderState);
}

// The records differ in how they treat a key without "0x", so the cases pin the rule of one record
// at a time. Making the rules alike would change texts that other code compares as strings.
TEST(QuenletRecords, PrefixesAndWrongKindsFollowEachRecordsRule) {
  struct Case {
    std::string name;
    std::string got;
    std::string want;
  };
  // The lambda returns the nested record by value, so it outlives the temporary event it is taken
  // from.
  auto info = [](const std::string& json) { return toQuenletEvent(parse(json)).quenletInfo; };
  auto keyPair = [](const std::string& json) { return toQuenletKeyPair(parse(json)); };
  // Wraps the wallet in a list of one. The checked at(0) throws if the reader dropped the element,
  // where an unchecked index would read past the end.
  auto wallet = [](const std::string& json) {
    return toQuenletMetadata(parse(R"({"wallets":[)" + json + "]}")).walletAccounts.at(0);
  };
  // An empty keyUID stays empty, while an empty publicKey of a key pair or wallet becomes "0x".
  // The prefix of a key pair goes on when the member is a text, so an absent or null key stays "".
  // The extended key gets no prefix at all.
  const std::vector<Case> cases = {
      {"keyUID without prefix", info(R"({"quenletInfo":{"keyUID":"ab"}})").keyUID, "0xab"},
      {"keyUID with prefix", info(R"({"quenletInfo":{"keyUID":"0xab"}})").keyUID, "0xab"},
      {"keyUID empty", info(R"({"quenletInfo":{"keyUID":""}})").keyUID, ""},
      {"keyUID not text", info(R"({"quenletInfo":{"keyUID":7}})").keyUID, ""},
      {"key pair without prefix", keyPair(R"({"publicKey":"04aa"})").publicKey, "0x04aa"},
      {"key pair with prefix", keyPair(R"({"publicKey":"0x04aa"})").publicKey, "0x04aa"},
      {"key pair empty", keyPair(R"({"publicKey":""})").publicKey, "0x"},
      {"key pair absent", keyPair(R"({"address":"0x1"})").publicKey, ""},
      {"key pair not text", keyPair(R"({"publicKey":null})").publicKey, ""},
      // Only a missing prefix is added: a key that has one keeps it.
      {"wallet without prefix", wallet(R"({"publicKey":"04bb"})").publicKey, "0x04bb"},
      {"wallet with prefix", wallet(R"({"publicKey":"0x04bb"})").publicKey, "0x04bb"},
      {"wallet empty", wallet(R"({"publicKey":""})").publicKey, "0x"},
      {"extended key unchanged",
       toQuenletExtendedKey(parse(R"({"publicKey":"04cc","xpub":"xpub1"})")).publicKey, "04cc"},
      {"text of another kind", info(R"({"quenletInfo":{"instanceUID":12}})").instanceUID, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;

  // Values of a wrong kind are not converted: the text "3" does not become 3, and 1 does not
  // become true. The field is left at 0 or false, and the good member beside them is still read.
  const QuenletInfo wrongKinds =
      info(R"({"quenletInfo":{"availableSlots":"3","initialized":1,"version":"3.1"}})");
  EXPECT_EQ(wrongKinds.availableSlots, 0);
  EXPECT_FALSE(wrongKinds.initialized);
  EXPECT_EQ(wrongKinds.version, "3.1");
  // 4.5 is a number but no integer, so the PUK count is 0 and not a truncated 4. The neighbouring
  // members show that the rest of the record survives it.
  const QuenletStatus status = toQuenletEvent(parse(R"({"quenletStatus":{
      "remainingAttemptsPIN":2,"remainingAttemptsPUK":4.5,"keyInitialized":true,"path":"m/1"}})"))
                                   .quenletStatus;
  EXPECT_EQ(status.remainingAttemptsPIN, 2);
  EXPECT_EQ(status.remainingAttemptsPUK, 0);
  EXPECT_TRUE(status.keyInitialized);
  EXPECT_EQ(status.path, "m/1");
}

// The element 5 is no object, yet it takes a place in the list as an empty record, so positions in
// walletAccounts match those in the JSON. Its publicKey is "" and not "0x", because the member is
// absent rather than empty.
TEST(QuenletRecords, MetadataListsEveryWalletElementInOrder) {
  const QuenletMetadata metadata = toQuenletMetadata(
      parse(R"({"name":"Card","wallets":[5,{"path":"m/0","address":"0xa","publicKey":"04"}]})"));
  EXPECT_EQ(metadata.name, "Card");
  // Asserted rather than expected, because the indexes below would run past a shorter list.
  ASSERT_EQ(metadata.walletAccounts.size(), 2u);
  EXPECT_EQ(metadata.walletAccounts[0].path, "");
  EXPECT_EQ(metadata.walletAccounts[0].publicKey, "");
  EXPECT_EQ(metadata.walletAccounts[1].path, "m/0");
  EXPECT_EQ(metadata.walletAccounts[1].address, "0xa");
  EXPECT_EQ(metadata.walletAccounts[1].publicKey, "0x04");
  // A lone wallet object is not taken for a list of one; it gives no wallets.
  EXPECT_TRUE(toQuenletMetadata(parse(R"({"wallets":{"path":"m"}})")).walletAccounts.empty());
  // A status signal's metadata goes through the same reader.
  EXPECT_EQ(toQuenletEvent(parse(R"({"metadata":{"name":"N"}})")).metadata.name, "N");
}

// The whisper and encryption keys can come under two names. Presence alone decides which is read,
// so a first name holding null still hides a usable second one.
TEST(QuenletRecords, ExportedKeysTakeTheFirstNamePresentWhateverItHolds) {
  const QuenletExportedKeys keys = toQuenletExportedKeys(parse(R"({
      "whisperPrivateKey":{"publicKey":"0xw1"},"whisperKey":{"publicKey":"0xw2"},
      "encryptionPrivateKey":null,"encryptionKey":{"publicKey":"0xe2"},
      "eip1581Key":{"address":"0xeip"},
      "masterKey":{"address":"0xm","privateKey":"0xp"},
      "extendedPublicKey":{"xpub":"xpubA","chainCode":"cc"},
      "masterKeyAddress":"0xignored"})"));
  EXPECT_EQ(keys.whisperKey.publicKey, "0xw1");
  EXPECT_EQ(keys.encryptionKey.publicKey, "");  // "encryptionPrivateKey" wins, though null
  EXPECT_EQ(keys.eip1581Key.address, "0xeip");
  EXPECT_EQ(keys.masterKey.privateKey, "0xp");
  // The JSON has no wallet key, so the record keeps its empty defaults.
  EXPECT_EQ(keys.walletKey.address, "");
  EXPECT_EQ(keys.extendedPublicKey.xpub, "xpubA");
  EXPECT_EQ(keys.extendedPublicKey.chainCode, "cc");
  // A top-level "masterKeyAddress" in the JSON does not reach the field of that name; it stays
  // empty although the text is there.
  EXPECT_EQ(keys.masterKeyAddress, "");
  // A null document gives a record of empty keys instead of an exception.
  EXPECT_EQ(toQuenletExportedKeys(parse("null")).whisperKey.publicKey, "");
}

// Both the names and the positions of the enumerators are part of the contract. An enumerator
// inserted ahead of FactoryResetQuenlet would move it from 22 and Load from 23.
TEST(QuenletAction, NamesAreTheWireFormAndOrdinalsTheCodes) {
  EXPECT_EQ(core::json::enumText(QuenletAction::FactoryResetQuenlet), "FactoryResetQuenlet");
  EXPECT_EQ(static_cast<int>(QuenletAction::FactoryResetQuenlet), 22);
  EXPECT_EQ(static_cast<int>(QuenletAction::Load), 23);
  EXPECT_EQ(quenletActionNamed("ChangeQuenletPIN"), QuenletAction::ChangeQuenletPIN);
  // Action names match with exact case, unlike the later letters of the state texts, and a miss is
  // nullopt rather than a default action.
  EXPECT_EQ(quenletActionNamed("changequenletpin"), std::nullopt);
  // Walks the whole table, so that a new member is covered without a new line here. Two actions
  // sharing a name would fail, since the lookup can give back just one of them.
  for (const auto& [action, name] : core::json::kEnumTexts<QuenletAction>.members)
    EXPECT_EQ(quenletActionNamed(name), action) << name;
}

}  // namespace
}  // namespace services::quenlet_v2
