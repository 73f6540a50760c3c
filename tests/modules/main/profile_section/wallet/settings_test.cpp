// The settings' wallet, wallet accounts and smart-card screens over a logged-in stand-in profile
// (its wallet account and three watch-only accounts) and the recording fake bridge: the popup
// they host, the paired-devices notice, the key-pair model with the watch-only group, the
// selection through refreshes, the on-screen moves, the events that change nothing, the
// collectibles filter, and the smart card's answers from the stored key pairs.
#include <filesystem>
#include <fstream>

#include "core/config/runtime_values.h"
#include "global/text_helpers.h"
#include "modules/keypair_import/module.h"
#include "modules/main/profile_section/quenlet/module.h"
#include "modules/main/profile_section/wallet/module.h"
#include "section_fixture.h"
#include "services/accounts/service.h"
#include "services/devices/event_args.h"
#include "services/devices/service.h"
#include "services/node/service.h"
#include "services/quenlet_v2/service.h"

namespace wallet_section_test {
namespace {

using services::wallet_account::testing::fake;
using services::wallet_account::testing::kWatchedA;
using services::wallet_account::testing::kWatchedB;
namespace ps = modules::main::profile_section;
namespace wa = services::wallet_account;

// The settings section as its wallet and smart-card screens see it.
class SectionDouble : public ps::ModuleInterface {
 public:
  int walletLoaded = 0;
  int quenletLoaded = 0;
  void walletModuleDidLoad() override { ++walletLoaded; }
  void quenletNewModuleDidLoad() override { ++quenletLoaded; }
  void release() override {}
};

class WalletSettings : public WalletSectionTest {
 protected:
  static void SetUpTestSuite() {
    WalletSectionTest::SetUpTestSuite();
    declare(services::accounts::Service::staticClassInfo());
    declare(services::devices::Service::staticClassInfo());
    declare(services::quenlet_v2::Service::staticClassInfo());
    declare(modules::keypair_import::StateWrapper::staticClassInfo());
    declare(ps::wallet::View::staticClassInfo());
    declare(ps::wallet::accounts::View::staticClassInfo());
    declare(ps::wallet::accounts::Model::staticClassInfo());
    declare(ps::quenlet::View::staticClassInfo());
  }
  void SetUp() override {
    WalletSectionTest::SetUp();
    accountsService = services::accounts::newService(bus, pool);
    devicesService =
        services::devices::newService(bus, pool, settingsService, accountsService, service);
    nodeService = services::node::newService(bus, settingsService, nullptr);
    quenletService = services::quenlet_v2::newService(bus, pool);
    bundle = screenServices();
    bundle.accountsService = accountsService;
    bundle.devicesService = devicesService;
    bundle.nodeService = nodeService;
    bundle.quenletServiceV2 = quenletService;
    wallet = std::make_unique<ps::wallet::Module>(section, bundle);
    wallet->load();
    clearLines();
    mark();
  }
  void TearDown() override {
    if (wallet) wallet->release();
    wallet.reset();
    if (quenlet) quenlet->release();
    quenlet.reset();
    quenletService->release();
    nodeService->release();
    devicesService->release();
    accountsService->release();
    WalletSectionTest::TearDown();
  }
  ps::wallet::accounts::Module& accountsScreen() const { return wallet->accountsModule(); }
  ps::wallet::accounts::View& accountsView() const { return accountsScreen().view(); }
  const modules::shared::KeyPairModel& keyPairs() const { return accountsView().keyPairModel(); }
  Strings keyPairUids() const {
    Strings out;
    for (const auto& item : keyPairs().items()) out.push_back(item->getKeyUid());
    return out;
  }
  std::string selectedAddress() const {
    const auto& account = accountsView().selectedAccount();
    return account ? account->getAddress() : "";
  }
  ps::quenlet::Module& smartCard() {
    if (!quenlet) {
      quenlet = std::make_unique<ps::quenlet::Module>(section, bundle);
      quenlet->load();
    }
    return *quenlet;
  }
  void storeKeypair(const std::string& keyUid, const std::string& type, bool removed,
                    const std::string& coldWallet, const std::string& address) {
    auto keypair = services::wallet_account::testing::keypair(
        keyUid, {services::wallet_account::testing::account(address, keyUid)}, type);
    keypair->removed = removed;
    keypair->coldWalletType = coldWallet;
    service->storeKeypair(keypair);
  }

