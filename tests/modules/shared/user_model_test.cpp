// The user model over the recording fake bridge: batches and single rows by public key, the
// index renumbered on removal, the exact role lists of the updates, and the computed roles (the
// verified ENS name, the preferred name, the trust marks of the current user).
#include "modules/shared/user_model.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bridge_events.h"
#include "class_table.h"
#include "core/error.h"
#include "dispatch/slot_call.h"

namespace {

using modules::shared::ContactRequestState;
using modules::shared::OnlineStatus;
using modules::shared::TrustStatus;
using modules::shared::UserItem;
using modules::shared::user_model::chatMembers;
using modules::shared::user_model::Model;
using shared_test::dataText;
using shared_test::take;
using Lines = std::vector<std::string>;

// Name, alias and the "z" text are derived from the key, so each user can be told apart. The
// remaining values are constants that must agree with the defaults in `Values` below; otherwise an
// update meant to change nothing would send a notice.
std::shared_ptr<UserItem> user(const std::string& key) {
  auto item = std::make_shared<UserItem>();
  modules::shared::initUserItem(*item, key, "name-" + key, false, "", false, "", "alias-" + key,
                                "icon", 3, OnlineStatus::Online, true, false,
                                ContactRequestState::Mutual, "z" + key, "[]", false, 1, 2, "bio",
                                "thumb", "large", false, false, false, TrustStatus::Unknown);
  return item;
}

// The expected notice for a single row, which is both the first and the last row of the range.
std::string changed(const std::vector<std::string_view>& roles, int row = 0) {
  return shared_test::changedLine(row, row, roles, chatMembers);
}

std::string read(const Model& model, int row, std::string_view role) {
  return dataText(model, row, chatMembers.number(role));
}

// The key-to-row index as an ordered map, so that a test can compare all of it at once and also
// notice a stale entry.
std::map<std::string, std::size_t> indexOf(const Model& model) {
  return model.pubKeyIndex().entries();
}

class UserModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shared_test::fake();
    model = dispatch::make<Model>();
    shared_test::clearEvents();
  }

  // updateItem with the row's values, except what `change` sets.
  struct Values {
    std::string displayName, ensName, localNickname, alias, icon = "icon";
    TrustStatus trustStatus = TrustStatus::Unknown;
    OnlineStatus onlineStatus = OnlineStatus::Online;
    bool isContact = true, isBlocked = false;
    ContactRequestState contactRequest = ContactRequestState::Mutual;
    std::int64_t lastUpdated = 1, lastUpdatedLocally = 2;
    std::string bio = "bio", thumbnailImage = "thumb", largeImage = "large";
    bool received = false, sent = false, removed = false;
  };
  // The arguments are positional, and many neighbours share a type, such as the three booleans at
  // the end. A swap would compile, so the order here must follow `updateItem` exactly.
  void update(const std::string& key, const Values& v) {
    model->updateItem(key, v.displayName, v.ensName, v.localNickname, v.alias, v.icon,
                      v.trustStatus, v.onlineStatus, v.isContact, v.isBlocked, v.contactRequest,
                      v.lastUpdated, v.lastUpdatedLocally, v.bio, v.thumbnailImage, v.largeImage,
                      v.received, v.sent, v.removed);
  }
  // Fills in only the two values that depend on the key; the defaults supply the rest. For a row
  // made by `user(key)` the result equals what is stored.
  static Values same(const std::string& key) {
    Values v;
    v.displayName = "name-" + key;
    v.alias = "alias-" + key;
    return v;
  }

  std::shared_ptr<Model> model;
};

TEST_F(UserModelTest, ClassTableAndAnEmptyModel) {
  EXPECT_EQ(
      shared_test::classTable(Model::staticClassInfo()),
      (shared_test::ClassTable{"Model",
                               {"property count: int read getCount notify countChanged"},
                               {"signal countChanged()"},
                               {"slot getCount(): int", "slot hasUser(pubKey: QString): bool"}}));
  const auto names = shared_test::fake().roleNames(model->vptr());
  // Ends the test if the count is wrong, before `rbegin()` is dereferenced. Twenty-eight roles
  // from 257 on end at 284.
  ASSERT_EQ(names.size(), 28u);
  EXPECT_EQ(names.rbegin()->first, 284);
  EXPECT_EQ(names.rbegin()->second, "emojiHash");
  EXPECT_EQ(dispatch_test::callSlot(*model, "getCount").toInt64(), 0);
  EXPECT_FALSE(
      dispatch_test::callSlot(*model, "hasUser", dispatch_test::params(std::string_view("a")))
          .toBool());
}

