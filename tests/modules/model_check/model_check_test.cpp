// Every list model of the program through the model check (tests/support/model_check.h), over
// the real bridge offscreen: that no list model class is left out, then the three faults the
// check found here (an ENS name the member model showed or changed unannounced, a token's
// unique key changed unannounced, a leaderboard notice for a row outside the page), then each
// model driven by random operations with small values from a fixed seed. Every list model class
// of the program is found by its own declaration; one that joins the program fails the first
// test until a file of this folder drives it and names its class with `coverModels`.

#include "support/model_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/class_list.h"
#include "dispatch/class_builder.h"
#include "dispatch/class_registry.h"
#include "dispatch/dos_api.h"
#include "dispatch/list_model_base.h"
#include "dispatch/role_table.h"
#include "modules/main/app_search/chat_search_model.h"
#include "modules/main/ephemeral_notification_model.h"
#include "modules/main/section_model.h"
#include "modules/main_market/model.h"
#include "modules/onboarding/login_accounts_model.h"
#include "modules/shared/keypair_account_model.h"
#include "modules/shared/keypair_model.h"
#include "modules/shared/member_model.h"
#include "modules/shared/token_model.h"
#include "modules/shared/token_owners_model.h"
#include "support/build_paths.h"

namespace {

using Lines = std::vector<std::string>;
using test_support::coin;
using test_support::ModelCheck;
using test_support::ModelOperation;
using test_support::pick;
using test_support::Random;
using test_support::upTo;

// The holders' test divides this by 3 and the key pair test by 10, so those two runs take 100 and
// 30 steps; a new value here changes them as well.
constexpr int kSteps = 300;
constexpr std::uint32_t kSeed = 20240521;

// The bool exists for the call in its initialiser: it runs while the program's globals are set up,
// before a test reads `coveredModels`. PlantedModel and SilentModel stay out of the list, the
// first because a test below expects to find it unchecked.
[[maybe_unused]] const bool covered =
    test_support::coverModels({&modules::shared::member_model::Model::staticClassInfo(),
                               &modules::shared::TokenModel::staticClassInfo(),
                               &modules::shared::TokenOwnersModel::staticClassInfo(),
                               &modules::main::SectionModel::staticClassInfo(),
                               &modules::shared::KeyPairModel::staticClassInfo(),
                               &modules::shared::KeyPairAccountModel::staticClassInfo(),
                               &modules::onboarding::LoginAccountsModel::staticClassInfo(),
                               &modules::main::EphemeralNotificationModel::staticClassInfo(),
                               &modules::main::app_search::ChatSearchModel::staticClassInfo(),
                               &modules::main_market::MarketLeaderboardModel::staticClassInfo()});

// The bridge and its application for the whole program.
class BridgeEnvironment : public ::testing::Environment {
 public:
  // The order matters: `dosApi()` hands out the functions that `setDosApi` installs, so the
  // library is loaded first, then the application is created through it, then the meta objects are
  // built. GoogleTest calls this before the first test, so the tests can make models without any
  // setup of their own.
  void SetUp() override {
    dispatch::setDosApi(dispatch::loadDosApi(DOTHERSIDE_PATH));
    dispatch::dosApi().dos_qguiapplication_create();
    app::buildMetaObjects();
  }
  // Runs after the last test, which is why the tests release their models themselves instead of
  // leaving them to the end of the program: by then the application is gone.
  void TearDown() override { dispatch::dosApi().dos_qguiapplication_delete(); }
};
// Registered from a global's initialiser, so it is in place before the tests are started.
// GoogleTest takes ownership of the environment and deletes it, so nothing here may delete it too.
[[maybe_unused]] const auto* environment =
    ::testing::AddGlobalTestEnvironment(new BridgeEnvironment);

// ---- every list model class ----

// The class and its first roles, which tell apart the many classes named "Model".
std::string described(const dispatch::ClassInfo& info) {
  std::string out = info.name();
  // A class without a role table is described by its name alone, with no brackets.
  if (const dispatch::RoleTable* table = info.roles()) {
    out += " (";
    // At most three names are taken, and fewer when the table is shorter: PlantedModel gives
    // "PlantedModel (value)" and SilentModel would give "SilentModel (value, child)".
    for (std::size_t i = 0; i < std::min<std::size_t>(table->size(), 3); ++i)
      out += (i > 0 ? ", " : "") + std::string(table->names[i]);
    out += ")";
  }
  return out;
}

// The list model classes among `classes` that no file of checks covers.
Lines uncheckedListModels(std::span<const dispatch::ClassInfo* const> classes,
                          std::size_t* models = nullptr) {
  // Copied into a set at the call, not at start-up, so what the files' `covered` initialisers
  // added is all there. Classes are compared by the address of their descriptor, never by name,
  // since many share the name "Model".
  const std::set<const dispatch::ClassInfo*> checked(test_support::coveredModels().begin(),
                                                     test_support::coveredModels().end());
  Lines missing;
  for (const dispatch::ClassInfo* info : classes) {
    if (info->qtBase() != dispatch::QtBase::QAbstractListModel) continue;
    // Counts list models whether they are covered or not, and adds to what the caller passes in,
    // so the caller has to start from zero.
    if (models != nullptr) ++*models;
    if (!checked.contains(info)) missing.push_back(described(*info));
  }
  return missing;
}

// The program's classes are those that registered themselves where they are declared: no list
// kept by hand decides which list models the check sees.
TEST(ModelCheck, EveryListModelClassOfTheProgramIsChecked) {
  std::size_t models = 0;
  EXPECT_EQ(uncheckedListModels(app::programClasses(), &models), Lines{});
  // Without a lower bound the expectation above would also pass if no classes were found at all,
  // since an empty list has nothing missing.
  EXPECT_GE(models, 70u);
}

// A list model class that no list names, planted here: its declaration alone puts it among the
// classes of this program, and the check reports it as unchecked. It is no class of the program
// itself (it is declared outside the program's sources), so the test above does not count it.
constexpr std::string_view plantedNames[] = {"value"};
constexpr dispatch::RoleTable plantedRoles{"PlantedModel", 257, plantedNames};

// It has no rows and no values, because nothing but its declaration and its descriptor is put to
// use; no test makes an object of it.
class PlantedModel : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  std::size_t rowCount() const override { return 0; }
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex&, int) const override {
    return std::nullopt;
  }
};

