/*
 * Gives the section's tests a populated profile and turns traffic on the fake bridge into text
 * they can compare. Handlers installed once per suite write signals and model notices as lines in
 * one shared list, tagged with the object's handle, and the query methods filter that list by
 * object or signal name. Set-up adds accounts and services, then balances, then prices, and
 * empties the list last, so a test starts from a known total and no lines. The section itself is
 * created only when a test asks for it, and tear-down releases it before the services it was built
 * over.
 */
#include "section_fixture.h"

#include <mutex>
#include <utility>

#include "modules/keypair_import/view.h"
#include "modules/main/wallet_section/all_collectibles/view.h"
#include "modules/main/wallet_section/collectible_details/controller.h"
#include "modules/main/wallet_section/collectibles/controller.h"
#include "modules/main/wallet_section/connector/controller.h"
#include "modules/main/wallet_section/wallet_connect/controller.h"
#include "modules/shared/derived_address_item.h"
#include "modules/wallet_add_account/view.h"
#include "services/connector/service.h"
#include "services/token/token.h"
#include "services/wallet_connect/service.h"

namespace wallet_section_test {

namespace {

using services::testing::fake;
using test_support::DosCall;
using test_support::FakeValue;

// The handle is kept only for comparison and is not dereferenced here, so a line may outlive its
// object.
struct Line {
  const void* object;
  std::string text;
};

// Guards the list for both the recording handlers and the readers, so they may run on different
// threads.
std::mutex linesMutex;
std::vector<Line> lines;

std::string rendered(const FakeValue& value) {
  if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  if (const auto* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&value)) return std::to_string(*d);
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  return "<none>";
}

// Needs the object's handle as the call's first argument; std::get throws if it holds another
// type.
void record(const DosCall& call, std::string text) {
  std::lock_guard lock(linesMutex);
  lines.push_back({std::get<const void*>(call.args[0]), std::move(text)});
}

// First and last row, both inclusive: one row inserted at 3 reads "3 3". Argument 1, the parent
// index, is left out.
std::string rowsOf(const DosCall& call) {
  return std::to_string(std::get<int64_t>(call.args[2])) + " " +
         std::to_string(std::get<int64_t>(call.args[3]));
}

// The list outlives a single test, which is why SetUp has to empty it.
void watchBridge() {
  fake().onCall("dos_qobject_signal_emit", [](const DosCall& call) {
    std::string text = std::get<std::string>(call.args[1]);
    // Signal arguments start at index 4. A signal with none is its bare name, while one with a
    // single empty string becomes "name()"; tests rely on that difference.
    if (call.args.size() > 4) {
      text += "(";
      for (std::size_t i = 4; i < call.args.size(); ++i)
        text += (i > 4 ? ", " : "") + rendered(call.args[i]);
      text += ")";
    }
    record(call, std::move(text));
  });
  fake().onCall("dos_qabstractitemmodel_beginInsertRows",
                [](const DosCall& call) { record(call, "insert " + rowsOf(call)); });
  fake().onCall("dos_qabstractitemmodel_beginRemoveRows",
                [](const DosCall& call) { record(call, "remove " + rowsOf(call)); });
  fake().onCall("dos_qabstractitemmodel_beginResetModel",
                [](const DosCall& call) { record(call, "reset"); });
  fake().onCall("dos_qabstractitemmodel_dataChanged", [](const DosCall& call) {
    // The bridge passes index handles, which the fake resolves to rows. Rows 0 to 2 with roles 5
    // and 6 give "dataChanged 0 2: 5 6".
    std::string text = "dataChanged " +
                       std::to_string(fake().index(std::get<const void*>(call.args[1])).row) + " " +
                       std::to_string(fake().index(std::get<const void*>(call.args[2])).row) + ":";
    // The roles come as a raw array and a count, so they are copied into text while the call is
    // still running.
    const auto* roles = static_cast<const int*>(std::get<const void*>(call.args[3]));
    const auto count = std::get<int64_t>(call.args[4]);
    for (int64_t i = 0; i < count; ++i) text += " " + std::to_string(roles[i]);
    record(call, std::move(text));
  });
}

}  // namespace

// The base suite goes first; the declarations then cover the types of the section's own screens
// and services.
void WalletSectionTest::SetUpTestSuite() {
  AfterLoginTest::SetUpTestSuite();
  declare(modules::wallet_add_account::View::staticClassInfo());
  declare(modules::keypair_import::View::staticClassInfo());
  declare(modules::shared::DerivedAddressItem::staticClassInfo());
  declare(modules::shared::DerivedAddressModel::staticClassInfo());
  declare(modules::wallet_add_account::StateWrapper::staticClassInfo());
  declare(modules::shared::KeyPairItem::staticClassInfo());
  declare(modules::shared::KeyPairModel::staticClassInfo());
  declare(modules::shared::KeyPairAccountItem::staticClassInfo());
  declare(modules::shared::KeyPairAccountModel::staticClassInfo());
  declare(services::saved_address::Service::staticClassInfo());
  declare(services::following_address::Service::staticClassInfo());
  declare(services::ramp::Service::staticClassInfo());
  namespace activity = modules::main::wallet_section::activity;
  declare(activity::Status::staticClassInfo());
  declare(activity::EventsHandler::staticClassInfo());
  declare(activity::TransactionIdentity::staticClassInfo());
  declare(activity::ActivityEntry::staticClassInfo());
  declare(activity::Model::staticClassInfo());
  declare(activity::RecipientsModel::staticClassInfo());
  declare(activity::CollectiblesModel::staticClassInfo());
  declare(activity::Controller::staticClassInfo());
  namespace details = modules::main::wallet_section::collectible_details;
  declare(details::TraitModel::staticClassInfo());
  declare(details::OwnershipModel::staticClassInfo());
  declare(details::CollectiblesEntry::staticClassInfo());
  declare(details::EventsHandler::staticClassInfo());
  declare(details::Controller::staticClassInfo());
  namespace collectibles = modules::main::wallet_section::collectibles;
  declare(collectibles::Model::staticClassInfo());
  declare(collectibles::EventsHandler::staticClassInfo());
  declare(collectibles::Controller::staticClassInfo());
  declare(modules::main::wallet_section::all_collectibles::View::staticClassInfo());
  declare(services::wallet_connect::Service::staticClassInfo());
  declare(services::connector::Service::staticClassInfo());
  declare(modules::main::wallet_section::wallet_connect::Controller::staticClassInfo());
  declare(modules::main::wallet_section::connector::Controller::staticClassInfo());
  watchBridge();
}

