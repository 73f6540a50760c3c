// Backend account queries: their answers, each failure's default with its own record, and the two
// readers of backend errors.
#include <gtest/gtest.h>

#include <functional>

#include "backend/lib_bindings.h"
#include "wallet_account_fixture.h"

namespace services::wallet_account::testing {
namespace {

using Strings = std::vector<std::string>;

// "0x" plus forty times 'a' makes 42 characters, the full length of an account address, with no
// upper-case letter in it.
const std::string kWatched = "0x" + std::string(40, 'a');

using WalletAccountQueries = WalletAccountTest;

// Runs the queries while the backend answers them, and ends by checking that asking alone left the
// service's local store empty.
TEST_F(WalletAccountQueries, WhatTheBackendAnswers) {
  // The watch-only account goes straight to the backend method and not through the service, so the
  // local store cannot pick it up here and the closing check on that store stays meaningful.
  backendResult("accounts_addAccount", {"", watchOnlyJson(kWatched, "Watched")});
  mark();
  // The chat account the backend lists is left out; watch-only accounts come as they are.
  EXPECT_EQ(addressesOf(service->getAccounts()), (Strings{walletAddress, kWatched}));
  EXPECT_EQ(addressesOf(service->getWatchOnlyAccounts()), Strings{kWatched});
  // Unlike getAccounts, the key pair query keeps the chat account, so the one key pair lists two
  // accounts where getAccounts shows only the wallet one of them.
  const auto keypairs = service->getKeypairs();
  ASSERT_EQ(keypairs.size(), 1u);
  EXPECT_EQ(addressesOf(keypairs[0]->accounts), (Strings{walletAddress, chatAddress}));
  EXPECT_EQ(service->getKeypairByKeyUid(keyUid)->derivedFrom, masterAddress);
  // One entry in this list means one call: the lookup above asked the backend once, with the
  // keyUid as its only parameter.
  EXPECT_EQ(paramsOf("accounts_getKeypairByKeyUID"), std::vector<JsonNode>{JsonNode({keyUid})});
  EXPECT_FALSE(service->hasPairedDevices());
  // The same address is checked in two spellings. The checksum lies in the letter case, so the
  // mixed-case form passes while walletAddress, equal but for its case, fails.
  const std::string mixed = service->getAccounts()[0]->mixedcaseAddress;
  EXPECT_TRUE(service->isChecksumValidForAddress(mixed));
  EXPECT_FALSE(service->isChecksumValidForAddress(walletAddress));
  EXPECT_EQ(service->resolveSuggestedPathForKeypair(keyUid), "m/44'/60'/0'/0/1");
  EXPECT_EQ(service->getNumOfAddressesToGenerateForKeypair(keyUid), 20);
  EXPECT_EQ(service->remainingAccountCapacity(), 19);
  EXPECT_EQ(service->remainingKeypairCapacity(), 4);
  EXPECT_EQ(service->remainingWatchOnlyAccountCapacity(), 19);
  service->addressWasShown(walletAddress);
  EXPECT_EQ(paramsOf("accounts_addressWasShown"), std::vector<JsonNode>{JsonNode({walletAddress})});
  // The phrase is random, so only its shape can be checked: twelve words have eleven spaces
  // between them.
  const std::string phrase = service->getRandomMnemonic();
  EXPECT_EQ(std::count(phrase.begin(), phrase.end(), ' '), 11) << phrase;
  // Some defaults look just like answers, for example false from hasPairedDevices, so the values
  // above cannot prove that the backend answered. The absence of ERROR records does.
  EXPECT_EQ(linesAt("ERR", "").size(), 0u);
  // Nothing of it changed the store.
  EXPECT_TRUE(service->getKeypairsFromLocalStore().empty());
}

// Makes one backend method fail per row, then checks two things: the caller gets a plain default
// instead of an exception, and exactly one log record names what went wrong.
TEST_F(WalletAccountQueries, EachFailureGivesItsDefaultAndItsOwnRecord) {
  const struct {
    const char* method;
    // Defaults of different types are all brought to the text "0" so that one comparison serves
    // every row: an empty list by its size, false through std::to_string, a null key pair by the
    // conditional, and an empty path by appending "0" to it.
    std::function<std::string()> query;  // the answer, written out
    // INF in the getKeypairByKeyUID row alone, where a failure is logged as an unknown key pair;
    // the other rows expect ERR.
    const char* level;
    const char* message;
    Strings properties;  // in order
  } cases[] = {
      {"accounts_getAccounts",
       [&] { return std::to_string(service->getAccounts().size()); },
       "ERR",
       "error: ",
       {"procName=getAccounts", "errName=RpcException", "errDesription="}},
      {"accounts_getWatchOnlyAccounts",
       [&] { return std::to_string(service->getWatchOnlyAccounts().size()); },
       "ERR",
       "error: ",
       {"procName=getWatchOnlyAccounts", "errName=RpcException", "errDesription="}},
      {"accounts_getKeypairs",
       [&] { return std::to_string(service->getKeypairs().size()); },
       "ERR",
       "error: ",
       {"procName=getKeypairs", "errName=RpcException", "errDesription="}},
      {"accounts_getKeypairByKeyUID",
       [&] { return std::string(service->getKeypairByKeyUid(keyUid) ? "some" : "0"); },
       "INF",
       "no known keypair",
       {"keyUid=" + keyUid, "procName=getKeypairByKeyUid", "errName=RpcException",
        "errDesription="}},
      {"accounts_hasPairedDevices",
       [&] { return std::to_string(service->hasPairedDevices()); },
       "ERR",
       "error: ",
       {"errDesription="}},
      {"wallet_isChecksumValidForAddress",
       [&] { return std::to_string(service->isChecksumValidForAddress(walletAddress)); },
       "ERR",
       "error: ",
       {"procName=isChecksumValidForAddress", "errName=RpcException", "errDesription="}},
      {"accounts_resolveSuggestedPathForKeypair",
       [&] { return service->resolveSuggestedPathForKeypair(keyUid) + "0"; },
       "ERR",
       "error: ",
       {"procName=resolveSuggestedPathForKeypair", "errName=RpcException", "errDesription="}},
      {"accounts_getNumOfAddressesToGenerateForKeypair",
       [&] { return std::to_string(service->getNumOfAddressesToGenerateForKeypair(keyUid)); },
       "ERR",
       "error: ",
       {"procName=getNumOfAddressesToGenerateForKeypair", "errName=RpcException",
        "errDesription="}},
      {"accounts_remainingAccountCapacity",
       [&] { return std::to_string(service->remainingAccountCapacity()); },
       "ERR",
       "error: ",
       {"procName=remainingAccountCapacity", "errName=RpcException", "errDesription="}},
      {"accounts_remainingKeypairCapacity",
       [&] { return std::to_string(service->remainingKeypairCapacity()); },
       "ERR",
       "error: ",
       {"procName=remainingKeypairCapacity", "errName=RpcException", "errDesription="}},
      {"accounts_remainingWatchOnlyAccountCapacity",
       [&] { return std::to_string(service->remainingWatchOnlyAccountCapacity()); },
       "ERR",
       "error: ",
       {"procName=remainingWatchOnlyAccountCapacity", "errName=RpcException", "errDesription="}},
      {"accounts_addressWasShown",
       [&] {
         // There is no answer to compare for this call, so the constant meets the "0" check and
         // the row rests on its log record alone.
         service->addressWasShown(walletAddress);
         return std::string("0");
       },
       "ERR",
       "error: ",
       {"procName=addressWasShown", "errName=RpcException", "errDesription="}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    // Without this, the records of earlier rows would still be counted and the check for exactly
    // one line would fail from the second row with the same level on.
    clearConsole();
    standin_script_error(c.method, -32000, "refused here");
    EXPECT_EQ(c.query(), "0");
    const auto lines = linesAt(c.level, "wallet-account-service");
    // Has to be an ASSERT, because the next statement reads lines[0].
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0];
    EXPECT_NE(line.find(c.message), std::string::npos) << line;
    // Each search starts where the previous property was found, which is what enforces the order:
    // errName= standing before procName= would not be found. A missing property leaves the
    // position alone, so the ones after it are still checked.
    std::size_t at = 0;
    for (const auto& property : c.properties) {
      const auto found = line.find(property, at);
      EXPECT_NE(found, std::string::npos) << property << " in order in " << line;
      if (found != std::string::npos) at = found;
    }
    // A single listed property marks the hasPairedDevices row, whose record carries the error text
    // only. The loop above cannot notice extra properties, so their absence is checked here.
    if (c.properties.size() == 1) {
      EXPECT_EQ(line.find("procName="), std::string::npos) << line;
      EXPECT_EQ(line.find("errName="), std::string::npos) << line;
    }
  }
}

// Two cases that do not fit the table: a query that is answered without the backend, and a failure
// that arrives inside the reply's text.
TEST_F(WalletAccountQueries, AnEmptyKeyUidAsksNothingAndAFailedPhraseIsEmpty) {
  EXPECT_EQ(service->getKeypairByKeyUid(""), nullptr);
  // Null is also the answer after a failed call; the empty call list and the missing "no known
  // keypair" record show that the empty keyUid was stopped before any request.
  EXPECT_EQ(methods(), Strings{});
  EXPECT_TRUE(consoleLinesWith("no known keypair").empty());

  // The call itself succeeds here and its JSON text holds the error, so the service has to look
  // into the reply to notice it, unlike the scripted RPC errors of the table.
  standin_script_reply("GetRandomMnemonic", R"({"error":"no entropy"})");
  EXPECT_EQ(service->getRandomMnemonic(), "");
  const auto lines = linesAt("ERR", "wallet-account-service");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("procName=getRandomMnemonic"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("no entropy"), std::string::npos) << lines[0];
}

using WalletAccountErrors = StoreTest;

// The result maps a chain id to the token short of gas there. Only the exact code "WR-002" is
// read: "wr-002" and "WR-0021" give an empty map without a record. A field of the wrong type falls
// back, so chainId "10" as text becomes 0 and token 5 becomes an empty text, but a missing chainId
// is an error.
TEST_F(WalletAccountErrors, ChainsWithNoGasFromARouteError) {
  const struct {
    const char* code;
    const char* description;
    std::map<std::int64_t, std::string> expected;
    // How many ERROR records the row leaves. WR-003 with unreadable text expects none, which shows
    // that the code is compared before the description is parsed.
    std::size_t records;
  } cases[] = {
      {"WR-002", R"({"token":"ETH","chainId":10})", {{10, "ETH"}}, 0},
      {"WR-002", R"({"token":"ETH","chainId":"10"})", {{0, "ETH"}}, 0},
      {"WR-002", R"({"token":5,"chainId":10})", {{10, ""}}, 0},
      {"wr-002", R"({"token":"ETH","chainId":10})", {}, 0},
      {"WR-0021", R"({"token":"ETH","chainId":10})", {}, 0},
      {"WR-003", "not even JSON", {}, 0},
      {"WR-002", R"(["ETH", 10])", {}, 1},
      {"WR-002", R"({"token":"ETH"})", {}, 1},
      {"WR-002", "not JSON", {}, 1},
  };
  for (const auto& c : cases) {
    // Codes repeat across rows, so the description is needed to tell which one failed.
    SCOPED_TRACE(std::string(c.code) + " " + c.description);
    clearConsole();
    EXPECT_EQ(service->getChainsWithNoGasFromError(c.code, c.description), c.expected);
    EXPECT_EQ(linesAt("ERR", "procName=getChainsWithNoGasFromError").size(), c.records);
  }
}

// A response counts as failed when its error member is set, or when its result is an object whose
// "error" is a non-empty text. An empty or numeric "error", an array around such an object and the
// bare text "error" all pass as free of errors.
TEST_F(WalletAccountErrors, ResponsesWithoutErrors) {
  using backend::RpcResponse;
  // Without the second argument the error pointer stays null, which is how a response without an
  // RPC error looks.
  const auto response = [](const char* result,
                           std::optional<backend::RpcError> error = std::nullopt) {
    RpcResponse out;
    out.result = JsonNode::parse(result);
    if (error) out.error = std::make_shared<backend::RpcError>(*error);
    return out;
  };
  const struct {
    RpcResponse response;
    bool free;
  } cases[] = {
      {response("null", backend::RpcError{-32000, "refused"}), false},
      {response(R"({"error": "went wrong"})"), false},
      {response(R"({"error": ""})"), true},
      {response(R"({"error": 5})"), true},
      {response(R"([{"error": "x"}])"), true},
      {response(R"("error")"), true},
  };
  // The two failing rows stand first in the table, so their records come out as lines[0] and
  // lines[1]; reordering the rows would break the checks below.
  for (const auto& c : cases) EXPECT_EQ(responseHasNoErrors("probe", c.response), c.free);
  const auto lines = linesAt("ERR", "procName=probe");
  ASSERT_EQ(lines.size(), 2u);
  // An RPC error is written with its code in parentheses before the message, while an error found
  // in the result is written as it stands.
  EXPECT_NE(lines[0].find(R"(errDesription="(-32000) refused")"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(R"(errDesription="went wrong")"), std::string::npos) << lines[1];
}

}  // namespace
}  // namespace services::wallet_account::testing
