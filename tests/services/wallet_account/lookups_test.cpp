// Derived addresses, address details, names and the chain id of an RPC URL: each task's call,
// its reply through the service's slot, and the event; failures become the event's error.
#include <gtest/gtest.h>

#include "global/text_helpers.h"
#include "wallet_account_fixture.h"

namespace services::wallet_account::testing {
namespace {

using Strings = std::vector<std::string>;

// The wallet account sits at index 0 (m/44'/60'/0'/0/0); index 1 belongs to no account here, so an
// address derived from it has alreadyCreated false.
const std::string kSecondPath = "m/44'/60'/0'/0/1";

// Folds a whole derived address into one string so that a single comparison covers its five
// fields. std::to_string turns a bool into 1 or 0, with hasActivity first: address 0x1 with no
// public key, path m/1 and both flags false gives "0x1||m/1|00".
std::string entry(const DerivedAddressDto& address) {
  return address.address + "|" + address.publicKey + "|" + address.path + "|" +
         std::to_string(address.hasActivity) + std::to_string(address.alreadyCreated);
}

using WalletAccountLookups = WalletAccountTest;

// fetchDerivedAddresses only starts a task. Its result waits until takeResults(1) collects it and
// deliver hands it to the service's slot, which emits the event, so checks on events have to come
// after deliver.
TEST_F(WalletAccountLookups, DerivedAddressesComeBackAsAnEvent) {
  const std::string hashed = global::hashPassword(kPassword);
  // Derived before mark(), which starts a new window for calls and events, so that the helper's
  // own requests stay out of the exact list compared below.
  const JsonNode second = derivedAt(kSecondPath);
  mark();
  service->fetchDerivedAddresses(hashed, masterAddress, {"m/44'/60'/0'/0/0", kSecondPath});
  deliver(takeResults(1));
  // One element in the vector means that both paths went in a single call. The password is
  // compared by fingerprint, the form in which the recorder keeps it.
  EXPECT_EQ(paramsOf("wallet_getDerivedAddresses"),
            std::vector<JsonNode>{
                JsonNode({fingerprint(hashed), masterAddress, {"m/44'/60'/0'/0/0", kSecondPath}})});
  ASSERT_EQ(eventNames(), Strings{derivedAddressesFetched.data()});
  auto args = argsOf<DerivedAddressesArgs>(0);
  EXPECT_EQ(args->uniqueId, "");
  EXPECT_EQ(args->error, "");
  ASSERT_EQ(args->derivedAddresses.size(), 2u);
  EXPECT_EQ(args->derivedAddresses[0].address, walletAddress);
  EXPECT_TRUE(args->derivedAddresses[0].alreadyCreated);
  EXPECT_EQ(entry(args->derivedAddresses[1]), second["address"].get<std::string>() + "|" +
                                                  second["public-key"].get<std::string>() + "|" +
                                                  kSecondPath + "|00");

  // A derivation the backend refuses: no addresses, the error.
  mark();
  service->fetchDerivedAddresses("0xwrong", masterAddress, {kSecondPath});
  deliver(takeResults(1));
  args = argsOf<DerivedAddressesArgs>(0);
  EXPECT_TRUE(args->derivedAddresses.empty());
  EXPECT_TRUE(args->error.starts_with("Error fetching derived address: ")) << args->error;
  EXPECT_NE(args->error.find("invalid password"), std::string::npos) << args->error;
  // The error may carry the backend's reason but not the password that was sent. The log is held
  // to the same rule, for this value and for the hash accepted above.
  EXPECT_EQ(args->error.find("0xwrong"), std::string::npos) << args->error;
  EXPECT_EQ(consoleText().find(hashed), std::string::npos);
  EXPECT_EQ(consoleText().find("0xwrong"), std::string::npos);

  // The recovery-phrase slot reads the same reply into its own event.
  mark();
  // callSlot feeds the reply text straight to the slot, with no task behind it. The public key and
  // both flags are absent from this entry and read as empty and false, hence "0x1||m/1|00" below.
  callSlot("onDerivedAddressesForMnemonicFetched",
           R"({"derivedAddresses": [{"address": "0x1", "path": "m/1"}], "error": ""})");
  callSlot("onDerivedAddressesForMnemonicFetched", R"({"derivedAddresses": "", "error": "e"})");
  ASSERT_EQ(eventNames(), (Strings{derivedAddressesFromMnemonicFetched.data(),
                                   derivedAddressesFromMnemonicFetched.data()}));
  EXPECT_EQ(entry(argsOf<DerivedAddressesArgs>(0)->derivedAddresses.at(0)), "0x1||m/1|00");
  EXPECT_TRUE(argsOf<DerivedAddressesArgs>(1)->derivedAddresses.empty());
  EXPECT_EQ(argsOf<DerivedAddressesArgs>(1)->error, "e");
}

TEST_F(WalletAccountLookups, AddressDetailsOneEventPerAddressWithTheCallersId) {
  const std::string fresh = derivedAt(kSecondPath)["address"];
  mark();
  service->fetchDetailsForAddresses("42", {walletAddress, fresh});
  // The two already-added events are out before any result is delivered: that check runs inside
  // the call itself, and only the details go through a task.
  ASSERT_EQ(eventNames(),
            (Strings{addressAlreadyAddedFetched.data(), addressAlreadyAddedFetched.data()}));
  for (std::size_t i = 0; i < 2; ++i) {
    const auto checked = argsOf<DerivedAddressesArgs>(i);
    EXPECT_EQ(checked->uniqueId, "42");
    EXPECT_EQ(checked->error, "");
    ASSERT_EQ(checked->derivedAddresses.size(), 1u);
    // For i = 0 this is the wallet address plus "|||01", an account that exists; for i = 1 it is
    // the fresh address plus "|||00".
    EXPECT_EQ(entry(checked->derivedAddresses[0]),
              (i == 0 ? walletAddress : fresh) + "|||0" + (i == 0 ? "1" : "0"));
  }
  // Only the address that is no account yet is asked about.
  deliver(takeResults(1));
  EXPECT_EQ(paramsOf("wallet_addressDetails"),
            std::vector<JsonNode>{JsonNode::array({{{"address", fresh},
                                                    {"chainIds", JsonNode::array()},
                                                    {"timeoutInMilliseconds", 3000}}})});
  ASSERT_EQ(eventNames().size(), 3u);
  EXPECT_EQ(eventNames()[2], std::string_view(addressDetailsFetched));
  auto details = argsOf<DerivedAddressesArgs>(2);
  EXPECT_EQ(details->uniqueId, "42");
  EXPECT_EQ(details->error, "");
  ASSERT_EQ(details->derivedAddresses.size(), 1u);
  EXPECT_EQ(entry(details->derivedAddresses[0]), fresh + "|||00");

  // A detail task whose call fails keeps the caller's id and the default details.
  mark();
  standin_script_error("wallet_addressDetails", -32000, "node is down");
  service->fetchDetailsForAddresses("43", {fresh});
  deliver(takeResults(1));
  ASSERT_EQ(eventNames(),
            (Strings{addressAlreadyAddedFetched.data(), addressDetailsFetched.data()}));
  details = argsOf<DerivedAddressesArgs>(1);
  EXPECT_EQ(details->uniqueId, "43");
  ASSERT_EQ(details->derivedAddresses.size(), 1u);
  EXPECT_EQ(entry(details->derivedAddresses[0]), fresh + "|||00");
  EXPECT_TRUE(details->error.starts_with("Error fetching details for an address: "))
      << details->error;
  EXPECT_NE(details->error.find("node is down"), std::string::npos) << details->error;

  // A check that fails: its event holds the error and no address; the next address goes on.
  mark();
  // A scripted error answers one call and is then used up. Here it falls on the check of the fresh
  // address, the first in the list, so the wallet address is checked normally.
  standin_script_error("wallet_addressExists", -32000, "offline");
  service->fetchDetailsForAddresses("44", {fresh, walletAddress});
  ASSERT_EQ(eventNames(),
            (Strings{addressAlreadyAddedFetched.data(), addressAlreadyAddedFetched.data()}));
  const auto failed = argsOf<DerivedAddressesArgs>(0);
  EXPECT_EQ(failed->uniqueId, "44");
  EXPECT_TRUE(failed->derivedAddresses.empty());
  EXPECT_NE(failed->error.find("offline"), std::string::npos) << failed->error;
  EXPECT_EQ(argsOf<DerivedAddressesArgs>(1)->error, "");
  EXPECT_EQ(argsOf<DerivedAddressesArgs>(1)->derivedAddresses.size(), 1u);
  const auto lines = linesAt("ERR", "procName=fetchDetailsForAddresses");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("errName=RpcException"), std::string::npos) << lines[0];
  // Neither address leads to a detail task: the first failed its check and the second is already
  // an account.
  EXPECT_TRUE(fake().queuedSignals().empty());
}

TEST_F(WalletAccountLookups, TheChainIdOfAnRpcUrl) {
  service->fetchChainIdForUrl("https://rpc.example/chain/10", true);
  // Delivering the first reply before the second request starts fixes the order of the events; two
  // tasks on the pool could finish either way round.
  deliver(takeResults(1));
  service->fetchChainIdForUrl("https://unreachable.example/", false);
  deliver(takeResults(1));
  ASSERT_EQ(eventNames(), (Strings{chainIdForUrlFetched.data(), chainIdForUrlFetched.data()}));
  const auto reached = argsOf<ChainIdForUrlArgs>(0);
  EXPECT_EQ(reached->chainId, 10);
  EXPECT_TRUE(reached->success);
  EXPECT_EQ(reached->url, "https://rpc.example/chain/10");
  EXPECT_TRUE(reached->isMainUrl);
  const auto unreachable = argsOf<ChainIdForUrlArgs>(1);
  // A failed lookup still emits its event, with chainId -1 and success false, and gives back the
  // url and the isMainUrl flag so that a receiver can tell which request it answers.
  EXPECT_EQ(unreachable->chainId, -1);
  EXPECT_FALSE(unreachable->success);
  EXPECT_EQ(unreachable->url, "https://unreachable.example/");
  EXPECT_FALSE(unreachable->isMainUrl);
  const auto lines = linesAt("ERR", "error when fetching chaind id from url: ");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("message="), std::string::npos) << lines[0];
}