void WalletSectionTest::SetUp() {
  AfterLoginTest::SetUp();
  addWatched(services::wallet_account::testing::kWatchedA, "Watched A");
  addWatched(services::wallet_account::testing::kWatchedB, "Watched B");
  addWatched(kHidden, "Hidden");
  savedAddressService =
      services::saved_address::newService(bus, pool, networkService, settingsService);
  followingAddressService = services::following_address::newService(bus, pool, networkService);
  rampService = services::ramp::newService(bus, pool);
  initService();
  runWindow();
  posted.clear();
  // The flag is set straight on the stored account, so the account must already be in the service,
  // and it precedes the balances.
  service->getAccountByAddress(kHidden)->hideFromTotalBalance = true;
  using services::wallet_account::testing::kUsds;
  using services::wallet_account::testing::kZero;
  // 1.5 ETH on chain 1 and 1 ETH on chain 10 for the wallet; 4 USDS for A, 1 for B, 8 hidden.
  deliverBalances(
      {{walletAddress,
        {entry(1, kZero, "1500000000000000000"), entry(10, kZero, "1000000000000000000")}},
       {services::wallet_account::testing::kWatchedA, {entry(1, kUsds, "4000000")}},
       {services::wallet_account::testing::kWatchedB, {entry(1, kUsds, "1000000")}},
       {kHidden, {entry(1, kUsds, "8000000")}}});
  // With ETH at 2000 the wallet holds 1.5 * 2000 + 1 * 2000 = 5000; A adds 4 and B 1, so the
  // counted total is 5005.
  deliverPrices();
  tokenService->setMarketValuesLoading(false, false);
  clearLines();
  mark();
}

void WalletSectionTest::TearDown() {
  // A test may build no section, or may have released it already, so release() must stand a second
  // call.
  if (section) section->release();
  section.reset();
  savedAddressService->release();
  followingAddressService->release();
  rampService->release();
  AfterLoginTest::TearDown();
}

// Feeds the token service's slot the JSON text it would get as a reply: 2000 for the native token
// on chains 1 and 10, and 1 for USDS on chain 1.
void WalletSectionTest::deliverPrices() {
  using services::wallet_account::testing::kUsds;
  using services::wallet_account::testing::kZero;
  fake().callSlot(tokenService->vptr(), "tokensPricesRetrieved",
                  {JsonNode{{"tokensPrices",
                             {{"result",
                               {{services::token::tokenKeyOf(1, kZero), {{"USD", 2000.0}}},
                                {services::token::tokenKeyOf(10, kZero), {{"USD", 2000.0}}},
                                {services::token::tokenKeyOf(1, kUsds), {{"USD", 1.0}}}}}}},
                            {"error", ""}}
                       .dump()});
}

modules::main::Services WalletSectionTest::screenServices() const {
  auto services = sectionServices();
  services.savedAddressService = savedAddressService;
  services.followingAddressService = followingAddressService;
  services.rampService = rampService;
  return services;
}

// Meant for one call per test: a second would destroy the first section without releasing it.
modules::main::wallet_section::Module& WalletSectionTest::build() {
  section = std::make_unique<modules::main::wallet_section::Module>(parent, screenServices(), pool);
  return *section;
}

modules::main::wallet_section::Module& WalletSectionTest::buildAndLoad() {
  build().load();
  return *section;
}

Strings WalletSectionTest::linesOf(const dispatch::QObjectBase& object) const {
  return linesOfHandle(object.vptr());
}

// Takes a bare handle so that a test can still ask about an object that is gone.
Strings WalletSectionTest::linesOfHandle(const void* handle) const {
  Strings out;
  std::lock_guard lock(linesMutex);
  for (const auto& line : lines)
    if (line.object == handle) out.push_back(line.text);
  return out;
}

// Matches the whole name, bare or followed by "(", so a longer signal name with the same beginning
// is not picked up.
Strings WalletSectionTest::emitsNamed(const dispatch::QObjectBase& object,
                                      const std::string& name) const {
  Strings out;
  for (const auto& line : linesOf(object))
    if (line == name || line.starts_with(name + "(")) out.push_back(line);
  return out;
}

void WalletSectionTest::clearLines() {
  std::lock_guard lock(linesMutex);
  lines.clear();
}

// Reads the fake's own call log, which clearLines leaves alone; clear that with
// fake().clearCalls().
Strings WalletSectionTest::publishedNames() const {
  Strings names;
  for (const auto& call : fake().callsTo("dos_qqmlcontext_setcontextproperty"))
    names.push_back(std::get<std::string>(call.args.at(1)));
  return names;
}

}  // namespace wallet_section_test
