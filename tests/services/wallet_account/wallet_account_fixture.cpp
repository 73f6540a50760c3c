/*
 * Builds the records and profiles that the wallet account tests run on, in two layers. The lower
 * layer sets up the service with just the bus and the task pool, null in place of its other
 * services. The upper one logs a profile in, starts settings and networks, hands them to the
 * service and reads the profile's addresses back from the backend. Both setups end by recording
 * the service's events and marking, so a test starts from a clean record. Teardown stops the task
 * pool before it releases a service. The remaining helpers mostly call the backend directly, past
 * the service under test.
 */
#include "wallet_account_fixture.h"

#include <chrono>
#include <thread>

#include "backend/accounts.h"
#include "backend/lib_bindings.h"
#include "backend/rpc.h"
#include "global/debouncer.h"
#include "global/global_singleton.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"

namespace services::wallet_account::testing {

WalletAccountPtr account(const std::string& address, const std::string& keyUid,
                         std::int64_t position, bool isChat) {
  auto out = std::make_shared<WalletAccountDto>();
  out->address = address;
  out->keyUid = keyUid;
  out->position = position;
  out->isChat = isChat;
  // The name is derived from the address, so account("0xa1") is called "name of 0xa1" and records
  // stay distinguishable.
  out->name = "name of " + address;
  return out;
}

KeypairPtr keypair(const std::string& keyUid, std::vector<WalletAccountPtr> accounts,
                   const std::string& type) {
  // The parameter named `accounts` does not get in the way here: a name before :: is looked up
  // among namespaces and types only.
  auto out = std::make_shared<accounts::KeypairDto>();
  out->keyUid = keyUid;
  out->keypairType = type;
  out->name = "keypair " + keyUid;
  // The records are shared pointers, so the key uid is written into the caller's records too. The
  // loop has to run before the vector is moved from.
  for (auto& one : accounts) one->keyUid = keyUid;
  out->accounts = std::move(accounts);
  return out;
}

const std::vector<std::string_view>& walletAccountEvents() {
  // An event missing from this list is not recorded, and a test that expects no events would then
  // pass although it was emitted. The views do not own their text.
  static const std::vector<std::string_view> names = {accountSaved,
                                                      accountDeleted,
                                                      walletAccountUpdated,
                                                      positionUpdated,
                                                      accountHiddenChanged,
                                                      tokensRebuilt,
                                                      derivedAddressesFetched,
                                                      derivedAddressesFromMnemonicFetched,
                                                      addressDetailsFetched,
                                                      addressAlreadyAddedFetched,
                                                      chainIdForUrlFetched,
                                                      newQuenletSet,
                                                      allQuenletsDeleted,
                                                      importedKeypairs,
                                                      keypairDeleted,
                                                      keypairNameChanged,
                                                      keypairSynced};
  return names;
}

void StoreTest::SetUpTestSuite() {
  static const dispatch::ClassInfo* const classes[] = {&Service::staticClassInfo(),
                                                       &settings::Service::staticClassInfo(),
                                                       &global::Debouncer::staticClassInfo(),
                                                       &network::NetworkItem::staticClassInfo(),
                                                       &network::RpcProviderItem::staticClassInfo(),
                                                       &global::UserProfile::staticClassInfo()};
  // Called for its effect alone, ahead of building the class descriptions.
  fake();
  // The comma expression lets a static initialiser run the build once per process, although this
  // setup runs again for each test suite derived from the class.
  static const bool built = (dispatch::buildMetaObjects(classes), true);
  (void)built;
}

void StoreTest::SetUp() {
  ServiceTest::SetUp();
  service = newService(bus, pool, nullptr, nullptr, nullptr, nullptr, nullptr);
  recordEvents();
}

void StoreTest::recordEvents() {
  // Each name is recorded by a call of its own; the mark afterwards starts the record empty.
  for (std::string_view name : walletAccountEvents()) record({name});
  mark();
}

void StoreTest::TearDown() {
  // The pool stops before the queued signals are dropped, since a task still running could queue
  // another. Only then is the service released, with nothing left to reach it.
  core::tasks::teardown(*pool);
  fake().takeSignals();
  if (service) service->release();
  // The profile singleton outlives a single test unless it is cleared here. It is released first
  // and its slot emptied after; the slot may hold nothing if no test code asked for it.
  if (auto& profile = global::instanceSlot<global::UserProfile>()) profile->release();
  global::instanceSlot<global::UserProfile>().reset();
  ServiceTest::TearDown();
}

void WalletAccountTest::SetUp() {
  // Skips StoreTest::SetUp on purpose, which would make a service without settings and networks.
  // The login comes first because the steps below query the backend for the logged-in profile.
  services::testing::ServiceTest::SetUp();
  keyUid = logInProfile();
  settingsService = settings::newService(bus);
  // The settings are loaded before the network service that is built on them fetches its networks.
  settingsService->init();
  networkService = network::newService(bus, settingsService);
  networkService->fetchNetworks();
  service = newService(bus, pool, settingsService, nullptr, nullptr, networkService, nullptr);
  const JsonNode profile = backendResult("accounts_getKeypairByKeyUID", {keyUid});
  masterAddress = profile["derived-from"];
  // The conditional picks which member is assigned: the chat account's address goes to
  // chatAddress, any other to walletAddress. Should a profile have several other accounts, the
  // last one stays.
  for (const auto& one : profile["accounts"])
    (one["chat"].get<bool>() ? chatAddress : walletAddress) = one["address"];
  recordEvents();
}

std::string WalletAccountTest::logInProfile() {
  return logIn(global::hashPassword(kPassword));
}

void WalletAccountTest::TearDown() {
  // The settings service may be released only once no task can use it, so the pool is stopped here
  // already. The base repeats these two steps, which must therefore bear running twice.
  core::tasks::teardown(*pool);
  fake().takeSignals();
  settingsService->release();
  StoreTest::TearDown();
}

JsonNode WalletAccountTest::backendResult(const std::string& method, const JsonNode& params) {
  try {
    return backend::callPrivateRPC(method, params).result;
  } catch (const std::exception& error) {
    // A fatal assertion cannot be used in a function that returns a value. The failure is recorded
    // and the test goes on with an empty node.
    ADD_FAILURE() << method << ": " << error.what();
    return JsonNode();
  }
}

void WalletAccountTest::callSlot(const std::string& slot, const std::string& text) {
  fake().callSlot(service->vptr(), slot, {text});
}

void WalletAccountTest::loadStore() {
  // Both counts are taken before the store is filled, since one name task is expected per key pair
  // and per watch-only account. One key pair and two watched accounts make three results to take.
  const std::size_t keypairs = backendResult("accounts_getKeypairs").size();
  const std::size_t watched = backendResult("accounts_getWatchOnlyAccounts").size();
  service->addNewAccountToLocalStoreAndNotify(false);
  takeResults(keypairs + watched);
  mark();
}

std::string WalletAccountTest::fingerprint(const std::string& secret) {
  return backend::takeLibraryText(standin_secret_fingerprint(secret.c_str()));
}

JsonNode WalletAccountTest::watchOnlyJson(const std::string& address, const std::string& name) {
  // Only the address, the type "watch" and the name are filled in. The key uid stays empty, which
  // is what makes an account watch-only.
  return backend::accountObject(address, "", false, false, "watch", "", "", name, "", "", false);
}

JsonNode WalletAccountTest::derivedAt(const std::string& path) {
  const JsonNode derived = backendResult("wallet_getDerivedAddresses",
                                         {global::hashPassword(kPassword), masterAddress, {path}});
  // One path is asked for, so the first entry is the answer. A failed or empty answer becomes an
  // empty object.
  return derived.is_array() && !derived.empty() ? derived[0] : JsonNode::object();
}

std::vector<std::string> WalletAccountTest::keysOf(const JsonNode& object) {
  std::vector<std::string> out;
  for (const auto& [key, value] : object.items()) out.push_back(key);
  return out;
}

}  // namespace services::wallet_account::testing
