// The settings section's view and its profile screen over the stand-in backend and the
// recording fake bridge: the identity chain, the showcase loaded into the five models and saved
// back from QML's arrangement, and the section's view variants.
#include <gtest/gtest.h>

#include <algorithm>

#include "backend/rpc.h"
#include "contacts_fixture.h"
#include "core/json/records/profile_showcase.h"
#include "global/user_profile.h"
#include "modules/main/profile_section/about/view.h"
#include "modules/main/profile_section/advanced/view.h"
#include "modules/main/profile_section/contacts/module.h"
#include "modules/main/profile_section/devices/model.h"
#include "modules/main/profile_section/devices/view.h"
#include "modules/main/profile_section/module.h"
#include "modules/main/profile_section/privacy/view.h"
#include "modules/main/profile_section/profile/module.h"
#include "modules/main/profile_section/view.h"
#include "services/community/join_events.h"
#include "services/profile/event_args.h"
#include "services/profile/service.h"

namespace modules::main::profile_section::profile {
namespace {

using core::json::JsonNode;
using services::contacts::testing::fake;
using test_support::FakeValue;
using Strings = std::vector<std::string>;

// The settings section as the profile screen sees it.
class Section : public profile_section::ModuleInterface {
 public:
  // A plain counter, so a second report from the same load would show up as 2 instead of passing
  // unnoticed.
  void profileModuleDidLoad() override { ++loaded; }
  int loaded = 0;
};

// Puts a loaded profile module on top of the contacts fixture, which supplies the bus, the task
// pool and the contacts, settings and network services. Tests act as QML would, by calling slots
// on the view's address, and then read what reached the backend, the bus and the bridge.
class ProfileScreen : public services::contacts::testing::ContactsTest {
 protected:
  // The order matters: the meta-objects are declared first, then the base services are made, then
  // the profile service that is built from them, and last the module, which needs the filled
  // bundle.
  void SetUp() override {
    declare(services::profile::Service::staticClassInfo());
    declare(View::staticClassInfo());
    declare(ShowcasePreferencesGenericModel::staticClassInfo());
    declare(ShowcasePreferencesSocialLinkModel::staticClassInfo());
    declare(profile_section::View::staticClassInfo());
    declare(contacts::View::staticClassInfo());
    declare(contacts::ShowcaseContactGenericModel::staticClassInfo());
    declare(contacts::ShowcaseContactAccountModel::staticClassInfo());
    declare(contacts::ShowcaseContactSocialLinkModel::staticClassInfo());
    declare(shared::user_model::Model::staticClassInfo());
    declare(privacy::View::staticClassInfo());
    declare(about::View::staticClassInfo());
    declare(advanced::View::staticClassInfo());
    declare(devices::View::staticClassInfo());
    declare(devices::Model::staticClassInfo());
    ContactsTest::SetUp();
    profileService = services::profile::newService(bus, pool, settingsService);
    profileService->init();
    // The user profile is shared by the whole process, so its key uid is set again for each test,
    // from the settings of the same backend the services talk to.
    global::userProfileInstance()->keyUid =
        backend::callPrivateRPC("settings_getSettings").result.at("key-uid");
    bundle.events = bus;
    bundle.profileService = profileService;
    bundle.settingsService = settingsService;
    bundle.contactsService = service;
    bundle.networkService = networkService;
    module = std::make_unique<Module>(section, bundle);
    module->load();
    // Recording starts after the load, and only this event is asked for, so eventNames() in the
    // tests speaks of the reveal event and not of other traffic on the bus.
    record({services::community::markWalletAddressesAsShown});
    // The load makes backend and bridge calls of its own. Dropping both records here is what lets
    // a test expect an empty list when its action does nothing.
    mark();
    fake().clearCalls();
  }
  // Teardown runs against the order of setup: the module goes while its services are still there,
  // then the profile service, then the base fixture with the bus and the pool.
  void TearDown() override {
    module->release();
    module.reset();
    profileService->release();
    ContactsTest::TearDown();
  }
  // The fake bridge knows objects by this address, so it serves both to call slots and to pick out
  // the view's own signals.
  const void* view() const { return module->view().vptr(); }
  // Walks the recorded emit calls, where argument 0 is the emitter and argument 1 the signal name,
  // and keeps the names sent by this view in order of emission. The record reaches back to the
  // last clearCalls(); mark() is called separately for the backend calls.
  Strings viewSignals() const {
    Strings out;
    for (const auto& call : fake().callsTo("dos_qobject_signal_emit"))
      if (std::get<const void*>(call.args.at(0)) == view())
        out.push_back(std::get<std::string>(call.args.at(1)));
    return out;
  }
  void saveIdentity(const std::string& payload) {
    fake().callSlot(view(), "saveProfileIdentityChanges", {payload});
  }
  void saveShowcase(const std::string& payload) {
    fake().callSlot(view(), "saveProfileShowcasePreferences", {payload});
  }
  // What the last save handed the backend.
  JsonNode savedShowcase() {
    // The save goes through a task, so pending results are delivered before the recorded request
    // is looked up. Read the reveal event before calling this if a test cares which comes first.
    deliverTaskResults();
    return paramsOf("tevuext_setProfileShowcasePreferences").at(0).at(0);
  }
  // Keeps only the method names, in call order and with repeats, so a comparison checks the
  // sequence as well as the set of calls.
  Strings rpcMethods() {
    Strings out;
    for (const auto& [method, params] : rpcCalls()) out.push_back(method);
    return out;
  }
  // Keys come in row order, so comparing the result also pins the order of the rows.
  static Strings keys(const ShowcasePreferencesGenericModel& model) {
    Strings out;
    for (const auto& row : model.items()) out.push_back(row.showcaseKey);
    return out;
  }

