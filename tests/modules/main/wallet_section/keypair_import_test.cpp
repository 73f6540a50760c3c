// The key-pair import popup's private key check over the stand-in's key derivation: the row it
// shows, the match flag, its log lines under the wallet section's topic, the one details
// request, and the key kept out of every log and recorder.
#include <cstdlib>

#include "libmirvok.h"
#include "modules/keypair_import/module.h"
#include "modules/shared/keypair_account_model.h"
#include "section_fixture.h"
#include "services/accounts/service.h"
#include "services/wallet_account/event_args.h"

namespace wallet_section_test {
namespace {

using services::wallet_account::testing::fake;
namespace ki = modules::keypair_import;
namespace wa = services::wallet_account;

const std::string kOwnKey = "0x" + std::string(64, '1');
const std::string kOtherKey = "0x" + std::string(64, '2');

class OwnerDouble : public ki::DelegateInterface {
 public:
  void onKeypairImportModuleLoaded() override {}
  void destroyKeypairImportPopup() override {}
};

class PrivateKeyCheck : public WalletSectionTest {
 protected:
  static void SetUpTestSuite() {
    WalletSectionTest::SetUpTestSuite();
    declare(services::accounts::Service::staticClassInfo());
    declare(modules::shared::KeyPairItem::staticClassInfo());
    declare(modules::shared::KeyPairAccountItem::staticClassInfo());
    declare(modules::shared::KeyPairAccountModel::staticClassInfo());
  }
  void SetUp() override {
    WalletSectionTest::SetUp();
    accountsService = services::accounts::newService(bus, pool);
    // The key pair of kOwnKey, imported as a private-key key pair.
    own = accountsService->createAccountFromPrivateKey(kOwnKey);
    ASSERT_FALSE(own.address.empty());
    service->storeKeypair(services::wallet_account::testing::keypair(
        own.keyUid, {services::wallet_account::testing::account(own.address, own.keyUid)}, "key"));
    auto services = screenServices();
    services.accountsService = accountsService;
    popup =
        std::make_unique<ki::Module>(owner, services, core::logging::topics::walletSectionModule);
    popup->load(own.keyUid, ki::kSelectImportMethodOption);
    ASSERT_NE(popup->view().selectedKeypair(), nullptr);
    mark();
    clearLines();
    clearConsole();
  }
  void TearDown() override {
    popup->release();
    popup.reset();
    accountsService->release();
    WalletSectionTest::TearDown();
  }
  const ki::View& view() const { return popup->view(); }
  // The details requests answered so far.
  Strings detailEvents() {
    Strings out;
    for (const auto& name : eventNames())
      if (name == "walletAccount/addressAlreadyAddedFetched" ||
          name == "walletAccount/addressDetailsFetched")
        out.push_back(name);
    return out;
  }

  OwnerDouble owner;
  std::shared_ptr<services::accounts::Service> accountsService;
  services::accounts::GeneratedAccountDto own;
  std::unique_ptr<ki::Module> popup;
};

TEST_F(PrivateKeyCheck, TheRightKeyFillsTheRowAndAsksOneDetailsRequest) {
  popup->changePrivateKey(kOwnKey);
  EXPECT_TRUE(view().getEnteredPrivateKeyMatchTheKeypair());
  const auto& row = view().privateKeyAccAddress().fields();
  EXPECT_EQ(row.address, own.address);
  EXPECT_EQ(row.publicKey, own.publicKey);
  EXPECT_EQ(row.order, 0);
  EXPECT_EQ(row.path, "");
  EXPECT_FALSE(row.detailsLoaded);
  EXPECT_EQ(detailEvents(), Strings{"walletAccount/addressAlreadyAddedFetched"});
  const auto args = backend::argsAs<wa::DerivedAddressesArgs>(events.back().second);
  ASSERT_NE(args, nullptr);
  EXPECT_EQ(args->uniqueId, popup->controller().uniqueFetchingDetailsId());
  EXPECT_EQ(linesOf(view()),
            (Strings{"privateKeyAccAddressChanged", "enteredPrivateKeyMatchTheKeypairChanged",
                     "privateKeyAccAddressChanged"}));
}

TEST_F(PrivateKeyCheck, ClearingTheKeyEmptiesTheRowAndKeepsTheFlag) {
  popup->changePrivateKey(kOwnKey);
  const void* item = &view().privateKeyAccAddress();
  popup->changePrivateKey("");
  EXPECT_EQ(view().privateKeyAccAddress().fields().address, "");
  EXPECT_EQ(view().privateKeyAccAddress().fields().publicKey, "");
  EXPECT_TRUE(view().getEnteredPrivateKeyMatchTheKeypair());
  EXPECT_EQ(&view().privateKeyAccAddress(), item);  // the same object, refilled
}

TEST_F(PrivateKeyCheck, AnotherKeypairsKeyAndAnUnreadableKeyAreLoggedUnderTheSectionsTopic) {
  popup->changePrivateKey(kOwnKey);
  popup->changePrivateKey(kOtherKey);
  EXPECT_FALSE(view().getEnteredPrivateKeyMatchTheKeypair());
  EXPECT_EQ(view().privateKeyAccAddress().fields().address, "");
  const auto mismatch =
      errorLines("ki_entered private key doesn't refer to a keyapir being imported");
  ASSERT_EQ(mismatch.size(), 1u);
  EXPECT_NE(mismatch[0].find("wallet-section-module"), std::string::npos);

  popup->changePrivateKey("not a key");
  EXPECT_EQ(view().privateKeyAccAddress().fields().address, "");
  EXPECT_EQ(errorLines("ki_unable to resolve an address from the provided private key").size(), 1u);
  EXPECT_EQ(detailEvents(), Strings{"walletAccount/addressAlreadyAddedFetched"});
}

TEST_F(PrivateKeyCheck, TheKeyReachesNoLogNoRecorderAndIsWipedWhenThePopupGoes) {
  standin_record_calls(1);
  popup->changePrivateKey(kOwnKey);
  popup->changePrivateKey(kOtherKey);
  EXPECT_EQ(popup->controller().tmpPrivateKey(), kOtherKey);
  for (const auto& key : {kOwnKey, kOtherKey}) {
    SCOPED_TRACE(key);
    for (const char* level : {"DBG", "INF", "WRN", "ERR"})
      EXPECT_EQ(linesAt(level, key.substr(2)), Strings{});
    char* recorded = standin_calls();
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(std::string(recorded).find(key.substr(2)), std::string::npos);
    std::free(recorded);
    for (const auto& call : fake().calls()) {
      for (const auto& arg : call.args) {
        if (const auto* text = std::get_if<std::string>(&arg)) {
          EXPECT_EQ(text->find(key.substr(2)), std::string::npos) << call.name;
        }
      }
    }
  }
  popup->release();
  EXPECT_EQ(popup->controller().tmpPrivateKey(), "");
  EXPECT_EQ(popup->controller().tmpGeneratedAccount().privateKey, "");
}

}  // namespace
}  // namespace wallet_section_test
