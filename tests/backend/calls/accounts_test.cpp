#include "backend/accounts.h"

#include "calls_fixture.h"
#include "core/json/reader_errors.h"

namespace backend::testing {
namespace {

using Accounts = CallsTest;

// 130 hex digits without "0x"; with the prefix the text is 132 characters long, the length the
// deserialize test cuts down.
const std::string key130 = "04" + std::string(128, 'c');

// The "0x" is dropped if present and "0xe701" put in front, so both spellings of the key reach the
// library as one text. The second argument is "z" in both calls.
TEST_F(Accounts, SerializeSendsTheSameTextWithOrWithoutPrefix) {
  serializeCompressedPk("0x" + key130);
  serializeCompressedPk(key130);
  EXPECT_EQ(arguments("MultiformatSerializePublicKey"),
            std::vector<std::string>(2, "0xe701" + key130));
  EXPECT_EQ(arguments("MultiformatSerializePublicKey", 1), std::vector<std::string>(2, "z"));
}

// A key already in uncompressed form comes back as it is, without a library call; any other text
// is sent on and its reply cleaned up.
TEST_F(Accounts, DeserializeSkipsTheBackendForAnUncompressedKey) {
  const std::string uncompressed = "0x" + key130;
  EXPECT_EQ(deserializeCompressedPk(uncompressed).result, uncompressed);
  EXPECT_TRUE(arguments("MultiformatDeserializePublicKey").empty());

  // 131 of the 132 characters: it still starts with "0x04", so this shows that the prefix alone
  // does not earn the shortcut; the length counts too.
  const std::string shorter = uncompressed.substr(0, 131);
  // The leading "fe701" is cut from the reply and "0x" put in front: "fe70104ab" becomes "0x04ab".
  standin_script_reply("MultiformatDeserializePublicKey", "fe70104ab");
  EXPECT_EQ(deserializeCompressedPk(shorter).result, "0x04ab");
  EXPECT_EQ(arguments("MultiformatDeserializePublicKey"), std::vector<std::string>{shorter});

  // A reply without that lead loses nothing and only gains the "0x".
  standin_script_reply("MultiformatDeserializePublicKey", "abcd");
  EXPECT_EQ(deserializeCompressedPk("zKey").result, "0xabcd");
}

TEST_F(Accounts, ConversionsRoundTripThroughTheBackend) {
  const std::string key = "0x" + key130;
  std::string chatKey = compressPk(key);
  EXPECT_EQ(chatKey[0], 'z');
  EXPECT_EQ(decompressPk(chatKey), key);
  std::string communityKey = compressCommunityKey(key);
  EXPECT_EQ(decompressCommunityKey(communityKey), key);
}

// The four converters share one contract, so one table drives them: the export that is made to
// fail and the prefix of the line printed for it.
TEST_F(Accounts, ConversionErrorsPrintOneLineAndGiveTheEmptyText) {
  struct Case {
    std::string (*convert)(std::string_view);
    const char* exportName;
    const char* prefix;
  } cases[] = {
      {compressPk, "MultiformatSerializePublicKey", "error compressPk: "},
      {decompressPk, "MultiformatDeserializePublicKey", "error decompressPk: "},
      {compressCommunityKey, "CompressPublicKey", "error compressCommunityKey: "},
      {decompressCommunityKey, "DecompressPublicKey", "error decompressCommunityKey: "},
  };
  for (const auto& c : cases) {
    // Scripted anew in each round, because every converter calls a different export and a reply
    // lasts for one call.
    standin_script_reply(c.exportName, R"({"error":"bad key"})");
    ::testing::internal::CaptureStdout();
    std::string result = c.convert("zz");
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, "") << c.prefix;
    // Compared whole, so a second line or a missing line end fails the test as well.
    EXPECT_EQ(printed, std::string(c.prefix) + "bad key\n");
  }
  // JSON that is no error object is an error of the conversion too.
  standin_script_reply("CompressPublicKey", "42");
  // The call beneath the converters does not throw here; it reports the failure in its error
  // field, and nothing is logged at ERR.
  EXPECT_TRUE(compressPublicKey("0x04").error != nullptr);
  EXPECT_TRUE(consoleLinesWith("ERR").empty());
}

// Covers the request sent at start-up and a good reply, whose empty "error" text counts as
// success.
TEST_F(Accounts, OpenedAccountsSendsTheInitialisationObject) {
  InitializationOptions options;
  options.mixpanelAppId = "app";
  options.logLevel = "TRACE";
  options.metricsAddress = "m:1";
  JsonNode reply = openedAccounts(dataFolder.string(), options).result;
  EXPECT_EQ(reply["error"], "");
  EXPECT_TRUE(reply["accounts"].is_array());
  // Compared as text, which pins the order of the keys and the defaults of the options left unset,
  // such as logEnabled true. The level set as "TRACE" goes out as "DEBUG".
  EXPECT_EQ(
      arguments("InitializeApplication").at(0),
      R"({"dataDir":")" + dataFolder.string() +
          R"(","mixpanelAppId":"app","mixpanelToken":"","sentryDSN":"","logEnabled":true,"logDir":"",)"
          R"("logLevel":"DEBUG","apiLoggingEnabled":false,"metricsEnabled":false,"metricsAddress":"m:1",)"
          R"("tevuFleetsConfigFilePath":""})");
  // Only the upper-case spelling is replaced: "trace" stays as given.
  options.logLevel = "trace";
  EXPECT_EQ(initializationRequestToJson("d", options)["logLevel"], "trace");
}