  SectionDouble section;
  std::shared_ptr<services::accounts::Service> accountsService;
  std::shared_ptr<services::devices::Service> devicesService;
  std::shared_ptr<services::node::Service> nodeService;
  std::shared_ptr<services::quenlet_v2::Service> quenletService;
  modules::main::Services bundle;
  std::unique_ptr<ps::wallet::Module> wallet;
  std::unique_ptr<ps::quenlet::Module> quenlet;
};

TEST_F(WalletSettings, LoadingFillsTheAccountsScreenAndReportsOnce) {
  EXPECT_EQ(section.walletLoaded, 1);
  EXPECT_TRUE(wallet->isLoaded());
  EXPECT_TRUE(accountsScreen().isLoaded());
  EXPECT_EQ(accountsView().accounts().getCount(), 4);  // the wallet account and three watched
  EXPECT_EQ(smartCard().isLoaded(), true);
  EXPECT_EQ(section.quenletLoaded, 1);
}

TEST_F(WalletSettings, OpeningAndClosingThePopupAnnouncesTheModuleAndClosingNoneDoesNothing) {
  const auto& view = wallet->view();
  wallet->destroyKeypairImportPopup();
  EXPECT_EQ(linesOf(view), Strings{});
  EXPECT_TRUE(fake().callSlot(view.vptr(), "getKeypairImportModule") == test_support::FakeValue{});

  fake().callSlot(view.vptr(), "runKeypairImportPopup", {keyUid, int64_t{1}});
  ASSERT_NE(wallet->keypairImportModule(), nullptr);
  EXPECT_EQ(linesOf(view), (Strings{"keypairImportModuleChanged", "displayKeypairImportPopup"}));
  EXPECT_FALSE(fake().callSlot(view.vptr(), "getKeypairImportModule") == test_support::FakeValue{});

  clearLines();
  wallet->keypairImportModule()->closeKeypairImportPopup();
  EXPECT_EQ(wallet->keypairImportModule(), nullptr);
  EXPECT_EQ(linesOf(view), (Strings{"destroyKeypairImportPopup", "keypairImportModuleChanged"}));
  EXPECT_TRUE(fake().callSlot(view.vptr(), "getKeypairImportModule") == test_support::FakeValue{});
}

TEST_F(WalletSettings, ASecondPopupDeletesTheFirstAndTheOptionMustBeOneToSix) {
  wallet->runKeypairImportPopup(keyUid, 1);
  const auto* first =
      &static_cast<modules::keypair_import::Module*>(wallet->keypairImportModule())->view();
  const void* firstView = first->vptr();
  wallet->runKeypairImportPopup(keyUid, 1);
  ASSERT_NE(wallet->keypairImportModule(), nullptr);
  const auto object = fake().object(firstView);
  ASSERT_TRUE(object.has_value());
  EXPECT_TRUE(object->deleted);

  clearLines();
  for (int mode : {0, 7, -1}) wallet->runKeypairImportPopup(keyUid, mode);
  EXPECT_EQ(linesOf(wallet->view()), Strings{});
}

TEST_F(WalletSettings, OnlyAFinishedPairingAnnouncesPairedDevices) {
  using services::devices::LocalPairingState;
  const std::pair<LocalPairingState, std::size_t> cases[] = {
      {LocalPairingState::Idle, 0},
      {LocalPairingState::Transferring, 0},
      {LocalPairingState::Error, 0},
      {LocalPairingState::Finished, 1},
  };
  for (const auto& [state, expected] : cases) {
    SCOPED_TRACE(static_cast<int>(state));
    clearLines();
    auto status = std::make_shared<services::devices::LocalPairingStatus>(
        services::devices::PairingType::KeypairSync, services::devices::LocalPairingMode::Sender);
    status->state = state;
    backend::emit(*bus, services::devices::localPairingStatusUpdate, status);
    EXPECT_EQ(emitsNamed(wallet->view(), "hasPairedDevicesChanged").size(), expected);
  }
  // The stand-in's profile has no paired device.
  EXPECT_EQ(fake().callSlot(wallet->view().vptr(), "getHasPairedDevices"),
            test_support::FakeValue{false});
}

TEST_F(WalletSettings, RpcStatsAreTheBackendsWholeReply) {
  const auto stats = fake().callSlot(wallet->view().vptr(), "getRpcStats");
  const auto* text = std::get_if<std::string>(&stats);
  ASSERT_NE(text, nullptr);
  const auto reply = JsonNode::parse(*text);
  EXPECT_EQ(reply.at("jsonrpc"), "2.0");
  EXPECT_TRUE(reply.contains("result"));
}

TEST_F(WalletSettings, TheWatchOnlyAccountsAreTheLastGroupAfterTheProfileKeypair) {
  ASSERT_EQ(keyPairUids(), (Strings{keyUid, ""}));
  const auto& group = *keyPairs().items().back();
  EXPECT_EQ(group.getName(), "");
  EXPECT_EQ(group.getIcon(), "show");
  EXPECT_EQ(group.getPairType(), 3);
  Strings watched;
  for (const auto& account : group.accounts().items()) watched.push_back(account->getAddress());
  EXPECT_EQ(watched, (Strings{kWatchedA, kWatchedB, kHidden}));
  EXPECT_EQ(group.observedAccount()->getAddress(), kHidden);
  // An empty name is a name the group has.
  EXPECT_EQ(fake().callSlot(accountsView().vptr(), "keypairNameExists", {std::string()}),
            test_support::FakeValue{true});
  // The filter holds the user's own accounts only.
  EXPECT_EQ(accountsScreen().collectiblesController().addresses(), Strings{walletAddress});
  // Balances come from the cache: 1.5 ETH on chain 1 at 2000 (chain 10 is not enabled here
  // unless the network service says so).
  const auto& ownAccount = keyPairs().items().front()->accounts().items().front();
  EXPECT_TRUE(ownAccount->getBalanceFetched());
}

TEST_F(WalletSettings, TheSelectionFollowsItsAddressThroughARefreshAndGoesWithItsAccount) {
  fake().callSlot(accountsView().vptr(), "setSelectedAccount",
                  {std::string(global::asciiLower(kWatchedB)).replace(2, 4, "BBBB")});
  EXPECT_EQ(selectedAddress(), kWatchedB);
  const auto before = accountsView().selectedAccount();
  clearLines();
  accountsScreen().refreshWalletAccounts();
  EXPECT_EQ(selectedAddress(), kWatchedB);
  EXPECT_NE(accountsView().selectedAccount(), before);  // the new object of the same account
  EXPECT_EQ(emitsNamed(accountsView(), "selectedAccountChanged").size(), 1u);

  // The account goes: the refresh its deletion brings empties the selection.
  clearLines();
  service->deleteAccount(kWatchedB, services::wallet_account::testing::kPassword);
  EXPECT_EQ(accountsView().selectedAccount(), nullptr);
  EXPECT_EQ(accountsView().selectedKeyPair(), nullptr);
  EXPECT_EQ(emitsNamed(accountsView(), "selectedKeyPairChanged").size(), 1u);
  EXPECT_EQ(emitsNamed(accountsView(), "selectedAccountChanged").size(), 1u);
}

TEST_F(WalletSettings, MovingARowOnScreenUsesTheListModelsDestination) {
  addWatched("0xdddd00000000000000000000000000000000000d", "Watched D");
  // It joins the store and its "walletAccount/accountSaved" refreshes the screen.
  service->addNewAccountToLocalStoreAndNotify(true);
  takeResults(1);
  ASSERT_EQ(accountsView().accounts().getCount(), 5);
  struct Case {
    int from;
    int to;
    std::vector<int64_t> move;  // first, last, destination; empty for none
  };
  const Case cases[] = {{2, 0, {2, 2, 0}}, {0, 2, {0, 0, 3}}, {0, 5, {}}, {1, -1, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    accountsScreen().refreshWalletAccounts();
    Strings before;
    for (const auto& item : accountsView().accounts().items()) before.push_back(item->address());
    fake().clearCalls();
    fake().callSlot(accountsView().vptr(), "moveAccount", {int64_t{c.from}, int64_t{c.to}});
    const auto moves = fake().callsTo("dos_qabstractitemmodel_beginMoveRows");
    if (c.move.empty()) {
      EXPECT_TRUE(moves.empty());
      continue;
    }
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(std::get<int64_t>(moves[0].args[2]), c.move[0]);
    EXPECT_EQ(std::get<int64_t>(moves[0].args[3]), c.move[1]);
    EXPECT_EQ(std::get<int64_t>(moves[0].args[5]), c.move[2]);
    EXPECT_EQ(accountsView().accounts().items()[static_cast<std::size_t>(c.to)]->address(),
              before[static_cast<std::size_t>(c.from)]);
    EXPECT_EQ(fake().countOf("dos_qobject_signal_emit"), 0u);  // no countChanged
  }
}

TEST_F(WalletSettings, FailedImportsAndCardMovesChangeNothing) {
  auto imported = std::make_shared<wa::KeypairsArgs>();
  imported->keypairs.push_back(service->getKeypairByKeyUidFromLocalStore(keyUid));
  imported->error = "transfer failed";
  auto moved = std::make_shared<wa::QuenletArgs>();
  moved->success = false;
  fake().clearCalls();
  backend::emit(*bus, wa::importedKeypairs, imported);
  backend::emit(*bus, wa::newQuenletSet, moved);
  backend::emit(*bus, wa::allQuenletsDeleted, moved);
  EXPECT_EQ(fake().countOf("dos_qobject_signal_emit"), 0u);
  EXPECT_EQ(fake().countOf("dos_qabstractitemmodel_beginResetModel"), 0u);

  moved->success = true;
  backend::emit(*bus, wa::newQuenletSet, moved);
  EXPECT_EQ(emitsNamed(accountsView(), "keyPairModelChanged").size(), 1u);
}

TEST_F(WalletSettings, AnUpdatedAccountMatchesItsRowExactlyAndItsKeypairAccountInAnyCase) {
  auto updated = std::make_shared<wa::WalletAccountDto>(*service->getAccountByAddress(kWatchedA));
  updated->address = "0xAAAA00000000000000000000000000000000000A";
  updated->name = "Renamed";
  auto args = std::make_shared<wa::AccountArgs>();
  args->account = updated;
  backend::emit(*bus, wa::walletAccountUpdated, args);
  EXPECT_NE(accountsView().accounts().items()[1]->name(), "Renamed");
  EXPECT_EQ(keyPairs().items().back()->accounts().items().front()->getName(), "Renamed");

  updated->address = kWatchedA;
  clearLines();
  backend::emit(*bus, wa::walletAccountUpdated, args);
  const auto& row = *accountsView().accounts().items()[1];
  EXPECT_EQ(row.name(), "Renamed");
  // The roles are read while the call is made: the list they come in is gone afterwards.
  Strings changed;
  for (const auto& line : linesOf(accountsView().accounts()))
    if (line.starts_with("dataChanged")) changed.push_back(line);
  EXPECT_EQ(changed, Strings{"dataChanged 1 1: 257 260 262"});
}

TEST_F(WalletSettings, TheAccountsModelAnswersItsNineRolesAndNothingOutside) {
  const void* model = accountsView().accounts().vptr();
  EXPECT_EQ(fake().data(model, 0, 258), test_support::FakeValue{walletAddress});
  EXPECT_EQ(fake().data(model, 1, 261), test_support::FakeValue{std::string("watch")});
  EXPECT_EQ(fake().data(model, 0, 265), test_support::FakeValue{false});
  for (const auto& [row, role] :
       std::vector<std::pair<int, int>>{{4, 257}, {-1, 257}, {0, 256}, {0, 266}})
    EXPECT_EQ(fake().data(model, row, role), test_support::FakeValue{}) << row << " " << role;
}

TEST_F(WalletSettings, TheSmartCardAnswersFromTheStoredKeypairs) {
  auto& card = smartCard();
  const std::string removed = "0x" + std::string(64, '7');
  storeKeypair(removed, "seed", true, "", "0x7777000000000000000000000000000000000007");
  EXPECT_FALSE(card.isKnownKeyUid(removed));
  EXPECT_TRUE(card.isKnownKeyUid(keyUid));
  EXPECT_FALSE(card.isKnownKeyUid(""));

  // Only the profile's key pair and a removed one: all moved.
  EXPECT_TRUE(card.allNonProfileKeyPairsMigratedToColdWallet());
  struct Case {
    std::string type;
    bool removed;
    std::string coldWallet;
    bool allMigrated;
  };
  const Case cases[] = {
      {"seed", false, "", false},
      {"key", false, "", false},
      {"seed", true, "", true},
      {"seed", false, "mirvok-quenlet", true},
      {"seed", false, "another card", true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(n);
    const std::string uid = "0x" + std::string(63, '8') + std::to_string(n);
    const std::string address = "0x88880000000000000000000000000000000000" + std::to_string(10 + n);
    storeKeypair(uid, c.type, c.removed, c.coldWallet, address);
    EXPECT_EQ(card.allNonProfileKeyPairsMigratedToColdWallet(), c.allMigrated);
    service->getKeypairByKeyUidFromLocalStore(uid)->removed = true;  // out of the next case
    ++n;
  }
}

TEST_F(WalletSettings, APairingCountsOnlyWhenItsEntryIsComplete) {
  auto& card = smartCard();
  const auto file = core::config::published().quenletPairingsFile;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  std::ofstream(file) << R"({"complete": {"key": "abc", "index": 0},
                             "noKey": {"key": "", "index": 1},
                             "badIndex": {"key": "abc", "index": -1},
                             "": {"key": "abc", "index": 0}})";
  const std::pair<std::string, bool> cases[] = {
      {"complete", true}, {"noKey", false}, {"badIndex", false}, {"missing", false}, {"", false}};
  for (const auto& [uid, exists] : cases) EXPECT_EQ(card.quenletPairingExists(uid), exists) << uid;
  std::filesystem::remove(file);
}

TEST_F(WalletSettings, ResolvingKeypairsRefillsTheOneItem) {
  auto& card = smartCard();
  const void* itemVariant = nullptr;
  const auto first = fake().callSlot(card.view().vptr(), "getKeyPairItem");
  ASSERT_TRUE(std::holds_alternative<const void*>(first));
  itemVariant = std::get<const void*>(first);
  const void* item = card.view().keyPairItem().vptr();

  const std::string other = "0x" + std::string(64, '9');
  storeKeypair(other, "seed", false, "", "0x9999000000000000000000000000000000000009");
  clearLines();
  fake().callSlot(card.view().vptr(), "resolveKeyPairItemForKeyUid", {keyUid});
  EXPECT_EQ(card.view().keyPairItem().getKeyUid(), keyUid);
  fake().callSlot(card.view().vptr(), "resolveKeyPairItemForKeyUid", {other});
  EXPECT_EQ(card.view().keyPairItem().getKeyUid(), other);
  EXPECT_EQ(card.view().keyPairItem().vptr(), item);
  EXPECT_EQ(std::get<const void*>(fake().callSlot(card.view().vptr(), "getKeyPairItem")),
            itemVariant);
  fake().callSlot(card.view().vptr(), "resolveKeyPairItemForKeyUid", {std::string("0xnone")});
  EXPECT_EQ(card.view().keyPairItem().getKeyUid(), "");
  EXPECT_EQ(card.view().keyPairItem().getPairType(), -1);
  EXPECT_EQ(emitsNamed(card.view(), "notifyKeyPairItemChanged").size(), 3u);
}

}  // namespace
}  // namespace wallet_section_test