  // Handed to the module as its delegate, so it has to outlive the module; TearDown resets the
  // module while this member still exists.
  Section section;
  shared::Services bundle;
  std::shared_ptr<services::profile::Service> profileService;
  std::unique_ptr<Module> module;
};

// The load has already happened in SetUp. The bio shows that loading also filled the view with the
// profile's data, and did not merely set a flag.
TEST_F(ProfileScreen, TheViewLoadsOnceAndReportsToTheSection) {
  EXPECT_TRUE(module->isLoaded());
  EXPECT_EQ(section.loaded, 1);
  EXPECT_EQ(std::get<std::string>(fake().callSlot(view(), "getBio")), "my bio");
}

// An object without any known field leaves the chain with no step to run. The success signal is
// still sent, so QML gets an answer to every save, even one that changes nothing.
TEST_F(ProfileScreen, AnEmptyChangeCallsNothingAndSucceeds) {
  saveIdentity("{}");
  EXPECT_TRUE(rpcMethods().empty());
  EXPECT_EQ(viewSignals(), Strings{"profileIdentitySaveSucceeded"});
}

// The name comes before the bio in the chain. With the name refused, neither the settings write
// that follows it nor the bio call may happen, and QML hears one failure, not one for each step
// left out.
TEST_F(ProfileScreen, ARefusedNameStopsTheChainWithOneFailure) {
  failNext("tevuext_setDisplayName");
  saveIdentity(R"({"displayName":"New","bio":"b"})");
  EXPECT_EQ(rpcMethods(), Strings{"tevuext_setDisplayName"});
  EXPECT_EQ(viewSignals(), Strings{"profileIdentitySaveFailed"});
}

// Each field takes two backend calls: the one that sets it and then a settings write. The cases
// run on the same fixture, so each starts from the state the one before it left, and their order
// is part of the test.
TEST_F(ProfileScreen, NameAndBioAreSavedInOrder) {
  struct Case {
    const char* payload;
    Strings methods;
    std::string displayName;
  };
  // A null name counts as no name: only the bio is saved and the name stays "Me". The number 5 is
  // a present field that is not text, so it is saved as the empty name. With both fields given,
  // the two name calls come before the two bio calls.
  const Case cases[] = {
      {R"({"displayName":null,"bio":"b1"})", {"tevuext_setBio", "settings_saveSetting"}, "Me"},
      {R"({"displayName":5})", {"tevuext_setDisplayName", "settings_saveSetting"}, ""},
      {R"({"displayName":"Zed","bio":"b2"})",
       {"tevuext_setDisplayName", "settings_saveSetting", "tevuext_setBio", "settings_saveSetting"},
       "Zed"},
  };
  for (const auto& c : cases) {
    mark();
    fake().clearCalls();
    saveIdentity(c.payload);
    EXPECT_EQ(rpcMethods(), c.methods) << c.payload;
    EXPECT_EQ(global::userProfileInstance()->getDisplayName(), c.displayName) << c.payload;
    // Other signals of the view may come before the outcome, so only the last one is compared
    // here.
    EXPECT_EQ(viewSignals().back(), "profileIdentitySaveSucceeded") << c.payload;
  }
  // The bio came back through "bioUpdated".
  EXPECT_EQ(std::get<std::string>(fake().callSlot(view(), "getBio")), "b2");
}

// An image field that is present but gives no usable source means removal: three spaces are blank
// once trimmed, and `true` is no object to take a source from. Both lead to the delete call alone
// and count as success.
TEST_F(ProfileScreen, ABlankOrUnreadableImageRemovesThePicture) {
  for (const char* payload : {R"({"image":{"source":"   "}})", R"({"image":true})"}) {
    mark();
    fake().clearCalls();
    saveIdentity(payload);
    EXPECT_EQ(rpcMethods(), Strings{"multiaccounts_deleteIdentityImage"}) << payload;
    EXPECT_EQ(viewSignals(), Strings{"profileIdentitySaveSucceeded"}) << payload;
  }
  // A file that is not there stores nothing: a failure.
  mark();
  fake().clearCalls();
  saveIdentity(R"({"image":{"source":"file:///no/such%20file.png","aX":1,"bX":2}})");
  EXPECT_EQ(paramsOf("multiaccounts_storeIdentityImage").at(0).at(1), "/no/such file.png");
  EXPECT_EQ(viewSignals(), Strings{"profileIdentitySaveFailed"});
}

// Drives loading from the bus, without a backend call: the event carries the preferences and the
// module spreads them over the view's models. Each list holds one entry, except that verified and
// unverified tokens share the assets model.
TEST_F(ProfileScreen, LoadingFillsTheFiveModels) {
  const auto preferences = core::json::records::toProfileShowcasePreferencesDto(JsonNode::parse(R"({
        "communities":[{"communityId":"0xc","showcaseVisibility":3,"order":4}],
        "accounts":[{"address":"0xa","showcaseVisibility":2,"order":1}],
        "collectibles":[{"chainId":10,"tokenId":"7","contractAddress":"A","order":2}],
        "verifiedTokens":[{"symbol":"USDC","order":9}],
        "unverifiedTokens":[{"contractAddress":"0xt","chainId":1,"order":0}],
        "socialLinks":[{"text":"X","url":"https://x","showcaseVisibility":2,"order":1}]})"));
  auto args = std::make_shared<services::profile::ProfileShowcasePreferencesArgs>();
  args->preferences = preferences;
  backend::emit(*bus, services::profile::profileShowcasePreferencesLoaded, args);
  auto& v = module->view();
  EXPECT_EQ(keys(v.communitiesModel()), Strings{"0xc"});
  EXPECT_EQ(keys(v.accountsModel()), Strings{"0xa"});
  // A collectible's key joins chain, contract and token in that order, so chain 10, contract A and
  // token 7 give "10+A+7". Saving takes the same key apart again, so both directions must agree on
  // the order.
  EXPECT_EQ(keys(v.collectiblesModel()), Strings{"10+A+7"});
  // Verified tokens come first under their plain symbol, then unverified ones as chain and
  // address. The rows are not sorted by their stored order: USDC has 9 and still stands before
  // "1+0xt", which has 0.
  EXPECT_EQ(keys(v.assetsModel()), (Strings{"USDC", "1+0xt"}));
  ASSERT_EQ(v.socialLinksModel().items().size(), 1u);
  EXPECT_EQ(v.socialLinksModel().items()[0].text, "X");
  const void* accounts = v.accountsModel().vptr();
  // Role 1 of the only row is the visibility 2 from the payload. A role or a row the model does
  // not have gives an empty value.
  EXPECT_EQ(fake().data(accounts, 0, 1), FakeValue(std::int64_t{2}));
  EXPECT_EQ(fake().data(accounts, 0, 3), FakeValue{});
  EXPECT_EQ(fake().data(accounts, 1, 0), FakeValue{});
  EXPECT_EQ(fake().roleNames(accounts).at(0), "showcaseKey");
  // The getters give the same five objects every time.
  EXPECT_EQ(fake().callSlot(view(), "getShowcasePreferencesAccountsModel"),
            fake().callSlot(view(), "getShowcasePreferencesAccountsModel"));
}

// Covers the whole way from QML's arrangement to the request: field names are changed, combined
// ids are split, unusable ids are dropped with an error line, and the shown account addresses are
// announced on the bus.
TEST_F(ProfileScreen, SavingSendsTheExactObjectAndRevealsTheShownAddresses) {
  // The odd entries each test one rule. In "0xd" the numbers are texts and are read as 0. "10+A"
  // has too few parts and "x+A+7" no numeric chain, while "1+B+" has three parts with an empty
  // token and is kept. Among the assets, a key without a plus is a verified symbol, two parts make
  // an unverified token, and "1+2+3" fits neither.
  saveShowcase(R"({
    "communities":[{"showcaseKey":"0xc","showcaseVisibility":3,"showcasePosition":2},
                   {"showcaseKey":"0xd","showcaseVisibility":"3","showcasePosition":"1"}],
    "accounts":[{"showcaseKey":"0x1","showcaseVisibility":0},
                {"showcaseKey":"0x2","showcaseVisibility":3,"showcasePosition":1},
                {"showcaseKey":"0x3","showcaseVisibility":2,"showcasePosition":2}],
    "collectibles":[{"showcaseKey":"10+A+7","showcaseVisibility":3},{"showcaseKey":"10+A"},
                    {"showcaseKey":"x+A+7"},{"showcaseKey":"1+B+"}],
    "assets":[{"showcaseKey":"USDC"},{"showcaseKey":"ETH"},{"showcaseKey":"1+x"},
              {"showcaseKey":"137+0xt","showcasePosition":5},{"showcaseKey":"1+2+3"}],
    "socialLinks":[{"url":"https://x","text":"X","showcaseVisibility":2,"showcasePosition":1}]})");
  // Checked before savedShowcase() delivers any task result, so the event must go out during the
  // save call itself and not wait for the backend's answer.
  ASSERT_EQ(eventNames(), Strings{"markWalletAddressesAsShown"});
  // Only accounts with a visibility above 0 are announced: 0x1 has 0 and is left out, while 0x2
  // with 3 and 0x3 with 2 are included.
  EXPECT_EQ(argsAt<services::wallet_account::WalletAddressesArgs>(0)->addresses,
            (Strings{"0x2", "0x3"}));
  // showcasePosition becomes order, and a missing position or visibility becomes 0. The key turns
  // into the field each list uses: communityId, address, symbol, or the split parts, so "137+0xt"
  // gives chain 137 and address 0xt. Bad ids are missing from the result without holding back the
  // entries around them.
  EXPECT_EQ(savedShowcase(), JsonNode::parse(R"({
    "communities":[{"communityId":"0xc","showcaseVisibility":3,"order":2},
                   {"communityId":"0xd","showcaseVisibility":0,"order":0}],
    "accounts":[{"address":"0x1","showcaseVisibility":0,"order":0},
                {"address":"0x2","showcaseVisibility":3,"order":1},
                {"address":"0x3","showcaseVisibility":2,"order":2}],
    "collectibles":[{"chainId":10,"tokenId":"7","contractAddress":"A","showcaseVisibility":3,"order":0},
                    {"chainId":1,"tokenId":"","contractAddress":"B","showcaseVisibility":0,"order":0}],
    "verifiedTokens":[{"symbol":"USDC","showcaseVisibility":0,"order":0},
                      {"symbol":"ETH","showcaseVisibility":0,"order":0}],
    "unverifiedTokens":[{"contractAddress":"x","chainId":1,"showcaseVisibility":0,"order":0},
                        {"contractAddress":"0xt","chainId":137,"showcaseVisibility":0,"order":5}],
    "socialLinks":[{"text":"X","url":"https://x","showcaseVisibility":2,"order":1}]})"));
  // The two lines belong to "10+A" and "x+A+7"; "1+B+" must not add a third.
  EXPECT_EQ(errorLines("Wrong collectible combined id provided").size(), 2u);
  // The one line belongs to "1+2+3".
  EXPECT_EQ(errorLines("Wrong unverified asset combined id provided").size(), 1u);
}

// An array, text that does not parse and null are all no object, so neither the reveal event nor a
// save may follow.
TEST_F(ProfileScreen, APayloadThatIsNoObjectSavesNothing) {
  for (const char* payload : {"[]", "not json", "null"}) saveShowcase(payload);
  EXPECT_TRUE(eventNames().empty());
  EXPECT_TRUE(fake().queuedSignals().empty());
  // An empty object is a valid arrangement in which nothing is shown. It is saved as the default
  // record, and the event still goes out, with no addresses.
  saveShowcase("{}");
  EXPECT_EQ(argsAt<services::wallet_account::WalletAddressesArgs>(0)->addresses, Strings{});
  EXPECT_EQ(savedShowcase(), toJsonNode(core::json::records::ProfileShowcasePreferencesDto{}));
}

// A list of the wrong kind read as an empty one would be saved over the stored showcase: the
// payload is refused whole, nothing is sent and QML hears of the failure. Null is no list.
TEST_F(ProfileScreen, AListOfTheWrongKindRefusesThePayload) {
  // A readable community that could be saved on its own, so a refusal shows that the rest of the
  // payload is not saved in part.
  const std::string good = R"({"showcaseKey":"0xc","showcaseVisibility":3})";
  for (const char* list : {"communities", "accounts", "collectibles", "assets", "socialLinks"}) {
    // An object, a number, a text that merely looks like a list, and a boolean: each is tried in
    // the place of every list.
    for (const char* value : {R"({"url":"x"})", "7", R"("[]")", "true"}) {
      SCOPED_TRACE(std::string(list) + ": " + value);
      fake().clearCalls();
      clearConsole();
      mark();
      // When the list under test is "communities" the key stands twice in the payload, first with
      // the good list and then with the bad value. The test counts on the later one being read.
      saveShowcase(std::string(R"({"communities":[)") + good + R"(],")" + list + R"(":)" + value +
                   "}");
      EXPECT_EQ(viewSignals(), Strings{"profileShowcasePreferencesSaveFailed"});
      EXPECT_TRUE(eventNames().empty());
      EXPECT_TRUE(fake().queuedSignals().empty());
      EXPECT_EQ(errorLines("Unreadable profile showcase preferences").size(), 1u);
    }
  }
  // Null and a missing list are no lists: the rest is saved.
  mark();
  saveShowcase(std::string(R"({"communities":[)") + good + R"(],"socialLinks":null})");
  EXPECT_EQ(eventNames(), Strings{"markWalletAddressesAsShown"});
  // Kept in a variable because each call of savedShowcase() delivers task results again.
  const JsonNode saved = savedShowcase();
  EXPECT_EQ(saved.at("communities").size(), 1u);
  EXPECT_TRUE(saved.at("socialLinks").empty());
}

// An element that cannot be read would be saved as a blank entry over a stored one (an account
// of address "" shown to no one): the payload is refused whole, as for a list of the wrong kind.
TEST_F(ProfileScreen, AnElementThatCannotBeReadRefusesThePayload) {
  const std::string good = R"({"showcaseKey":"0xc","showcaseVisibility":3})";
  struct Case {
    const char* list;
    const char* element;
  };
  // Three kinds of unreadable element: one that is no object, one without its key, and one whose
  // key is not text. Links are identified by url, so neither a label nor a showcaseKey can stand
  // in for it, and a url given as an array is refused.
  const Case cases[] = {
      {"accounts", "42"},
      {"accounts", "null"},
      {"accounts", R"("0xabc")"},
      {"communities", "[]"},
      {"collectibles", R"({"showcaseVisibility":3})"},
      {"assets", R"({"showcaseKey":7})"},
      {"assets", R"({"showcaseKey":null})"},
      {"socialLinks", R"({"text":"site","showcaseVisibility":2})"},
      {"socialLinks", R"({"url":["https://x"]})"},
      {"socialLinks", R"({"showcaseKey":"https://x"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.list) + ": " + c.element);
    fake().clearCalls();
    clearConsole();
    mark();
    // The first case builds {"communities":[good],"accounts":[good,42]}: the readable account
    // beside the 42 does not rescue the list, and the community is not saved either.
    saveShowcase(std::string(R"({"communities":[)") + good + R"(],")" + c.list + R"(":[)" + good +
                 "," + c.element + "]}");
    EXPECT_EQ(viewSignals(), Strings{"profileShowcasePreferencesSaveFailed"});
    EXPECT_TRUE(eventNames().empty());
    EXPECT_TRUE(fake().queuedSignals().empty());
    EXPECT_EQ(errorLines("Unreadable profile showcase preferences").size(), 1u);
  }
  // A key that is empty text is still text, and a link needs no label: saved.
  mark();
  // Only the presence and the type of the key are checked, not its content. Fields left out take
  // their defaults: visibility and order 0, and an empty label for the link.
  saveShowcase(R"({"accounts":[{"showcaseKey":""}],"socialLinks":[{"url":"https://x"}]})");
  EXPECT_EQ(eventNames(), Strings{"markWalletAddressesAsShown"});
  const JsonNode saved = savedShowcase();
  EXPECT_EQ(saved.at("accounts"),
            JsonNode::parse(R"([{"address":"","showcaseVisibility":0,"order":0}])"));
  EXPECT_EQ(saved.at("socialLinks"),
            JsonNode::parse(R"([{"text":"","url":"https://x","showcaseVisibility":0,"order":0}])"));
}

// The service reports the outcome on the bus without arguments, and the module passes each report
// on as one view signal, in the order they came.
TEST_F(ProfileScreen, SaveOutcomesReachQml) {
  backend::emit(*bus, services::profile::profileShowcasePreferencesSaveFailed);
  backend::emit(*bus, services::profile::profileShowcasePreferencesSaveSucceeded);
  EXPECT_EQ(viewSignals(), (Strings{"profileShowcasePreferencesSaveFailed",
                                    "profileShowcasePreferencesSaveSucceeded"}));
}

TEST_F(ProfileScreen, TheSectionViewGivesTheScreensItHasAndEmptyForTheOthers) {
  class Main : public main::ModuleInterface {
   public:
    void profileSectionDidLoad() override { ++loaded; }
    int loaded = 0;
  } parent;
  // A whole section with its own profile screen, living beside the fixture's module and sharing
  // its services through the bundle. It is declared after its parent, so it is destroyed before
  // the parent it reports to.
  profile_section::Module sectionModule(parent, bundle);
  sectionModule.load();
  EXPECT_EQ(parent.loaded, 1);
  const void* sectionView = sectionModule.view().vptr();
  // The first read is kept, so the second one can show that the getter hands out the same object
  // and does not make a new one for each call.
  const FakeValue first = fake().callSlot(sectionView, "getProfileModule");
  EXPECT_NE(first, FakeValue{});
  EXPECT_EQ(fake().callSlot(sectionView, "getProfileModule"), first);
  const FakeValue contacts = fake().callSlot(sectionView, "getContactsModule");
  EXPECT_NE(contacts, FakeValue{});
  EXPECT_NE(contacts, first);
  EXPECT_EQ(fake().callSlot(sectionView, "getContactsModule"), contacts);
  // Each of the other screens built here gives its own view, the same at every read.
  std::vector<FakeValue> seen = {first, contacts};
  for (const char* getter :
       {"getPrivacyModule", "getAdvancedModule", "getDevicesModule", "getWalletModule",
        "getQuenletNewModule", "getSyncModule", "getTevuModule", "getNotificationsModule",
        "getEnsUsernamesModule", "getCommunitiesModule"}) {
    // Every screen is compared with all those seen before it, so two getters wired to the same
    // view would be caught whichever pair it is.
    const FakeValue screen = fake().callSlot(sectionView, getter);
    EXPECT_NE(screen, FakeValue{}) << getter;
    EXPECT_EQ(fake().callSlot(sectionView, getter), screen) << getter;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), screen), 0) << getter;
    seen.push_back(screen);
  }
  sectionModule.release();
}

}  // namespace
}  // namespace modules::main::profile_section::profile
