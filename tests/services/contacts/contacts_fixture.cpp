/*
 * Gives each test a contacts service with a logged-in profile, and helpers to script backend
 * replies and read back what the service did. SetUp logs in before it builds anything, because the
 * profile's key is read from the backend's settings. Events and backend calls are observed from
 * the last mark onwards: mark empties the event list but only remembers a position in the call
 * log. Replies and failures have to be scripted before the action that triggers the call.
 */
#include "contacts_fixture.h"

#include "backend/lib_bindings.h"
#include "backend/rpc.h"
#include "global/global_singleton.h"
#include "global/local_account_settings.h"
#include "global/user_profile.h"
#include "services/contacts/event_args.h"

namespace services::contacts::testing {

// The prefix and 128 digits make 132 characters, the text length of an uncompressed public key:
// the byte 04 and two 32-byte coordinates.
std::string keyOf(char digit) {
  return "0x04" + std::string(128, digit);
}

namespace {

// SetUp registers each of these names for recording, so a test that expects a further event needs
// its name added here.
const std::string_view kRecorded[] = {
    contactsLoaded,
    loggedInUserNameChanged,
    loggedInUserImageChanged,
    contactAdded,
    contactUpdated,
    contactRemoved,
    contactsStatusUpdated,
    contactProfileShowcaseUpdated,
    ensResolved,
    contactInfoRequestFinished,
    contactBlocked,
    contactUnblocked,
    contactNicknameChanged,
    contactTrusted,
    contactUntrustworthy,
    removedTrustStatus,
    appendChatMessages,
    contactProfileShowcaseLoaded,
    profileShowcaseAccountsByAddressFetched,
    "parseRawActivityCenterNotifications",
};

}  // namespace

void ContactsTest::SetUp() {
  declare(Service::staticClassInfo());
  declare(settings::Service::staticClassInfo());
  declare(global::UserProfile::staticClassInfo());
  declare(global::LocalAccountSettings::staticClassInfo());
  declare(global::GlobalEvents::staticClassInfo());
  services::testing::ServiceTest::SetUp();

  const JsonNode init = {{"dataDir", dataFolder.string()}};
  backend::takeLibraryText(InitializeApplication(init.dump().c_str()));
  const JsonNode create = {{"rootDataDir", dataFolder.string() + "/"},
                           {"displayName", "Me"},
                           {"password", "0xpw"},
                           {"kdfIterations", 256000}};
  backend::takeLibraryText(CreateAccountAndLogin(create.dump().c_str()));
  // A failed login ends SetUp here, before any service exists. TearDown still runs, which is why
  // it checks the service pointers before using them.
  ASSERT_EQ(signals().size(), 1u);

  settingsService = settings::newService(bus);
  settingsService->settings.bio = "my bio";
  networkService = network::newService(bus, settingsService);
  // The key can be read only after the login. The same value goes into the user profile, so the
  // service and the backend agree on which contact is the user.
  ownKey = backend::callPrivateRPC("settings_getSettings").result.at("public-key");
  auto profile = global::userProfileInstance();
  profile->pubKey = ownKey;
  profile->username = "Own Alias";
  profile->setDisplayName("Me");
  profile->setThumbnailImage("https://img/me-small");
  service = newService(bus, pool, networkService, settingsService);
  for (std::string_view name : kRecorded) record({name});
  // Drops the calls made by the login and the construction, so each test starts counting from
  // zero.
  mark();
}

void ContactsTest::TearDown() {
  // The contacts service goes first, while the profile and the global events still exist. Their
  // global slots are emptied afterwards so that no state reaches the next test.
  if (service) service->release();
  service.reset();
  if (settingsService) settingsService->release();
  global::userProfileInstance()->release();
  global::instanceSlot<global::UserProfile>().reset();
  global::globalEventsInstance()->release();
  global::instanceSlot<global::GlobalEvents>().reset();
  services::testing::ServiceTest::TearDown();
}

// Positions match those of argsAt: the name at index 2 belongs to the argument at index 2.
std::vector<std::string> ContactsTest::eventNames() const {
  std::vector<std::string> out;
  for (const auto& [name, args] : events) out.push_back(name);
  return out;
}

void ContactsTest::mark() {
  // With 12 calls logged so far, later counts start at index 12.
  callsSeen_ = calls().size();
  events.clear();
  fake().clearCalls();
}

// One entry counts once even if both fields match. Asking for "CallPrivateRPC" counts the JSON-RPC
// calls together, while a method name counts only its own.
std::size_t ContactsTest::callsSinceMark(const std::string& exportOrMethod) {
  std::size_t count = 0;
  const JsonNode all = calls();
  for (std::size_t i = callsSeen_; i < all.size(); ++i)
    if (all[i]["export"] == exportOrMethod || all[i]["method"] == exportOrMethod) ++count;
  return count;
}

std::vector<std::pair<std::string, JsonNode>> ContactsTest::rpcCalls() {
  std::vector<std::pair<std::string, JsonNode>> out;
  const JsonNode all = calls();
  for (std::size_t i = callsSeen_; i < all.size(); ++i) {
    if (all[i]["export"] != "CallPrivateRPC") continue;
    // The first argument is the request as JSON text inside a JSON string, so it needs a second
    // parse before its params can be read.
    const JsonNode request = JsonNode::parse(all[i]["args"][0].get<std::string>());
    out.emplace_back(all[i]["method"].get<std::string>(), request["params"]);
  }
  return out;
}

void ContactsTest::scriptResult(const std::string& method, const JsonNode& result) {
  // The backend is given a whole JSON-RPC reply, so the bare result is wrapped in its envelope
  // first.
  const JsonNode reply = {{"jsonrpc", "2.0"}, {"id", 0}, {"result", result}};
  standin_script_reply(method.c_str(), reply.dump().c_str());
}

void ContactsTest::failNext(const std::string& method) {
  standin_script_error(method.c_str(), -32000, "refused");
}

void ContactsTest::seed(const JsonNode& seeded) {
  // A failed assertion returns only from this helper: the test is marked as failed, but the
  // caller's next lines still run.
  ASSERT_EQ(standin_seed_messenger(seeded.dump().c_str()), 1);
}

// The loaded contacts arrive as a task result, so they can be relied on only after the delivery.
// The events of the load stay recorded until the test calls mark.
void ContactsTest::initAndLoad() {
  service->init();
  deliverTaskResults();
}

}  // namespace services::contacts::testing
