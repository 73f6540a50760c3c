// The contacts screen over the contacts service, the stand-in backend and the recording fake
// bridge: the contact rows and their rules, the contact events, the showcase of one user at a
// time and the JSON the screen hands QML.
#include <gtest/gtest.h>

#include "backend/lib_bindings.h"
#include "contacts_fixture.h"
#include "modules/main/profile_section/contacts/module.h"
#include "modules/shared/user_model.h"
#include "services/contacts/event_args.h"
#include "services/network/network_item.h"

namespace modules::main::profile_section::contacts {
namespace {

using core::json::JsonNode;
using services::contacts::testing::fake;
using services::contacts::testing::keyOf;
using Strings = std::vector<std::string>;
namespace cs = services::contacts;
namespace collectibles = wallet_section::collectibles;

// Counts the load reports in a plain integer, so a test can tell one report from two.
class Section : public profile_section::ModuleInterface {
 public:
  void contactsModuleDidLoad() override { ++loaded; }
  int loaded = 0;
};

// The defaults go in first and the given fields are written over them, so a case can replace
// "alias" or add a flag such as "blocked". Flags a case leaves out are absent from the JSON rather
// than false.
JsonNode contactJson(const std::string& id, const JsonNode& fields) {
  JsonNode contact = {{"id", id}, {"alias", "Alias"}, {"colorId", 3}};
  for (const auto& [name, value] : fields.items()) contact[name] = value;
  return contact;
}

// Builds a real Module on top of the contacts fixture. Tests drive it in three ways: by calling
// the module, by emitting service events on the bus, or by calling a QML slot through the fake
// bridge.
class ContactsScreen : public services::contacts::testing::ContactsTest {
 protected:
  void SetUp() override {
    // The class tables of the view and of the models it exposes are declared before the module is
    // constructed.
    declare(View::staticClassInfo());
    declare(ShowcaseContactGenericModel::staticClassInfo());
    declare(ShowcaseContactAccountModel::staticClassInfo());
    declare(ShowcaseContactSocialLinkModel::staticClassInfo());
    declare(shared::user_model::Model::staticClassInfo());
    declare(services::network::NetworkItem::staticClassInfo());
    declare(services::network::RpcProviderItem::staticClassInfo());
    declare(collectibles::Model::staticClassInfo());
    declare(collectibles::EventsHandler::staticClassInfo());
    declare(collectibles::Controller::staticClassInfo());
    ContactsTest::SetUp();
    // The module gets its services through the bundle, so the fields are filled before the
    // constructor call below.
    bundle.events = bus;
    bundle.contactsService = service;
    bundle.networkService = networkService;
    module = std::make_unique<Module>(section, bundle);
    // Loading is a separate step from construction, and it is what brings the section's counter to
    // 1 before a test body starts.
    module->load();
  }
  void TearDown() override {
    // Some tests have already released the module themselves, so release() has to tolerate a
    // second call. It comes before the destructor and before the base fixture takes down its own
    // services.
    module->release();
    module.reset();
    ContactsTest::TearDown();
  }
  // Seeds the contacts and lets the service load them; the screen fills from "contactsLoaded".
  void loadContacts(const JsonNode& contacts) {
    seed({{"contacts", contacts}});
    initAndLoad();
    // Marking last means that the traffic of the initial load is not counted among the calls a
    // test looks at later.
    mark();
  }
  shared::user_model::Model& rows() { return module->view().contactsModel(); }
  // rowOf() gives -1 for an unknown key. The cast turns that into a huge index, so at() throws
  // instead of reading outside the list.
  const shared::UserItem& row(const std::string& key) {
    return *rows().items().at(static_cast<std::size_t>(rows().rowOf(key)));
  }
  // The bridge records the emitting object as argument 0 and the signal name as argument 1.
  // Comparing the object with the view's pointer leaves out signals from the models. The order is
  // that of emission, and expectations of an exact list rely on the recorder having been emptied
  // beforehand.
  Strings viewSignals() const {
    Strings out;
    for (const auto& call : fake().callsTo("dos_qobject_signal_emit"))
      if (std::get<const void*>(call.args.at(0)) == module->view().vptr())
        out.push_back(std::get<std::string>(call.args.at(1)));
    return out;
  }
  // The validate flags of the showcase requests sent since the last mark, once `count` of them
  // have answered; the answers are dropped.
  std::vector<bool> showcaseRequests(std::size_t count) {
    // With a count of 0 there is nothing to wait for, so the call is skipped and the function just
    // reports what was sent.
    if (count > 0) takeResults(count);
    std::vector<bool> out;
    // The method is matched by a part of its name, and parameter 1 carries the validate flag. One
    // entry is returned per request, so the length of the result also proves how many were sent.
    for (const auto& [method, params] : rpcCalls())
      if (method.find("getProfileShowcaseForContact") != std::string::npos)
        out.push_back(params.at(1).get<bool>());
    return out;
  }
  // The sample mixes entries that the screen treats differently, so that a filter or a changed
  // order shows up in the keys: a proven and an unproven community, verified and unverified
  // tokens, and a collectible on a chain that enableChains() leaves off.
  static cs::ProfileShowcaseDto showcaseOf(const std::string& key) {
    cs::ProfileShowcaseDto showcase;
    showcase.contactId = key;
    showcase.communities = {{"c-proven", 1, cs::ProfileShowcaseMembershipStatus::ProvenMember},
                            {"c-unproven", 2, cs::ProfileShowcaseMembershipStatus::Unproven}};
    // These two addresses are what the collectibles controller is later expected to ask for.
    showcase.accounts = {{key, "0xa1", "Main", "5", "🙂", 0}, {key, "0xa2", "Two", "6", "", 1}};
    showcase.collectibles = {
        {"0xabc", 1, "42", 0}, {"0xdef", 10, "7", 1}, {"0xabc", 1, "43", 2}, {"0x9", 137, "1", 3}};
    // ETH comes first in the list but has position 2, while USDC has position 1. A model that
    // sorted by position would therefore return the keys in another order.
    showcase.verifiedTokens = {{"ETH", 2}, {"USDC", 1}};
    showcase.unverifiedTokens = {{"0xdef", 10, 0}};
    showcase.socialLinks = {{"X", "https://x", 0}};
    return showcase;
  }
  // Puts the service's event straight on the bus, so the test decides when an answer arrives, for
  // which user, and whether it counts as validated. The backend's own reply to the request plays
  // no part in it.
  void answer(const cs::ProfileShowcaseDto& showcase, bool validated) {
    auto args = std::make_shared<cs::ProfileShowcaseForContactArgs>();
    args->profileShowcase = showcase;
    args->validated = validated;
    backend::emit(*bus, cs::contactProfileShowcaseLoaded, args);
  }
  // The params of the owned-collectibles requests sent since the last mark.
  std::vector<JsonNode> collectiblesRequests() {
    std::vector<JsonNode> out;
    for (const auto& [method, params] : rpcCalls())
      if (method == "wallet_getOwnedCollectiblesAsync") out.push_back(params);
    return out;
  }
  // Chains 1 and 10 enabled, 137 not.
  void enableChains() {
    // The reply has to be scripted before fetchNetworks() asks for it. Tests that check chain ids
    // call this helper before the showcase is answered, because the enabled chains are needed when
    // the collectibles filter is built.
    standin_script_reply(
        "wallet_getFlatEthereumChains",
        JsonNode{
            {"jsonrpc", "2.0"},
            {"id", 1},
            {"result",
             JsonNode::array(
                 {{{"chainId", 1}, {"isTest", false}, {"isActive", true}, {"enabled", true}},
                  {{"chainId", 10}, {"isTest", false}, {"isActive", true}, {"enabled", true}},
                  {{"chainId", 137}, {"isTest", false}, {"isActive", true}, {"enabled", false}}})}}
            .dump()
            .c_str());
    networkService->fetchNetworks();
  }
  // Returns the keys in row order, so comparisons check the order as well as the content.
  static Strings keys(const ShowcaseContactGenericModel& model) {
    Strings out;
    for (const auto& item : model.items()) out.push_back(item.showcaseKey);
    return out;
  }