const dispatch::ClassInfo& PlantedModel::staticClassInfo() {
  // A function-local static is built once, on the first call, and keeps one address from then on.
  // The tests rely on that, as they look for this class by comparing descriptor pointers.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<PlantedModel>("PlantedModel").roles(plantedRoles).build();
  return info;
}

TEST(ModelCheck, AListModelClassThatNoListNamesIsFoundUnchecked) {
  // The list is taken before the test asks for the descriptor itself, so finding the class does
  // not depend on the call on the next line.
  const auto classes = dispatch::registeredClasses();
  const dispatch::ClassInfo* planted = &PlantedModel::staticClassInfo();
  EXPECT_NE(std::find(classes.begin(), classes.end(), planted), classes.end());
  const Lines missing = uncheckedListModels(classes);
  // The text has to match what `described` builds from the class name and `plantedRoles`; renaming
  // either one means changing it here.
  EXPECT_NE(std::find(missing.begin(), missing.end(), "PlantedModel (value)"), missing.end());
  EXPECT_FALSE(dispatch::isProgramClass(*planted));
  // The program's own classes are named by the place their descriptors are defined.
  EXPECT_TRUE(dispatch::isProgramClass(modules::shared::TokenModel::staticClassInfo()));
  // The class is in the list of everything registered but not in the program's list, which is how
  // it can be reported here while the test above still expects no missing class.
  const auto program = app::programClasses();
  EXPECT_EQ(std::find(program.begin(), program.end(), planted), program.end());
}

// ---- the check itself: a model that changes a value without saying so ----

constexpr std::string_view silentNames[] = {"value", "child"};
constexpr dispatch::RoleTable silentRoles{"SilentModel", 257, silentNames};

// A model whose notices are separate from its changes: `values` and `child` are public, so a test
// can write to them and then announce the change, announce something else or stay silent. The
// tests below use this to prove that ModelCheck reports faults, since a checker that found nothing
// would let the random runs pass too.
class SilentModel : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  std::vector<std::string> values{"a", "b"};
  std::shared_ptr<SilentModel> child;  // row 0's sub-model, when set
  int getCount() const { return static_cast<int>(values.size()); }
  std::size_t rowCount() const override { return values.size(); }
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override {
    // A negative row means the index or the role was not accepted, and the answer is then no value
    // at all. That differs from the empty variant below, which is a valid answer for a row without
    // a child.
    const int row = rowForRole(index, role);
    if (row < 0) return std::nullopt;
    // Row 0 alone can show the child; the other rows answer this role with an empty variant even
    // while a child is set.
    if (role == silentRoles.role("child"))
      return row == 0 && child ? dispatch::QVariant(*child) : dispatch::QVariant();
    return dispatch::QVariant(values[static_cast<std::size_t>(row)]);
  }
  // The row is passed on without a range check, so that a test can send a notice for a row that
  // does not exist. In Qt an empty list of roles means that any of them may have changed.
  void announce(int row) { dataChanged(row, row, {}); }
  // A row at the end, announced as rows are, without the count's notice.
  void append(const std::string& value) {
    // Qt wants the insertion announced before the data changes, with the numbers the new rows will
    // have. With two values the new row is 2, both first and last; after `push_back` the size
    // would give 3.
    beginInsertRows(static_cast<int>(values.size()), static_cast<int>(values.size()));
    values.push_back(value);
    endInsertRows();
  }
};

