// The settings section's root over the stand-in backend and the recording fake bridge: what it
// publishes and in which order, every getter's own screen, the report to the main module only
// once every screen has loaded (and again at each later report), and the release of the
// screens in field order before the section's view and its variant.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contacts_fixture.h"
#include "modules/main/profile_section/about/view.h"
#include "modules/main/profile_section/advanced/view.h"
#include "modules/main/profile_section/communities/view.h"
#include "modules/main/profile_section/contacts/models.h"
#include "modules/main/profile_section/contacts/view.h"
#include "modules/main/profile_section/devices/model.h"
#include "modules/main/profile_section/devices/view.h"
#include "modules/main/profile_section/module.h"
#include "modules/main/profile_section/notifications/model.h"
#include "modules/main/profile_section/notifications/view.h"
#include "modules/main/profile_section/privacy/view.h"
#include "modules/main/profile_section/profile/models.h"
#include "modules/main/profile_section/profile/view.h"
#include "modules/main/profile_section/sync/model.h"
#include "modules/main/profile_section/sync/view.h"
#include "modules/main/profile_section/tevu/view.h"
#include "modules/main/profile_section/view.h"
#include "modules/shared/user_model.h"
#include "services/profile/service.h"

namespace modules::main::profile_section {
namespace {

using services::contacts::testing::fake;
using test_support::FakeValue;
using Strings = std::vector<std::string>;

// The screens' getters in field order (the about screen has none).
const Strings kGetters = {"getProfileModule",     "getContactsModule",      "getPrivacyModule",
                          "getAdvancedModule",    "getDevicesModule",       "getSyncModule",
                          "getTevuModule",        "getNotificationsModule", "getEnsUsernamesModule",
                          "getCommunitiesModule", "getQuenletNewModule",    "getWalletModule"};

// The main module as the section sees it: each report with what was loaded at that moment.
class Main : public main::ModuleInterface {
 public:
  // Notes the state of the wallet screen, the last in field order, at the moment of the report. A
  // report sent too early is therefore recorded as false and not merely counted.
  void profileSectionDidLoad() override {
    reports.push_back(section != nullptr && section->walletModule()->isLoaded());
  }
  // Null until the fixture has built the section. A report from inside the constructor would find
  // it null and be recorded as false instead of crashing.
  Module* section = nullptr;
  std::vector<bool> reports;  // was the wallet screen loaded at each report
};

// Leaves the section built but not loaded, so each test decides whether to load it whole, screen
// by screen or not at all.
class SectionModule : public services::contacts::testing::ContactsTest {
 protected:
  void SetUp() override {
    // The list holds pointers so that the meta-objects, which belong to their classes, are not
    // copied. They have to be declared before the section is built, as its constructor creates the
    // view objects.
    for (const auto* info : {&View::staticClassInfo(),
                             &profile::View::staticClassInfo(),
                             &profile::ShowcasePreferencesGenericModel::staticClassInfo(),
                             &profile::ShowcasePreferencesSocialLinkModel::staticClassInfo(),
                             &contacts::View::staticClassInfo(),
                             &contacts::ShowcaseContactGenericModel::staticClassInfo(),
                             &contacts::ShowcaseContactAccountModel::staticClassInfo(),
                             &contacts::ShowcaseContactSocialLinkModel::staticClassInfo(),
                             &shared::user_model::Model::staticClassInfo(),
                             &privacy::View::staticClassInfo(),
                             &about::View::staticClassInfo(),
                             &advanced::View::staticClassInfo(),
                             &devices::View::staticClassInfo(),
                             &devices::Model::staticClassInfo(),
                             &sync::View::staticClassInfo(),
                             &sync::Model::staticClassInfo(),
                             &tevu::View::staticClassInfo(),
                             &notifications::View::staticClassInfo(),
                             &notifications::Model::staticClassInfo(),
                             &communities::View::staticClassInfo(),
                             &services::profile::Service::staticClassInfo()})
      declare(*info);
    ContactsTest::SetUp();
    profileService = services::profile::newService(bus, pool, settingsService);
    bundle.events = bus;
    bundle.profileService = profileService;
    bundle.settingsService = settingsService;
    bundle.contactsService = service;
    bundle.networkService = networkService;
    // Cleared before the section is built and not after: the constructor publishes the context
    // properties, and published() finds them in this record. Clearing later would make it return
    // null.
    fake().clearCalls();
    section = std::make_unique<Module>(main, bundle);
    // Possible only once the constructor has returned, which is why the report above checks for
    // null.
    main.section = section.get();
  }
  // The section goes first, since its screens use the services released after it. A test may have
  // released it already, so release() has to bear a second call.
  void TearDown() override {
    if (section) section->release();
    section.reset();
    profileService->release();
    ContactsTest::TearDown();
  }
  // Asks through the slot, as QML does, and returns the raw value so that a test can check its
  // kind before taking the address out.
  FakeValue get(const std::string& getter) {
    return fake().callSlot(section->view().vptr(), getter);
  }
  // The object a root context property was given.
  const void* published(const std::string& name) {
    // Argument 1 of the call is the property name and argument 2 a variant, not the object itself,
    // so the variant is opened to get the address it holds. The first match wins; a name never
    // published gives null.
    for (const auto& call : fake().callsTo("dos_qqmlcontext_setcontextproperty"))
      if (std::get<std::string>(call.args.at(1)) == name) {
        const auto held = fake().variantValue(std::get<const void*>(call.args.at(2)));
        return std::get<const void*>(held);
      }
    return nullptr;
  }

