// The add-account popup's loading over the stand-in profile: the origins it offers for adding,
// the watch-only choice, and the edited account's key pair found in other letter case.
#include "modules/wallet_add_account/module.h"
#include "section_fixture.h"

namespace wallet_section_test {
namespace {

namespace waa = modules::wallet_add_account;
namespace testing_wa = services::wallet_account::testing;

// Counts the callbacks. One instance lives for a whole test, so loaded adds up over each popup
// opened in it.
class OwnerDouble : public waa::DelegateInterface {
 public:
  int loaded = 0;
  int destroyed = 0;
  void onAddAccountModuleLoaded() override { ++loaded; }
  void destroyAddAccountPopup() override { ++destroyed; }
};

const std::string kProfileAddress = "0x1111000000000000000000000000000000000001";
const std::string kSeedAddress = "0x2222000000000000000000000000000000000002";
const std::string kKeyAddress = "0x3333abcdef00000000000000000000000000000d";

class AddAccountPopup : public WalletSectionTest {
 protected:
  // The base goes first because service and keyUid come from it. The store may then hold nothing
  // but the profile key pair, which is added only when absent, so the tests can compare whole
  // origin lists.
  void SetUp() override {
    WalletSectionTest::SetUp();
    for (const auto& stored : service->getKeypairsFromLocalStore())
      if (stored->keyUid != keyUid) FAIL() << "unexpected key pair " << stored->keyUid;
    if (!service->getKeypairByKeyUidFromLocalStore(keyUid))
      service->storeKeypair(
          testing_wa::keypair(keyUid, {testing_wa::account(kProfileAddress, keyUid)}, "profile"));
  }
  // Releases the module before its pointer goes and before the base tears down. A test that opened
  // no popup skips the release.
  void TearDown() override {
    if (popup) popup->release();
    popup.reset();
    WalletSectionTest::TearDown();
  }
  // Assigning here destroys an earlier module without releasing it, so a test that opens twice
  // calls release() in between.
  waa::Module& open() {
    popup = std::make_unique<waa::Module>(owner, screenServices());
    return *popup;
  }
  // Keeps the model's row order, so a comparison checks order as well as content.
  Strings originKeyUids() const {
    Strings out;
    for (const auto& item : popup->view().originModel().items()) out.push_back(item->getKeyUid());
    return out;
  }

  // Declared before popup and therefore destroyed after it.
  OwnerDouble owner;
  std::unique_ptr<waa::Module> popup;
};

TEST_F(AddAccountPopup, OnlyTheProfileKeyPairGivesTheThreeOptions) {
  open().loadForAddingAccount(false);
  EXPECT_EQ(owner.loaded, 1);
  EXPECT_EQ(originKeyUids(), (Strings{keyUid, "LABEL-IMPORT-NEW", "LABEL-OPTION-ADD-NEW-MASTER-KEY",
                                      "LABEL-OPTION-ADD-WATCH-ONLY-ACC"}));
  const auto& items = popup->view().originModel().items();
  EXPECT_EQ(items[2]->getIcon(), "objects");
  EXPECT_EQ(items[3]->getName(), "LABEL-NEW-WATCH-ONLY-ACCOUNT");
  EXPECT_EQ(items[3]->getIcon(), "show");
  EXPECT_EQ(popup->view().selectedOrigin().getKeyUid(), keyUid);
  EXPECT_EQ(popup->view().currentState().getStateType(), "Main");
  EXPECT_FALSE(popup->view().getEditMode());
}

TEST_F(AddAccountPopup, TwoKeyPairsPutExistingSecondAndPrivateKeyPairsOnlyWhenEditing) {
  service->storeKeypair(
      testing_wa::keypair("0xseeduid", {testing_wa::account(kSeedAddress, "0xseeduid")}, "seed"));
  service->storeKeypair(
      testing_wa::keypair("0xkeyuid", {testing_wa::account(kKeyAddress, "0xkeyuid")}, "key"));
  // With true the watch-only option starts out selected; with false, in the test above, it is the
  // profile key pair.
  open().loadForAddingAccount(true);
  // Three key pairs are stored, yet 0xkeyuid is absent while adding.
  EXPECT_EQ(originKeyUids(),
            (Strings{keyUid, "LABEL-EXISTING", "0xseeduid", "LABEL-IMPORT-NEW",
                     "LABEL-OPTION-ADD-NEW-MASTER-KEY", "LABEL-OPTION-ADD-WATCH-ONLY-ACC"}));
  EXPECT_EQ(popup->view().selectedOrigin().getKeyUid(), "LABEL-OPTION-ADD-WATCH-ONLY-ACC");
  EXPECT_EQ(popup->view().getSuggestedDerivationPath(), "");

  popup->release();
  // This is kKeyAddress with its hex letters in upper case, so the lookup must ignore case.
  open().loadForEditingAccount("0x3333ABCDEF00000000000000000000000000000D");
  EXPECT_EQ(owner.loaded, 2);
  EXPECT_TRUE(popup->view().getEditMode());
  EXPECT_EQ(popup->view().selectedOrigin().getKeyUid(), "0xkeyuid");
  EXPECT_EQ(popup->view().privateKeyAccAddress().getAddress(), kKeyAddress);
  // Editing lists bare key pairs, without the label row or the import options.
  EXPECT_EQ(originKeyUids(), (Strings{keyUid, "0xseeduid", "0xkeyuid"}));
}

TEST_F(AddAccountPopup, AnUnknownEditedAddressAnnouncesNothing) {
  open().loadForEditingAccount("0x9999000000000000000000000000000000000009");
  EXPECT_EQ(owner.loaded, 0);
}

}  // namespace
}  // namespace wallet_section_test