  // The module reports back to this very object. Declared ahead of the module, it is also
  // destroyed after it.
  Section section;
  shared::Services bundle;
  std::unique_ptr<Module> module;
};

TEST_F(ContactsScreen, TheViewLoadsOnceAndReportsToTheSection) {
  EXPECT_TRUE(module->isLoaded());
  EXPECT_EQ(section.loaded, 1);
  // Released, the screen's handlers go (the fixture's own recorder stays).
  const std::size_t handlers = bus->handlerCount("contactProfileShowcaseLoaded");
  module->release();
  // Measured as a difference, because the fixture's recorder listens to the same event and stays
  // subscribed.
  EXPECT_EQ(bus->handlerCount("contactProfileShowcaseLoaded"), handlers - 1);
}

TEST_F(ContactsScreen, RowsComeFromTheServiceWithTheirRules) {
  struct Case {
    const char* name;
    JsonNode fields;
    bool isContact;
    bool usesDefaultName;
  };
  // The cases differ in the flags and names that decide the two expected values. A key is derived
  // from the position, so "mutual" is user 'a' and "blocked" is user 'b', which the checks after
  // the loop rely on.
  const std::vector<Case> cases{
      {"mutual", {{"added", true}, {"hasAddedUs", true}, {"displayName", "Ann"}}, true, false},
      {"blocked",
       {{"added", true}, {"hasAddedUs", true}, {"blocked", true}, {"displayName", "Bo"}},
       false,
       false},
      {"removed", {{"added", true}, {"hasAddedUs", true}, {"Removed", true}}, false, true},
      {"sent only", {{"added", true}}, false, true},
      {"nickname only", {{"localNickname", "Nick"}}, false, false},
  };
  JsonNode contacts = JsonNode::array();
  for (std::size_t i = 0; i < cases.size(); ++i)
    contacts.push_back(contactJson(keyOf(static_cast<char>('a' + i)), cases[i].fields));
  loadContacts(contacts);
  ASSERT_EQ(rows().items().size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& item = row(keyOf(static_cast<char>('a' + i)));
    // Being a contact takes both "added" and "hasAddedUs", and neither a block nor a removal.
    // "sent only" has just the first flag and fails; "blocked" has both and still fails.
    EXPECT_EQ(item.isContact, cases[i].isContact) << cases[i].name;
    // A display name or a local nickname each count as a name of one's own. The alias does not:
    // every case has one from contactJson(), yet "removed" and "sent only" still use the default
    // name.
    EXPECT_EQ(item.usesDefaultName, cases[i].usesDefaultName) << cases[i].name;
  }
  // Blocked: no contact, but both requests stay.
  EXPECT_TRUE(row(keyOf('b')).isContactRequestSent);
  EXPECT_TRUE(row(keyOf('b')).isContactRequestReceived);
  EXPECT_TRUE(row(keyOf('b')).isBlocked);
  EXPECT_EQ(row(keyOf('a')).colorId, 3);
}

TEST_F(ContactsScreen, PresenceIsOnlineOnlyForAutomaticAndAlwaysOnline) {
  loadContacts(JsonNode::array({contactJson(keyOf('a'), {{"added", true}})}));
  using services::chat::StatusType;
  // From the second to the fourth status the expected value differs from the one before, so the
  // row has to flip each time.
  for (auto [type, online] :
       {std::pair{StatusType::Automatic, true}, std::pair{StatusType::DoNotDisturb, false},
        std::pair{StatusType::AlwaysOnline, true}, std::pair{StatusType::Inactive, false},
        std::pair{StatusType::Unknown, false}}) {
    auto args = std::make_shared<cs::ContactsStatusUpdatedArgs>();
    // The user without a row comes first on purpose: the update must pass over it and still reach
    // 'a' behind it.
    args->statusUpdates = {{keyOf('z'), type, 1, ""}, {keyOf('a'), type, 1, ""}};
    backend::emit(*bus, cs::contactsStatusUpdated, args);
    EXPECT_EQ(row(keyOf('a')).onlineStatus,
              online ? shared::OnlineStatus::Online : shared::OnlineStatus::Inactive)
        << static_cast<int>(type);
  }
  // A status for an unknown user does not create a row.
  EXPECT_EQ(rows().rowOf(keyOf('z')), -1);
}

TEST_F(ContactsScreen, ARemovedContactKeepsItsRowAndQmlHearsOfIt) {
  loadContacts(JsonNode::array({contactJson(keyOf('a'), {{"added", true}, {"hasAddedUs", true}})}));
  ASSERT_TRUE(row(keyOf('a')).isContact);
  // The backend's data is changed before the service acts, so that a fresh read of the contact
  // finds "added" false. "hasAddedUs" stays true, which alone is not enough to be a contact.
  seed({{"contacts",
         JsonNode::array({contactJson(keyOf('a'), {{"added", false}, {"hasAddedUs", true}})})}});
  service->retractContactRequest(keyOf('a'));
  auto args = std::make_shared<cs::ContactRemovedArgs>();
  args->contactId = keyOf('a');
  args->displayName = "Ann";
  args->theyRemovedUs = true;
  // Drops what the retraction itself may have signalled, leaving just the signals caused by the
  // removal event.
  fake().clearCalls();
  backend::emit(*bus, cs::contactRemoved, args);
  ASSERT_EQ(rows().items().size(), 1u);
  EXPECT_FALSE(row(keyOf('a')).isContact);
  EXPECT_EQ(viewSignals(), Strings{"contactRemoved"});
}

TEST_F(ContactsScreen, AContactInfoAnswerAddsTheRowOnlyWhenGood) {
  loadContacts(JsonNode::array());
  // The failed answer has to come first. After a good one the row would exist, and the check that
  // a failure adds nothing could not hold.
  for (bool ok : {false, true}) {
    fake().clearCalls();
    module->onContactInfoRequestFinished(keyOf('c'), ok);
    EXPECT_EQ(rows().rowOf(keyOf('c')) >= 0, ok);
    // QML is told of the outcome in both cases, with one signal each, even when no row was added.
    EXPECT_EQ(viewSignals(), Strings{"contactInfoRequestFinished"});
  }
}

TEST_F(ContactsScreen, TheSameKeyKeepsTheShowcaseAnotherEmptiesItFirst) {
  module->requestProfileShowcase(keyOf('a'));
  answer(showcaseOf(keyOf('a')), true);
  // A validated answer leaves out the unproven community, so one of the two sample communities
  // remains.
  ASSERT_EQ(keys(module->view().communitiesModel()), Strings{"c-proven"});
  EXPECT_FALSE(module->isShowcaseForAContactLoading());

  // Asking again for the user already shown keeps the old rows in place while loading is on, so
  // the screen does not go blank during a refresh.
  module->requestProfileShowcase(keyOf('a'));
  EXPECT_EQ(module->view().accountsModel().items().size(), 2u);
  EXPECT_TRUE(module->isShowcaseForAContactLoading());

  // For another user the five models are emptied at once, before an answer arrives. Otherwise the
  // previous user's showcase would appear under the new key.
  module->requestProfileShowcase(keyOf('b'));
  auto& v = module->view();
  EXPECT_TRUE(v.communitiesModel().items().empty());
  EXPECT_TRUE(v.accountsModel().items().empty());
  EXPECT_TRUE(v.collectiblesModel().items().empty());
  EXPECT_TRUE(v.assetsModel().items().empty());
  EXPECT_TRUE(v.socialLinksModel().items().empty());
  EXPECT_EQ(module->showcasePublicKey(), keyOf('b'));
}

TEST_F(ContactsScreen, OneRequestFillsTheModelsTwiceAndFiltersTheCollectibles) {
  enableChains();
  // Set after the network fetch, so that its requests are not among those examined below.
  mark();
  module->requestProfileShowcase(keyOf('a'));
  EXPECT_TRUE(module->isShowcaseForAContactLoading());
  // The first round asks without validation, which gives the screen something to show early.
  EXPECT_EQ(showcaseRequests(1), std::vector<bool>{false});

  mark();
  // The unvalidated answer does two things: it fills the models with unproven entries included,
  // and it makes the module send the second, validating request.
  answer(showcaseOf(keyOf('a')), false);
  auto& v = module->view();
  EXPECT_EQ(keys(v.communitiesModel()), (Strings{"c-proven", "c-unproven"}));
  // A collectible's key is chain, contract and token id joined by plus signs: {"0xabc", 1, "42"}
  // becomes "1+0xabc+42". The one on chain 137 still gets a row, since the chain filter applies to
  // the controller and not to this model.
  EXPECT_EQ(keys(v.collectiblesModel()),
            (Strings{"1+0xabc+42", "10+0xdef+7", "1+0xabc+43", "137+0x9+1"}));
  // Verified tokens come first under their symbol, then unverified ones under chain and address,
  // as in "10+0xdef".
  EXPECT_EQ(keys(v.assetsModel()), (Strings{"ETH", "USDC", "10+0xdef"}));
  EXPECT_EQ(v.assetsModel().items()[0].showcasePosition, 2);
  EXPECT_EQ(v.socialLinksModel().items().at(0).text, "X");
  EXPECT_EQ(module->collectiblesController().addresses(), (Strings{"0xa1", "0xa2"}));
  // Chain 137 is missing because it is not enabled, and chain 1 stands once although two of the
  // collectibles are on it.
  EXPECT_EQ(module->collectiblesController().chainIds(), (std::vector<std::int64_t>{1, 10}));
  // Loading lasts across both rounds and ends with the validated answer.
  EXPECT_TRUE(module->isShowcaseForAContactLoading());
  EXPECT_EQ(showcaseRequests(1), std::vector<bool>{true});

  mark();
  answer(showcaseOf(keyOf('a')), true);
  EXPECT_EQ(keys(v.communitiesModel()), Strings{"c-proven"});
  EXPECT_FALSE(module->isShowcaseForAContactLoading());
  // Refilling the models sends no signal from the view itself; the end of loading is the single
  // one.
  EXPECT_EQ(viewSignals(), Strings{"showcaseForAContactLoadingChanged"});
  // A validated answer ends the cycle. If it triggered another request, the two rounds would never
  // stop.
  EXPECT_TRUE(showcaseRequests(0).empty());
}

TEST_F(ContactsScreen, TheShowcaseFilterReachesTheCollectiblesRequest) {
  enableChains();
  module->requestProfileShowcase(keyOf('a'));
  // Takes the backend's reply off the queue, since answer() supplies the showcase in its place.
  takeResults(1);
  mark();
  answer(showcaseOf(keyOf('a')), false);
  const auto asked = collectiblesRequests();
  ASSERT_EQ(asked.size(), 1u);
  const JsonNode& params = asked[0];
  // The request carries the controller's own id as its first parameter, followed by the chains and
  // then the addresses of the filter.
  EXPECT_EQ(params.at(0).get<std::int64_t>(), module->collectiblesController().requestId());
  EXPECT_EQ(params.at(1), JsonNode::array({1, 10}));
  EXPECT_EQ(params.at(2), JsonNode::array({"0xa1", "0xa2"}));
  EXPECT_EQ(params.at(4).get<std::int64_t>(), 0);
  EXPECT_EQ(params.at(6).get<std::int64_t>(), 1);
  EXPECT_EQ(params.at(7), (JsonNode{{"fetch_type", 3}, {"max_cache_age_seconds", 60}}));

  // The validated answer holds the same filter: nothing is asked again.
  takeResults(1);
  mark();
  answer(showcaseOf(keyOf('a')), true);
  EXPECT_TRUE(collectiblesRequests().empty());
}

TEST_F(ContactsScreen, QmlGetsTheCollectiblesModelInANewVariantEachTime) {
  const void* model = module->collectiblesController().model()->vptr();
  // Taken as a baseline, because variants may already have been created while the module was set
  // up.
  const auto before = fake().callsTo("dos_qvariant_create_qobject").size();
  const auto first = fake().callSlot(module->view().vptr(), "getShowcaseCollectiblesModel");
  const auto second = fake().callSlot(module->view().vptr(), "getShowcaseCollectiblesModel");
  EXPECT_EQ(fake().callsTo("dos_qvariant_create_qobject").size(), before + 2);
  ASSERT_TRUE(std::holds_alternative<const void*>(first));
  // The variants are new but both wrap the same object, the controller's own model, so QML keeps
  // seeing one list.
  EXPECT_EQ(std::get<const void*>(first), model);
  EXPECT_EQ(first, second);
}

TEST_F(ContactsScreen, TheCollectiblesRequestIdIsTheShowcasesUntilRelease) {
  EXPECT_EQ(module->collectiblesController().requestId(), 1);
  // Another screen asking for the same id meanwhile is given the next free one.
  auto other =
      collectibles::newController(1, networkService, bus, {collectibles::FetchType::NeverFetch, 0});
  // Id 1 is held by the screen's controller, so the second one asking for it is moved on to 2.
  EXPECT_EQ(other->requestId(), 2);
  other->release();
  // Releasing the module also gives up its controller's id, which the next request for 1 then
  // receives.
  module->release();
  auto after =
      collectibles::newController(1, networkService, bus, {collectibles::FetchType::NeverFetch, 0});
  EXPECT_EQ(after->requestId(), 1);
  after->release();
}

TEST_F(ContactsScreen, AnAnswerForAnotherUserChangesNothing) {
  module->requestProfileShowcase(keyOf('a'));
  answer(showcaseOf(keyOf('a')), false);
  // Two results are due: one for the initial request and one for the validating request that the
  // first answer set off.
  takeResults(2);
  mark();
  // Marked as validated so that a wrongly accepted answer would show: it would drop "c-unproven"
  // and end the loading.
  answer(showcaseOf(keyOf('b')), true);
  EXPECT_EQ(consoleLinesWith("Got profile showcase for wrong contact id").size(), 1u);
  EXPECT_EQ(keys(module->view().communitiesModel()), (Strings{"c-proven", "c-unproven"}));
  EXPECT_TRUE(module->isShowcaseForAContactLoading());
  EXPECT_EQ(module->showcasePublicKey(), keyOf('a'));
  EXPECT_TRUE(showcaseRequests(0).empty());
}

TEST_F(ContactsScreen, AnUpdatedShowcaseIsAskedAgainOnlyForTheShownUser) {
  module->requestProfileShowcase(keyOf('a'));
  answer(showcaseOf(keyOf('a')), true);
  // One result is due here, as the validated answer asked for nothing more.
  takeResults(1);
  for (auto [key, asked] : {std::pair{keyOf('b'), false}, std::pair{keyOf('a'), true}}) {
    mark();
    auto args = std::make_shared<cs::ProfileShowcaseContactIdArgs>();
    args->contactId = key;
    backend::emit(*bus, cs::contactProfileShowcaseUpdated, args);
    // The refresh asks for validated data directly and skips the quick first round, because a
    // showcase is already on screen.
    EXPECT_EQ(showcaseRequests(asked ? 1 : 0),
              asked ? std::vector<bool>{true} : std::vector<bool>{});
    // It runs in the background: the loading flag stays off although a request has gone out.
    EXPECT_FALSE(module->isShowcaseForAContactLoading());
  }
}

TEST_F(ContactsScreen, JsonForQmlKeepsItsMemberOrder) {
  // Without a known request the answer is a complete object with empty and zero members, not an
  // empty string. Comparing the text, rather than parsed JSON, is what pins the order.
  EXPECT_EQ(module->getLatestContactRequestForContactAsJson(keyOf('a')),
            R"({"id":"","from":"","clock":0,"text":"","contactRequestState":0})");
  fake().clearCalls();
  // An empty result is announced too, so the two calls give two signals.
  module->onProfileShowcaseAccountsByAddressFetched({});
  module->onProfileShowcaseAccountsByAddressFetched({{"0xc", "0xa", "N", "4", "e", 3}});
  const auto emits = fake().callsTo("dos_qobject_signal_emit");
  ASSERT_EQ(emits.size(), 2u);
  EXPECT_EQ(std::get<std::string>(emits[0].args.at(1)), "profileShowcaseAccountsByAddressFetched");
}

}  // namespace
}  // namespace modules::main::profile_section::contacts