TEST_F(UserModelTest, BatchesAddNewKeysOnceWithOneNotice) {
  // An empty batch must stay silent: there is no row range to announce and the count does not
  // move.
  model->addItems({});
  EXPECT_EQ(take(*model), Lines{});
  const auto first = user("a");
  // Three items but two new keys: the second "a" is dropped inside the batch, so the range
  // announced is rows 0 to 1.
  model->addItems({first, user("b"), user("a")});
  EXPECT_EQ(take(*model), (Lines{"insert 0 1", "countChanged"}));
  EXPECT_EQ(model->items()[0], first);  // the first occurrence, the very object
  // Known keys are skipped, not updated, in a batch and in a single add alike.
  model->addItems({user("b"), user("a")});
  model->addItem(user("a"));
  EXPECT_EQ(take(*model), Lines{});
  model->addItem(user("c"));
  EXPECT_EQ(take(*model), (Lines{"insert 2 2", "countChanged"}));
  EXPECT_EQ(indexOf(*model), (std::map<std::string, std::size_t>{{"a", 0}, {"b", 1}, {"c", 2}}));
  EXPECT_TRUE(model->hasUser("c"));
  EXPECT_EQ(model->rowOf("zz"), -1);
}

// The index maps keys to rows, so removing row 0 has to shift all later entries: b goes from 1 to
// 0 and c from 2 to 1. Otherwise a later lookup by key would reach the wrong row.
TEST_F(UserModelTest, RemovingRenumbersTheIndexAndAWrongRowChangesNothing) {
  model->addItems({user("a"), user("b"), user("c")});
  take(*model);
  model->removeItemWithIndex(0);
  EXPECT_EQ(take(*model), (Lines{"remove 0 0", "countChanged"}));
  EXPECT_EQ(indexOf(*model), (std::map<std::string, std::size_t>{{"b", 0}, {"c", 1}}));
  EXPECT_FALSE(model->hasUser("a"));
  // With two rows left, 2 is the first row past the end. Both calls throw before anything is
  // touched, as the empty record and the unchanged count show.
  for (int row : {2, -1}) {
    EXPECT_THROW(model->removeItemWithIndex(row), core::RangeError) << row;
  }
  EXPECT_EQ(take(*model), Lines{});
  EXPECT_EQ(model->getCount(), 2);
  EXPECT_EQ(read(*model, 1, "pubKey"), "c");
}

TEST_F(UserModelTest, UpdateItemNotifiesTheChangedRolesInItsOrder) {
  model->addItems({user("a")});
  take(*model);
  // Equal values send nothing, and neither does a key the model does not have.
  update("a", same("a"));
  update("nobody", Values{});
  EXPECT_EQ(take(*model), Lines{});

  Values v = same("a");
  v.displayName = "Ann";
  v.trustStatus = TrustStatus::Trusted;
  v.isBlocked = true;
  v.removed = true;
  update("a", v);
  // The four stored roles come first, then those computed from them: the display name brings
  // `preferredDisplayName` and `usesDefaultName`, the trust status brings both trust marks.
  EXPECT_EQ(take(*model), (Lines{changed({"displayName", "trustStatus", "isBlocked", "isRemoved",
                                          "preferredDisplayName", "usesDefaultName",
                                          "isUntrustworthy", "isVerified"})}));
  EXPECT_EQ(read(*model, 0, "preferredDisplayName"), "Ann");
  EXPECT_EQ(read(*model, 0, "isVerified"), "true");

  // An empty alias keeps the stored one, yet the name it would give counts as new.
  Values nameless = v;
  // Copied from `v`, so trust, blocked and removed match the row already and are not told again.
  nameless.displayName = "";
  nameless.alias = "";
  update("a", nameless);
  EXPECT_EQ(take(*model),
            (Lines{changed({"displayName", "preferredDisplayName", "usesDefaultName"})}));
  EXPECT_EQ(read(*model, 0, "alias"), "alias-a");
  // With no nickname, verified ENS name or display name left, the stored alias is shown.
  EXPECT_EQ(read(*model, 0, "preferredDisplayName"), "alias-a");
  EXPECT_EQ(read(*model, 0, "usesDefaultName"), "true");
}

TEST_F(UserModelTest, AnUnverifiedEnsNameIsNotShown) {
  auto item = user("a");
  // The model shares this object with the test. Setting `isEnsVerified` below changes what the
  // roles read without a call to the model, and the verified name then wins over the display name.
  item->ensName = "ann.eth";
  model->addItems({item});
  EXPECT_EQ(read(*model, 0, "ensName"), "");
  EXPECT_EQ(read(*model, 0, "preferredDisplayName"), "name-a");
  item->isEnsVerified = true;
  EXPECT_EQ(read(*model, 0, "ensName"), "ann.eth");
  EXPECT_EQ(read(*model, 0, "preferredDisplayName"), "ann.eth");

  // Given for a row whose name is unverified, the name is kept but not shown; the names QML
  // shows move, so they are told.
  auto other = user("b");
  // Cleared before the row is added, so the name shown for "b" starts as its alias, "alias-b".
  other->displayName = "";
  model->addItem(other);
  take(*model);
  Values v = same("b");
  v.displayName = "";
  // The ENS name equals the name shown so far. The shown name really goes from "alias-b" to "bee",
  // because the ENS name is unverified; comparing the old name with the ENS name would find no
  // difference and miss the change.
  v.ensName = "alias-b";
  v.alias = "bee";
  update("b", v);
  EXPECT_EQ(take(*model),
            (Lines{changed({"ensName", "alias", "preferredDisplayName", "usesDefaultName"}, 1)}));
  EXPECT_EQ(read(*model, 1, "ensName"), "");
  EXPECT_EQ(read(*model, 1, "preferredDisplayName"), "bee");
}