const dispatch::ClassInfo& SilentModel::staticClassInfo() {
  // The property names countChanged as its notice, and that is what lets the check expect the
  // signal when the count moves.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<SilentModel>("SilentModel")
          .signal("countChanged")
          .property("count", &SilentModel::getCount, "countChanged")
          .roles(silentRoles)
          .build();
  return info;
}

TEST(ModelCheck, FindsAValueChangedWithoutANotice) {
  auto model = dispatch::make<SilentModel>();
  ModelCheck check(*model);
  // The change and its notice belong in one run, because the shown values are compared with the
  // announced ones once the run is over. Row 0 goes from "a" to "c" with a notice, so there is no
  // fault.
  check.run("announced", [&] {
    model->values[0] = "c";
    model->announce(0);
  });
  EXPECT_EQ(check.faults(), Lines{});
  // Row 1 goes from "b" to "d" in silence. The fault names the run, then the row and role, then
  // the value shown and the last one that was announced.
  check.run("silent", [&] { model->values[1] = "d"; });
  EXPECT_EQ(check.faults(), Lines{"silent: row 1 role value shows 'd', its notices 'b'"});
  // A notice for a row the model does not have: the shadow and Qt's tester both object.
  check.run("outside", [&] { model->announce(5); });
  // Faults add up over the runs: the one from "silent" is still first, and "outside" adds two.
  // This is an ASSERT because the lines below index into the list and must not run if it is
  // shorter.
  ASSERT_EQ(check.faults().size(), 3u);
  EXPECT_EQ(check.faults()[1], "outside: data changed on an invalid index");
  // Just the start of the tester's message is compared, and the whole text is printed if it
  // differs.
  EXPECT_TRUE(check.faults()[2].starts_with("outside: Qt's model tester: FAIL! topLeft.isValid()"))
      << check.faults()[2];
  model->release();
}

TEST(ModelCheck, FindsACountThatMovedWithoutItsNotice) {
  auto model = dispatch::make<SilentModel>();
  ModelCheck check(*model);
  // Takes the count from 2 to 3 with proper row notices, which leaves the missing countChanged as
  // the single fault.
  check.run("append", [&] { model->append("e"); });
  // The same step with the signal sent takes the count from 3 to 4. It must add nothing, which
  // shows that the fault comes from the missing signal and not from the insertion.
  check.run("append, announced", [&] {
    model->append("f");
    model->emitSignal("countChanged");
  });
  EXPECT_EQ(check.faults(), Lines{"append: count moved from 2 to 3 without its notice"});
  model->release();
}

// A row's sub-model is checked with its row, and must live while the row shows it.
TEST(ModelCheck, FindsASubModelChangedUnannouncedOrFreedWhileItsRowHoldsIt) {
  auto model = dispatch::make<SilentModel>();
  // The child is a SilentModel as well, with its own "a" and "b" and no child of its own, so the
  // nesting is one level deep.
  model->child = dispatch::make<SilentModel>();
  ModelCheck check(*model);
  // Nothing changes in the parent's own values. The fault is still reported through it, with the
  // path to the child ("the model of row 0 role child") in front of the child's own message.
  check.run("the child changes", [&] { model->child->values[0] = "z"; });
  ASSERT_EQ(check.faults().size(), 1u);
  EXPECT_EQ(check.faults()[0],
            "the child changes: the model of row 0 role child: row 0 role value shows 'z', its "
            "notices 'a'");
  check.run("the child freed", [&] {
    // Freeing the child makes two faults in one run: the row never announced that it let the model
    // go, and it now shows '(none)' where its notices still promise a model. With the fault from
    // the first run that makes three.
    model->child->release();
    model->child.reset();
  });
  ASSERT_EQ(check.faults().size(), 3u);
  EXPECT_EQ(check.faults()[1],
            "the child freed: row 0 role child: the model it handed out was freed while the row "
            "still holds it");
  EXPECT_TRUE(check.faults()[2].starts_with("the child freed: row 0 role child shows '(none)'"))
      << check.faults()[2];
  // The parent alone is left to release, since the child was released inside the run above.
  model->release();
}

// ---- the three faults it found ----

using modules::shared::ContactRequestState;
using modules::shared::MemberItem;
using modules::shared::MemberRole;
using modules::shared::MembershipRequestState;
using modules::shared::OnlineStatus;
using modules::shared::TrustStatus;
using MemberModel = modules::shared::member_model::Model;

// An empty name falls back to one made from the key: `member("a")` shows "name-a" with the alias
// "alias-a". So an empty name drawn at random further down also becomes "name-k1" or the like, not
// an empty display name.
std::shared_ptr<MemberItem> member(const std::string& key, const std::string& name = "") {
  auto item = std::make_shared<MemberItem>();
  item->pubKey = key;
  item->displayName = name.empty() ? "name-" + key : name;
  item->alias = "alias-" + key;
  item->memberRole = MemberRole::None;
  item->membershipRequestState = MembershipRequestState::Accepted;
  return item;
}