TEST_F(WalletAccountLookups, NamesLandOnTheStoredAccountsAndNeverClearOne) {
  standin_set_ens_name("alice.eth", "0x04alice", walletAddress.c_str());
  // Passing false holds back accountSaved only. The name task starts anyway, so the one event
  // expected below is walletAccountUpdated for the name that was found.
  service->addNewAccountToLocalStoreAndNotify(false);
  deliver(takeResults(1));
  // The application network's chain, one call per address of the key pair.
  EXPECT_EQ(paramsOf("ens_getName"),
            (std::vector<JsonNode>{JsonNode({1, walletAddress}), JsonNode({1, chatAddress})}));
  // These are the store's own objects: the slot writes names into them, so the checks below see a
  // change without looking the accounts up again.
  const auto wallet = service->getAccountByAddress(walletAddress);
  const auto chat = service->getAccountByAddress(chatAddress);
  EXPECT_EQ(wallet->ens, "alice.eth");
  EXPECT_EQ(chat->ens, "");
  ASSERT_EQ(eventNames(), Strings{walletAccountUpdated.data()});
  EXPECT_EQ(argsOf<AccountArgs>(0)->account, wallet);

  // An empty name, an unknown address, a name that is no text: nothing changes.
  mark();
  const std::string unknown = "0x" + std::string(40, 'f');
  callSlot("onENSNamesFetched",
           JsonNode({{"result", {{walletAddress, ""}, {unknown, "x.eth"}, {chatAddress, 5}}},
                     {"error", ""}})
               .dump());
  EXPECT_EQ(wallet->ens, "alice.eth");
  EXPECT_EQ(chat->ens, "");
  EXPECT_TRUE(events.empty());

  // A reply with an error changes no account.
  callSlot("onENSNamesFetched",
           JsonNode({{"result", {{walletAddress, "bob.eth"}}}, {"error", "boom"}}).dump());
  // The reply above did hold bob.eth for the wallet account, so the unchanged name shows that a
  // non-empty error discards the whole result.
  EXPECT_EQ(wallet->ens, "alice.eth");
  EXPECT_TRUE(events.empty());
  const auto lines = linesAt("ERR", "error getting ENS names for accounts");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("errDesription=boom"), std::string::npos) << lines[0];

  // One failing lookup gives that address no name; the others still get theirs.
  standin_set_ens_name("chat.eth", "0x04chat", chatAddress.c_str());
  standin_script_error("ens_getName", -32000, "no resolver");
  service->fetchENSNamesForAddresses({walletAddress, chatAddress}, 10);
  const auto replies = takeResults(1);
  ASSERT_EQ(replies.size(), 1u);
  // The failed lookup of the first address becomes an empty name and leaves the overall error
  // empty. Were that error set, the slot would drop chat.eth along with it.
  EXPECT_EQ(
      JsonNode::parse(replies[0].payload),
      JsonNode({{"result", {{walletAddress, ""}, {chatAddress, "chat.eth"}}}, {"error", ""}}));
  deliver(replies);
  EXPECT_EQ(wallet->ens, "alice.eth");
  EXPECT_EQ(chat->ens, "chat.eth");
  const auto failed = linesAt("ERR", "errDesription=");
  ASSERT_EQ(failed.size(), 2u);  // the reply with an error, then the failed lookup
  EXPECT_NE(failed[1].find("no resolver"), std::string::npos) << failed[1];
}

}  // namespace
}  // namespace services::wallet_account::testing