  // Declared before the section, which reports to it, so it would also outlive the section by the
  // order of destruction.
  Main main;
  shared::Services bundle;
  std::shared_ptr<services::profile::Service> profileService;
  std::unique_ptr<Module> section;
};

// Works on a section that was never loaded: publishing and the getters depend on construction
// alone, so QML can already reach the screens before their data is there.
TEST_F(SectionModule, PublishesTheAboutScreenThenItselfAndEachGetterItsOwnScreen) {
  Strings names;
  for (const auto& call : fake().callsTo("dos_qqmlcontext_setcontextproperty"))
    names.push_back(std::get<std::string>(call.args.at(1)));
  EXPECT_EQ(names, (Strings{"aboutModule", "profileSectionModule"}));
  EXPECT_EQ(published("profileSectionModule"), section->view().vptr());
  EXPECT_FALSE(section->isLoaded());

  // Starts with the two published objects, so no getter may return the section itself or the about
  // screen. With the twelve getters, fourteen different addresses are needed to pass.
  std::vector<const void*> seen = {published("aboutModule"), section->view().vptr()};
  for (const auto& getter : kGetters) {
    const FakeValue screen = get(getter);
    // An assertion and not an expectation, because taking an address out of a value of another
    // kind would throw on the lines below.
    ASSERT_TRUE(std::holds_alternative<const void*>(screen)) << getter;
    EXPECT_EQ(get(getter), screen) << getter;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), std::get<const void*>(screen)), 0) << getter;
    seen.push_back(std::get<const void*>(screen));
  }
  // Being different from the rest does not prove a getter is wired to the right screen, so these
  // two are also compared with the views of their own modules.
  EXPECT_EQ(std::get<const void*>(get("getSyncModule")), section->syncModule().view().vptr());
  EXPECT_EQ(std::get<const void*>(get("getTevuModule")), section->tevuModule().view().vptr());
}

// The section passes a screen's report on only when all the screens are loaded, so calls made
// before the load must have no effect.
TEST_F(SectionModule, ReportsOnlyOnceEveryScreenHasLoaded) {
  // Reports of single screens, or of the view, before the load find the others not loaded.
  section->viewDidLoad();
  section->walletModuleDidLoad();
  EXPECT_TRUE(main.reports.empty());
  EXPECT_FALSE(section->isLoaded());

  section->load();
  // Many screens report during one load, yet a single entry is expected, and its value true says
  // that the wallet screen was loaded by then.
  EXPECT_EQ(main.reports, std::vector<bool>{true});
  EXPECT_TRUE(section->isLoaded());
  // Nothing guards a repeat: a later report tells the main module again.
  section->syncModuleDidLoad();
  EXPECT_EQ(main.reports, (std::vector<bool>{true, true}));
}

// Five screens are loaded directly and not through the section's own load. The profile screen,
// first in field order, stays unloaded, and that alone must keep both the report and isLoaded()
// back, however many later screens report.
TEST_F(SectionModule, AnEarlierScreenNotLoadedHoldsTheReportBack) {
  // Every screen but the profile screen loads; the later ones' reports do not count.
  section->walletModule()->load();
  section->syncModule().load();
  section->tevuModule().load();
  section->notificationsModule().load();
  section->communitiesModule().load();
  EXPECT_TRUE(section->syncModule().isLoaded());
  EXPECT_TRUE(main.reports.empty());
  EXPECT_FALSE(section->isLoaded());
}

TEST_F(SectionModule, ReleasesTheScreensInFieldOrderThenItsViewAndVariant) {
  section->load();
  // Gathered while the objects are alive, because after the release an address can no longer be
  // asked for. It maps each view's address to the name expected in the order below.
  std::map<const void*, std::string> names = {{section->view().vptr(), "section"},
                                              {published("aboutModule"), "getAboutModule"}};
  for (const auto& getter : kGetters) names[std::get<const void*>(get(getter))] = getter;
  // The variant that wraps the section's view has no getter, so its address is taken from the call
  // that published it. This too must happen before the records are cleared.
  const void* sectionVariant = nullptr;
  for (const auto& call : fake().callsTo("dos_qqmlcontext_setcontextproperty"))
    if (std::get<std::string>(call.args.at(1)) == "profileSectionModule")
      sectionVariant = std::get<const void*>(call.args.at(2));
  fake().clearCalls();
  section->release();
  Strings order;
  // Deletions of objects not in the map, such as the models the screens own, are passed over, so
  // only the views and the one variant count in the order.
  for (const auto& call : fake().calls()) {
    if (call.name == "dos_qobject_delete") {
      const auto it = names.find(std::get<const void*>(call.args.at(0)));
      if (it != names.end()) order.push_back(it->second);
    }
    if (call.name == "dos_qvariant_delete" &&
        std::get<const void*>(call.args.at(0)) == sectionVariant)
      order.push_back("section variant");
  }
  // The about screen has no getter but stands fourth in field order, so it is put between the
  // first three names and the other nine. The section's view and its variant follow, which makes
  // fifteen entries.
  Strings expected = {kGetters.begin(), kGetters.begin() + 3};
  expected.push_back("getAboutModule");
  expected.insert(expected.end(), kGetters.begin() + 3, kGetters.end());
  expected.insert(expected.end(), {"section", "section variant"});
  EXPECT_EQ(order, expected);
}

}  // namespace
}  // namespace modules::main::profile_section