TEST(ModelCheck, MemberNamesAnnounceWhatTheRowShows) {
  auto model = dispatch::make<MemberModel>();
  model->setItems({member("a"), member("b")});
  ModelCheck check(*model);
  // Reads the row as it is now and passes its values back, so that the ENS name and its
  // verification are all that a call can change. The key must be in the model, because the result
  // of `rowOf` is used without a test; the runs below use "a" and "b", which are set above.
  const auto update = [&](const std::string& key, const std::string& ens, bool verified) {
    const MemberItem& item = *model->items()[*model->rowOf(key)];
    model->updateItem(key, item.displayName, ens, verified, item.localNickname, item.alias,
                      item.icon, item.isContact, item.isBlocked, item.memberRole, item.joined,
                      item.membershipRequestState, item.trustStatus, item.contactRequest, true);
  };
  // These runs build on each other: each starts from the row that the earlier ones left, so their
  // order is part of the test. Between them the name and its verification arrive apart, then
  // together, and then the verification is taken back under an unchanged name.
  check.run("a name received unverified", [&] { update("a", "a.eth", false); });
  check.run("the verification alone", [&] { update("a", "", true); });
  check.run("a verified name", [&] { update("b", "b.eth", true); });
  check.run("the verification withdrawn", [&] { update("b", "b.eth", false); });
  check.run("setName with an unverified name", [&] { model->setName("a", "A2", "name-a", ""); });
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

using modules::shared::CommunityTokenItem;
using modules::shared::TokenActionState;
using modules::shared::TokenModel;

// The item comes with a holders model of its own, `tokenOwnersModel`, which the test that makes
// the token has to release. The chain and the address are what the tests use to name a token.
CommunityTokenItem token(std::int64_t chainId, const std::string& address) {
  modules::shared::CommunityTokenDto dto;
  dto.chainId = chainId;
  dto.address = address;
  dto.name = "Token " + address;
  dto.symbol = "T";
  dto.supply = 100;
  return modules::shared::initTokenItem(dto, nullptr, {}, "", TokenActionState::Completed, {}, 10,
                                        0);
}

TEST(ModelCheck, ATokensNewAddressAnnouncesItsUniqueKey) {
  auto model = dispatch::make<TokenModel>();
  model->setItems({token(10, "0xA"), token(1, "0xB")});
  ModelCheck check(*model);
  // The address is looked up together with its chain, so the token on chain 10 moves from 0xA to
  // 0xC while the one on chain 1 keeps its address.
  check.run("a new address", [&] { model->updateAddress(10, "0xA", "0xC"); });
  // The new address differs from the old one in letter case alone; a row that shows the new
  // spelling has to announce it like any other change.
  check.run("only the case", [&] { model->updateAddress(10, "0xC", "0xc"); });
  EXPECT_EQ(check.faults(), Lines{});
  // Nothing was removed from the model, so its rows still hold both tokens and their holders
  // models can be released from there. The random test below cannot do this and keeps its own
  // list.
  for (const auto& item : model->items()) item.tokenOwnersModel->release();
  model->release();
}

TEST(ModelCheck, TheLeaderboardAnnouncesOnlyRowsOfItsPage) {
  // The model gets a function that returns a pointer to this vector and keeps no rows for the test
  // to set. The test writes to the page and then tells the model, so the page has to outlive the
  // model's use.
  std::vector<services::market::MarketItem> page{{"btc", "BTC", "Bitcoin", "", 1, 2, 3, 4}};
  auto model = dispatch::make<modules::main_market::MarketLeaderboardModel>([&] { return &page; });
  ModelCheck check(*model);
  const std::vector<std::string> price{"currentPrice"};
  check.run("a row of the page", [&] {
    page[0].currentPrice = 5;
    model->rowChanged(0, price);
  });
  check.run("rows outside the page", [&] {
    // The page has one row, so 0 is its single valid number; 1 lies just past the end and -1
    // before the start. Neither may reach Qt as a notice, or the check would report an invalid
    // index as it does for SilentModel.
    model->rowChanged(1, price);
    model->rowChanged(-1, price);
  });
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

// ---- every model, driven at random ----

const std::vector<std::string> keys{"k1", "k2", "k3", "k4", "k5"};
// The lists are short on purpose for a run of 300 steps: the same values come up again and again,
// so operations meet rows that exist, rows that are gone and values that do not change. The empty
// text stands among them as a value like the others.
const std::vector<std::string> names{"", "Ann", "Bob"};
const std::vector<std::string> ensNames{"", "ann.eth", "bob.eth"};

std::shared_ptr<MemberItem> randomMember(Random& r) {
  auto item = member(pick(r, keys), pick(r, names));
  item->ensName = pick(r, ensNames);
  item->isEnsVerified = coin(r);
  item->localNickname = pick(r, names);
  item->usesDefaultName = coin(r);
  return item;
}

// Gives 0 to 4 members, as the bound of `upTo` is included. Keys are drawn independently, so one
// list can hold the same key twice, and an empty list is a normal input.
std::vector<std::shared_ptr<MemberItem>> randomMembers(Random& r) {
  std::vector<std::shared_ptr<MemberItem>> out;
  for (int i = upTo(r, 4); i > 0; --i) out.push_back(randomMember(r));
  return out;
}

TEST(ModelCheck, TheMemberModel) {
  auto model = dispatch::make<MemberModel>();
  ModelCheck check(*model);
  auto& m = *model;
  // The result can equal the number of rows, which is one past the last: with 3 rows it is 0 to 3,
  // and with none it is 0, a row that does not exist. The size is read at each call, so the range
  // follows the model as it grows and shrinks.
  const auto someRow = [&](Random& r) { return upTo(r, static_cast<int>(m.items().size())); };
  check.drive(
      {
          {"setItems", [&](Random& r) { m.setItems(randomMembers(r)); }},
          {"addItem", [&](Random& r) { m.addItem(randomMember(r)); }},
          {"addItems", [&](Random& r) { m.addItems(randomMembers(r)); }},
          {"removeItemByIndex", [&](Random& r) { m.removeItemByIndex(someRow(r)); }},
          {"removeItems",
           [&](Random& r) {
             // Up to three keys, which may repeat or name members that are not in the model; an
             // empty list is possible too.
             std::vector<std::string> gone;
             for (int i = upTo(r, 3); i > 0; --i) gone.push_back(pick(r, keys));
             m.removeItems(gone);
           }},
          {"setName",
           [&](Random& r) {
             m.setName(pick(r, keys), pick(r, names), pick(r, ensNames), pick(r, names));
           }},
          {"setOnlineStatus",
           [&](Random& r) {
             m.setOnlineStatus(pick(r, keys),
                               coin(r) ? OnlineStatus::Online : OnlineStatus::Inactive);
           }},
          {"setIcon", [&](Random& r) { m.setIcon(pick(r, keys), pick(r, names)); }},
          {"updateItem",
           [&](Random& r) {
             // The enum values are cast from a drawn number, so the bounds here have to be kept in
             // step with the enums: a value added at the end of one is not tried until its bound
             // is raised.
             m.updateItem(pick(r, keys), pick(r, names), pick(r, ensNames), coin(r), pick(r, names),
                          coin(r) ? "" : "other-alias", pick(r, names), coin(r), coin(r),
                          static_cast<MemberRole>(upTo(r, 5)), coin(r),
                          static_cast<MembershipRequestState>(upTo(r, 4)),
                          static_cast<TrustStatus>(upTo(r, 2)),
                          static_cast<ContactRequestState>(upTo(r, 4)),
                          // unreported updates are updateItems' own, which announces them
                          true);
           }},
          {"updateItem (short)",
           [&](Random& r) {
             // The shorter overload takes no member role, joined flag, membership state or final
             // flag, and is given an empty alias here. It is driven under its own name so that a
             // fault tells which of the two caused it.
             m.updateItem(pick(r, keys), pick(r, names), pick(r, ensNames), coin(r), pick(r, names),
                          "", pick(r, names), coin(r), coin(r),
                          static_cast<TrustStatus>(upTo(r, 2)),
                          static_cast<ContactRequestState>(upTo(r, 4)));
           }},
          {"updateItems", [&](Random& r) { m.updateItems(randomMembers(r)); }},
          {"setRequestToJoinLoading",
           [&](Random& r) { m.setRequestToJoinLoading(pick(r, keys), coin(r)); }},
          {"setDeclineRequestToJoinLoading",
           [&](Random& r) { m.setDeclineRequestToJoinLoading(pick(r, keys), coin(r)); }},
          {"setAirdropAddress",
           [&](Random& r) { m.setAirdropAddress(pick(r, keys), pick(r, names)); }},
          {"setMembershipRequestState",
           [&](Random& r) {
             m.setMembershipRequestState(pick(r, keys),
                                         static_cast<MembershipRequestState>(upTo(r, 4)));
           }},
      },
      kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

// "0xA" and "0xa" differ in letter case alone, so an operation can name a token by another
// spelling of its address, and `updateAddress` can change nothing but the case.
const std::vector<std::string> addresses{"0xA", "0xa", "0xB", "0xC"};

TEST(ModelCheck, TheTokenAndHoldersModels) {
  auto model = dispatch::make<TokenModel>();
  ModelCheck check(*model);
  auto& m = *model;
  // Rows are replaced and removed during the run, so the model's rows at the end do not lead to
  // all the holders models that were made. This list does, and the test releases them from it.
  std::vector<std::shared_ptr<modules::shared::TokenOwnersModel>> holders;
  const auto made = [&](CommunityTokenItem item) {
    holders.push_back(item.tokenOwnersModel);
    return item;
  };
  // Gives chain 1 or 10, so two tokens can share an address and still be different tokens.
  const auto chain = [](Random& r) { return static_cast<std::int64_t>(upTo(r, 1) == 0 ? 1 : 10); };
  const auto holder = [&](Random& r) {
    auto owner = std::make_shared<backend::collectibles::CollectibleOwner>();
    owner->address = pick(r, addresses);
    return services::community_tokens::CommunityCollectibleOwner{pick(r, keys), pick(r, names), "",
                                                                 owner};
  };
  check.drive(
      {
          {"setItems",
           [&](Random& r) {
             // Holds 0 to 3 tokens, possibly two with the same chain and address.
             std::vector<CommunityTokenItem> items;
             for (int i = upTo(r, 3); i > 0; --i)
               items.push_back(made(token(chain(r), pick(r, addresses))));
             m.setItems(std::move(items));
           }},
          {"appendItem",
           [&](Random& r) { m.appendItem(made(token(chain(r), pick(r, addresses)))); }},
          {"removeItemByChainIdAndAddress",
           [&](Random& r) { m.removeItemByChainIdAndAddress(chain(r), pick(r, addresses)); }},
          {"setCommunityTokenHoldersLoading",
           [&](Random& r) {
             m.setCommunityTokenHoldersLoading(chain(r), pick(r, addresses), coin(r));
           }},
          {"setCommunityTokenOwners",
           [&](Random& r) {
             // Up to two owners; the empty list covers a token whose holders are all gone.
             std::vector<services::community_tokens::CommunityCollectibleOwner> owners;
             for (int i = upTo(r, 2); i > 0; --i) owners.push_back(holder(r));
             m.setCommunityTokenOwners(chain(r), pick(r, addresses), owners, coin(r));
           }},
          {"updateDeployState",
           [&](Random& r) {
             m.updateDeployState(chain(r), pick(r, addresses),
                                 static_cast<modules::shared::DeployState>(upTo(r, 2)));
           }},
          {"updateAddress",
           [&](Random& r) { m.updateAddress(chain(r), pick(r, addresses), pick(r, addresses)); }},
          {"updateSupply",
           [&](Random& r) {
             // The values are coarse, 0, 50 or 100 and 0, 10 or 20, so zero and unchanged amounts
             // come up often.
             m.updateSupply(chain(r), pick(r, addresses), upTo(r, 2) * 50, upTo(r, 2) * 10);
           }},
          {"updateRemainingSupply",
           [&](Random& r) { m.updateRemainingSupply(chain(r), pick(r, addresses), upTo(r, 2)); }},
          {"updateBurnState",
           [&](Random& r) {
             m.updateBurnState(chain(r), pick(r, addresses),
                               static_cast<TokenActionState>(upTo(r, 2)));
           }},
          {"updateRemoteDestructedAddresses",
           [&](Random& r) {
             std::vector<std::string> gone;
             for (int i = upTo(r, 2); i > 0; --i) gone.push_back(pick(r, addresses));
             m.updateRemoteDestructedAddresses(chain(r), pick(r, addresses), gone);
           }},
      },
      kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});

  // The holders of one token, under the same check.
  auto owners = made(token(1, "0xH")).tokenOwnersModel;
  ModelCheck holdersCheck(*owners);
  holdersCheck.drive(
      {
          {"setItems",
           [&](Random& r) {
             std::vector<modules::shared::TokenOwnersItem> rows;
             for (int i = upTo(r, 3); i > 0; --i) {
               // Drawn once and kept, so that the id, the name and the owner in the row come from
               // the same holder; three calls would mix three of them.
               const auto h = holder(r);
               // One address out of four, which may or may not be the one this holder has, so rows
               // start out both with and without a match.
               const std::vector<std::string> gone{pick(r, addresses)};
               rows.push_back(modules::shared::initTokenOwnersItem(h.contactId, h.name, "",
                                                                   h.collectibleOwner, gone));
             }
             owners->setItems(std::move(rows));
           }},
          {"updateRemoteDestructedAddresses",
           [&](Random& r) {
             const std::vector<std::string> gone{pick(r, addresses)};
             owners->updateRemoteDestructedAddresses(gone);
           }},
      },
      kSteps / 3, kSeed);
  EXPECT_EQ(holdersCheck.faults(), Lines{});
  // Both checks have given their faults by now, so the models can go. Inside this loop `made` is a
  // holders model and hides the function of the same name.
  for (auto& made : holders) made->release();
  model->release();
}

using modules::main::SectionItem;
using modules::main::SectionModel;
using modules::main::SectionType;

// One wallet and three communities; the type of a section follows from its id, so a given id never
// changes its type between two draws.
const std::vector<std::string> sectionIds{"wallet", "0xc1", "0xc2", "0xc3"};

SectionItem section(Random& r) {
  SectionItem item;
  item.id = pick(r, sectionIds);
  item.sectionType = item.id == "wallet" ? SectionType::Wallet : SectionType::Community;
  item.name = pick(r, names);
  item.enabled = coin(r);
  item.active = coin(r);
  item.muted = coin(r);
  item.joined = coin(r);
  item.notificationsCount = upTo(r, 2);
  item.activeMembersCount = upTo(r, 2);
  item.joinedMembersCount = upTo(r, 2);
  // Each section gets a new member model, even when its id is already in the list. Whoever calls
  // this has to release it, which is why the test passes the items through `made`.
  item.membersModel = dispatch::make<MemberModel>();
  item.membersModel->setItems(randomMembers(r));
  return item;
}

TEST(ModelCheck, TheSectionModel) {
  auto model = dispatch::make<SectionModel>();
  ModelCheck check(*model);
  auto& m = *model;
  // Each row's member list is a model of its own; it is checked above.
  std::vector<std::shared_ptr<MemberModel>> lists;
  // Notes the member model before the item is handed on. Items that the section model replaces,
  // removes or never receives would otherwise leave a member model that nobody can release.
  const auto made = [&](SectionItem item) {
    lists.push_back(item.membersModel);
    return item;
  };
  check.drive(
      {
          {"addItem", [&](Random& r) { m.addItem(made(section(r))); }},
          {"addItems",
           [&](Random& r) {
             // Only ids that are not there, as the callers give them.
             SectionItem item = made(section(r));
             // When the id is already there the item is dropped, but `made` has noted its member
             // model, so that one is released at the end as well.
             if (!m.hasItem(item.id)) m.addItems({item});
           }},
          {"insertItem",
           [&](Random& r) {
             // The position may equal the number of rows, which stands for inserting at the end;
             // in an empty model it is 0.
             m.insertItem(made(section(r)), upTo(r, static_cast<int>(m.items().size())));
           }},
          {"removeItem", [&](Random& r) { m.removeItem(pick(r, sectionIds)); }},
          {"updateItem", [&](Random& r) { m.updateItem(made(section(r))); }},
          {"setActive", [&](Random& r) { m.setActive(pick(r, sectionIds)); }},
          {"setMuted", [&](Random& r) { m.setMuted(pick(r, sectionIds), coin(r)); }},
          {"setTokensLoading",
           [&](Random& r) { m.setTokensLoading(pick(r, sectionIds), coin(r)); }},
          {"setIsPendingOwnershipRequest",
           [&](Random& r) { m.setIsPendingOwnershipRequest(pick(r, sectionIds), coin(r)); }},
          {"setAmIBanned", [&](Random& r) { m.setAmIBanned(pick(r, sectionIds), coin(r)); }},
          {"setEnabledBySectionType",
           [&](Random& r) {
             m.setEnabledBySectionType(coin(r) ? SectionType::Wallet : SectionType::Community,
                                       coin(r));
           }},
          {"updateNotifications",
           [&](Random& r) { m.updateNotifications(pick(r, sectionIds), coin(r), upTo(r, 2)); }},
          {"setMembers", [&](Random& r) { m.setMembers(pick(r, sectionIds), randomMembers(r)); }},
          {"setMembersAirdropAddress",
           [&](Random& r) {
             m.setMembersAirdropAddress(pick(r, sectionIds), {{pick(r, keys), pick(r, names)}});
           }},
      },
      kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  // Waits until the faults are compared, because the section rows show these lists up to the end
  // of the run.
  for (auto& list : lists) list->release();
  model->release();
}

using modules::shared::KeyPairAccountItem;
using modules::shared::KeyPairItem;

TEST(ModelCheck, TheKeyPairAndKeyPairAccountModels) {
  auto pairs = modules::shared::newKeyPairModel();
  auto accounts = dispatch::make<modules::shared::KeyPairAccountModel>();
  ModelCheck pairsCheck(*pairs);
  ModelCheck accountsCheck(*accounts);
  // Holds both the accounts and the key pairs through their common base, so one loop can release
  // them. They are kept here because the models drop rows during the run.
  std::vector<std::shared_ptr<dispatch::QObjectBase>> made;
  const auto account = [&](Random& r) {
    auto item = modules::shared::newKeyPairAccountItem(pick(r, names), "m/44'/60'/0'/0/0",
                                                       pick(r, addresses), "", "", "", "", nullptr,
                                                       true, "fully", false, false, false);
    made.push_back(item);
    return item;
  };
  const auto pair = [&](Random& r) {
    auto item =
        modules::shared::newKeyPairItem(pick(r, keys), "", pick(r, names), "",
                                        modules::shared::KeyPairType::SeedImport, "", 0, false, "");
    made.push_back(item);
    return item;
  };
  // `setItems` is the single operation driven on this model, so a tenth of the steps is used; the
  // account model below has four and gets the full number.
  pairsCheck.drive(
      {
          {"setItems",
           [&](Random& r) {
             std::vector<std::shared_ptr<KeyPairItem>> rows;
             for (int i = upTo(r, 3); i > 0; --i) rows.push_back(pair(r));
             pairs->setItems(std::move(rows));
           }},
      },
      kSteps / 10, kSeed);
  accountsCheck.drive(
      {
          {"setItems",
           [&](Random& r) {
             std::vector<std::shared_ptr<KeyPairAccountItem>> rows;
             for (int i = upTo(r, 3); i > 0; --i) rows.push_back(account(r));
             accounts->setItems(std::move(rows));
           }},
          {"addItem", [&](Random& r) { accounts->addItem(account(r)); }},
          {"removeItemAtIndex",
           [&](Random& r) {
             // The index can be one past the last row, and on an empty model it is 0, so removing
             // a row that does not exist is part of the run.
             accounts->removeItemAtIndex(upTo(r, static_cast<int>(accounts->items().size())));
           }},
          {"removeItemByAddress",
           [&](Random& r) { accounts->removeItemByAddress(pick(r, addresses)); }},
      },
      kSteps, kSeed);
  EXPECT_EQ(pairsCheck.faults(), Lines{});
  EXPECT_EQ(accountsCheck.faults(), Lines{});
  for (auto& object : made) object->release();
  pairs->release();
  accounts->release();
}

TEST(ModelCheck, TheLoginAccountsModel) {
  auto model = dispatch::make<modules::onboarding::LoginAccountsModel>();
  ModelCheck check(*model);
  check.drive(
      {
          {"setItems",
           [&](Random& r) {
             std::vector<modules::onboarding::LoginAccountItem> rows;
             // Up to three accounts whose keys may repeat, so `removeItem` can meet one match,
             // several or none.
             for (int i = upTo(r, 3); i > 0; --i) {
               modules::onboarding::LoginAccountItem item;
               item.keyUid = pick(r, keys);
               item.name = pick(r, names);
               item.quenletPairing = coin(r) ? "c0ffee" : "";
               rows.push_back(item);
             }
             model->setItems(std::move(rows));
           }},
          {"removeItem", [&](Random& r) { model->removeItem(pick(r, keys)); }},
      },
      kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

TEST(ModelCheck, TheEphemeralNotificationModel) {
  auto model = dispatch::make<modules::main::EphemeralNotificationModel>();
  ModelCheck check(*model);
  check.drive(
      {
          {"addItem",
           [&](Random& r) {
             modules::main::EphemeralNotificationItem item;
             // Ids run from 0 to 4, so an added notification often has the id of one already
             // shown. The timestamp is made from the id (3 gives "3"), so two with the same id
             // differ in title and loading state at most.
             item.id = upTo(r, 4);
             item.timestamp = std::to_string(item.id);
             item.title = pick(r, names);
             item.loading = coin(r);
             model->addItem(item);
           }},
          {"removeItemWithId", [&](Random& r) { model->removeItemWithId(upTo(r, 4)); }},
      },
      kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

// Built once, by the first count (the check's own first look): nothing changes after it.
TEST(ModelCheck, TheChatSearchModel) {
  auto model = dispatch::make<modules::main::app_search::ChatSearchModel>();
  ModelCheck check(*model);
  // `built()` already being true shows that the check's first look did the building. The run then
  // compares the model again, and a second build that changed its rows would show up as a fault.
  check.run("counted again", [&] { EXPECT_TRUE(model->built()); });
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

TEST(ModelCheck, TheMarketLeaderboardModel) {
  // Starts empty, so the operations that come before the first new page run on a model without
  // rows.
  std::vector<services::market::MarketItem> page;
  auto model = dispatch::make<modules::main_market::MarketLeaderboardModel>([&] { return &page; });
  ModelCheck check(*model);
  const std::vector<std::vector<std::string>> fields{
      {"currentPrice"}, {"marketCap", "totalVolume"}, {"name"}, {"nothing"}};
  check.drive(
      {
          {"a new page",
           [&](Random& r) {
             // The page is changed behind the model's back and announced by `reset()` afterwards.
             // Both have to stay in one operation: if it ended between them, the check would see
             // rows that changed without a notice.
             page.clear();
             for (int i = upTo(r, 3); i > 0; --i)
               page.push_back({pick(r, keys), "T", pick(r, names), "", 1, 2, 3, 4});
             model->reset();
           }},
          {"a token's new price",
           [&](Random& r) {
             // The service's update may name a row the page does not hold.
             const int row = upTo(r, 4) - 1;
             // The row is -1 to 3 while the page holds three rows at most, so the test guards its
             // own write. The model is told the unfiltered number, because ignoring rows outside
             // the page is its part.
             if (row >= 0 && row < static_cast<int>(page.size())) page[row].currentPrice += 1;
             model->rowChanged(row, std::vector<std::string>{"currentPrice"});
           }},
          {"names of fields",
           [&](Random& r) {
             // No value changes here, so this is a notice without a change, and it must not count
             // as a fault. The row can again be one past the end of the page.
             model->rowChanged(upTo(r, static_cast<int>(page.size())), pick(r, fields));
           }},
      },
      kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

}  // namespace