// The reply is well formed and has its accounts list; the non-empty "error" alone turns it into an
// exception, which carries that text and is logged once.
TEST_F(Accounts, OpenedAccountsFailsOnANonEmptyError) {
  standin_script_reply("InitializeApplication", R"({"accounts":[],"error":"locked"})");
  try {
    openedAccounts("x", InitializationOptions{});
    FAIL() << "no RpcException";
  } catch (const RpcException& error) {
    EXPECT_STREQ(error.what(), "locked");
  }
  auto lines = consoleLinesWith("error doing rpc request");
  // Must stop the test on a mismatch, since lines[0] is read next.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("topics=\"rpc-accounts\""), std::string::npos);
  EXPECT_NE(lines[0].find("methodName=openedAccounts"), std::string::npos);
}

// Two calls given the same unreadable reply: getActiveAccount lets the reader's error through,
// while deriveExtendedPublicKeyAtPath turns it into an RpcException and logs it. Callers that
// catch only RpcException depend on this difference.
TEST_F(Accounts, WhichFailuresBecomeRpcException) {
  // Reader errors pass untouched and unlogged where only RpcException is caught.
  standin_script_reply("GetActiveAccount", "not json");
  EXPECT_THROW(getActiveAccount(), core::json::JsonReadError);
  EXPECT_TRUE(consoleLinesWith("ERR").empty());

  standin_script_reply("DeriveExtendedPublicKeyAtPath", "not json");
  EXPECT_THROW(deriveExtendedPublicKeyAtPath("words"), RpcException);
  // Valid JSON with the wanted result, yet the unknown key "extra" makes it a failure: this reply
  // is read strictly.
  standin_script_reply("DeriveExtendedPublicKeyAtPath", R"({"result":"xpub1","extra":1})");
  EXPECT_THROW(deriveExtendedPublicKeyAtPath("words"), RpcException);
  auto lines = consoleLinesWith("error doing rpc request");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("methodName=deriveExtendedPublicKeyAtPath"), std::string::npos);
  // The recovery phrase never shows.
  EXPECT_EQ(consoleText().find("words"), std::string::npos);

  EXPECT_EQ(getActiveAccount().result, JsonNode::object());
}

// Pins the request texts of the key and account calls, key order included, because they are
// compared as text.
TEST_F(Accounts, RequestsOfTheKeyOperations) {
  createAccountFromMnemonicAndDeriveAccountsForPaths("a b", {"m/1", "m/2"});
  // The recorder keeps the phrase only as its fingerprint.
  const std::string phrase = test_support::secretFingerprint("a b");
  EXPECT_EQ(arguments("CreateAccountFromMnemonicAndDeriveAccountsForPaths").at(0),
            R"({"mnemonicPhrase":")" + phrase + R"(","paths":["m/1","m/2"],"Bip39Passphrase":""})");
  deriveExtendedPublicKeyAtPath("a b");
  // The caller gives only the phrase; the empty passphrase and the path are filled in by the call.
  EXPECT_EQ(arguments("DeriveExtendedPublicKeyAtPath").at(0),
            R"({"mnemonic":")" + phrase + R"(","passphrase":"","path":"m/44'/60'/0'"})");
  // An empty list must go out as [], not be left out.
  deriveAccountsPublicInfoFromExtendedPublicKeyForPaths("xpubX", {});
  EXPECT_EQ(arguments("DeriveAccountsPublicInfoFromExtendedPublicKeyForPaths").at(0),
            R"({"extendedPublicKey":"xpubX","paths":[]})");
  deleteMultiaccount("0xk", "/ks");
  EXPECT_EQ(arguments("DeleteMultiaccount").at(0), R"({"keyUID":"0xk","keyStoreDir":"/ks"})");
  EXPECT_TRUE(generateAlias("0x04ab").result.is_string());

  standin_script_reply("accounts_addAccount", R"({"result":null})");
  // The password becomes the first param and the account object the second. The last argument,
  // true, arrives as "hidden", while "wallet" and "chat" are sent as false.
  addAccount("0xpw", "n", "0xa", "m/p", "0xpub", "0xk", "generated", "blue", "e", true);
  standin_script_reply("accounts_updateAccount", R"({"result":null})");
  // Takes no password, so the account object is the only param. Of the three flags the first is
  // the wallet flag, the one sent as true.
  updateAccount("n", "0xa", "m/p", "0xpub", "0xk", "generated", "blue", "e", true, false, false);
  auto requests = rpcRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0]["method"], "accounts_addAccount");
  EXPECT_EQ(
      requests[0]["params"].dump(),
      "[\"" + test_support::secretFingerprint("0xpw") +
          R"(",{"address":"0xa","key-uid":"0xk","wallet":false,"chat":false,"type":"generated",)"
          R"("path":"m/p","public-key":"0xpub","name":"n","emoji":"e","colorId":"blue","hidden":true}])");
  EXPECT_EQ(
      requests[1]["params"].dump(),
      R"([{"address":"0xa","key-uid":"0xk","wallet":true,"chat":false,"type":"generated",)"
      R"("path":"m/p","public-key":"0xpub","name":"n","emoji":"e","colorId":"blue","hidden":false}])");
}

}  // namespace
}  // namespace backend::testing