TEST_F(UserModelTest, AddOrUpdateAddsANewKeyAndUpdatesAKnownOneInPlace) {
  using modules::shared::user_model::addOrUpdateContactItem;
  // Kept by the test as well as by the model, so the fields of `first` can be read later as the
  // row's own values.
  const auto first = user("a");
  addOrUpdateContactItem(*model, first);
  EXPECT_EQ(take(*model), (Lines{"insert 0 0", "countChanged"}));
  EXPECT_EQ(model->items()[0], first);

  // The same key: the stored row takes the new values; an unverified ENS name is not given,
  // and what updateItem does not take stays.
  auto next = user("a");
  next->displayName = "Ann";
  next->ensName = "ann.eth";
  next->isEnsVerified = false;
  // The colour is not among the arguments of `updateItem`, so the row keeps 3.
  next->colorId = 9;
  next->isBlocked = true;
  addOrUpdateContactItem(*model, next);
  ASSERT_EQ(model->items().size(), 1u);
  // The row is still the first object; `next` only supplied values and was not stored.
  EXPECT_EQ(model->items()[0], first);
  EXPECT_EQ(first->displayName, "Ann");
  EXPECT_EQ(first->ensName, "");
  EXPECT_TRUE(first->isBlocked);
  EXPECT_EQ(first->colorId, 3);

  auto verified = user("a");
  verified->ensName = "ann.eth";
  verified->isEnsVerified = true;
  addOrUpdateContactItem(*model, verified);
  // Once verified, the same ENS name is passed on and reaches the stored row.
  EXPECT_EQ(first->ensName, "ann.eth");
}

// The two marks are computed from the trust status and `isCurrentUser` together. For the current
// user they read false even when Trusted is stored, while the `trustStatus` role still gives the
// stored value, 1.
TEST_F(UserModelTest, TheCurrentUserIsNeverVerifiedNorUntrustworthy) {
  auto me = user("me");
  me->isCurrentUser = true;
  me->trustStatus = TrustStatus::Trusted;
  auto them = user("them");
  them->trustStatus = TrustStatus::Untrustworthy;
  model->addItems({me, them});
  EXPECT_EQ(read(*model, 0, "isVerified"), "false");
  EXPECT_EQ(read(*model, 0, "isUntrustworthy"), "false");
  EXPECT_EQ(read(*model, 0, "trustStatus"), "1");
  EXPECT_EQ(read(*model, 1, "isUntrustworthy"), "true");
}

TEST_F(UserModelTest, NamesStatusAndTrustNotifyOnlyChanges) {
  model->addItems({user("a")});
  take(*model);
  // Three setters given the values already stored, then one with an unknown key; all four must
  // stay silent.
  model->setOnlineStatus("a", OnlineStatus::Online);
  model->updateTrustStatus("a", TrustStatus::Unknown);
  model->setName("a", "name-a", "", "");
  model->setName("x", "other", "", "");
  EXPECT_EQ(take(*model), Lines{});
  model->setOnlineStatus("a", OnlineStatus::Inactive);
  model->updateTrustStatus("a", TrustStatus::Untrustworthy);
  model->setName("a", "name-a", "", "Nick");
  // One notice per call, in call order. Both trust marks are told along with the status, and a new
  // nickname also brings the two roles computed from the names.
  EXPECT_EQ(
      take(*model),
      (Lines{changed({"onlineStatus"}), changed({"trustStatus", "isUntrustworthy", "isVerified"}),
             changed({"localNickname", "preferredDisplayName", "usesDefaultName"})}));
  // The nickname wins over the display name "name-a", which is still stored.
  EXPECT_EQ(read(*model, 0, "preferredDisplayName"), "Nick");
  EXPECT_EQ(read(*model, 0, "onlineStatus"), "0");
  // Role 285 is one past the last, and row 1 is past the only row; both read as no value.
  EXPECT_EQ(dataText(*model, 0, 285), "<none>");
  EXPECT_EQ(dataText(*model, 1, 257), "<none>");
}

}  // namespace
