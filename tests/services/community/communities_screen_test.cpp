// The communities screen over the community service, the stand-in and the recording fake bridge:
// its load and delete, its view's meta-object, what the community events do to the view, and
// the view's community slots.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "communities_screen_fixture.h"
#include "core/error.h"
#include "services/community/join_events.h"

namespace services::community::testing {
namespace {

namespace screen = modules::main::communities;
using dispatch::MetaType;
using test_support::FakeValue;
using Lines = std::vector<std::string>;

// The main module as the communities screen sees it.
class MainDouble : public modules::main::ModuleInterface {
 public:
  // Only counts the calls, so a test can show that one load reports back once and that nothing
  // reports after the release.
  void communitiesModuleDidLoad() override { ++didLoad; }
  // Keeps its own copy of the id, because a string view need not outlive the call; the order of
  // the entries is the order of activation.
  void setActiveSectionById(std::string_view sectionId) override {
    activated.push_back(std::string(sectionId));
  }
  void updateRequestToJoinState(std::string_view,
                                modules::main::chat_section::RequestToJoinProgress) override {}
  int didLoad = 0;
  Lines activated;
};

// Turns one recorded signal argument into text for comparison: text stays as it is, the integer 2
// becomes "2", a flag becomes "true" or "false", and any other kind gives "?" instead of throwing.
std::string text(const FakeValue& value) {
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
  if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  return "?";
}

// Name, thumbnail and colour are fixed because the details test compares them as literal JSON.
// Only the id and the two flags vary, and with both flags false the community is neither joined
// nor spectated.
CommunityDto community(const std::string& id, bool joined = false, bool spectated = false) {
  CommunityDto c;
  c.id = id;
  c.name = "Guild";
  c.images.thumbnail = "i";
  c.color = "#123456";
  c.joined = joined;
  c.spectated = spectated;
  return c;
}

// Adds to the screen fixture the two things the tests compare, signals of the view and ids of its
// rows, plus a shortcut for announcing a community. Events are emitted on the bus directly, so a
// test decides exactly what the module hears and when.
class CommunitiesScreenTest : public CommunitiesScreenFixture<MainDouble> {
 protected:
  // The view's signals since the last call, each as "name(arg,...)".
  Lines viewSignals() {
    // This list holds the emissions of every object since recording began, so the loop starts at
    // `seen_` to skip those an earlier call has already reported.
    const auto calls = services::testing::fake().callsTo("dos_qobject_signal_emit");
    Lines out;
    for (std::size_t i = seen_; i < calls.size(); ++i) {
      // Other objects emit through the same bridge function; comparing the handle with the current
      // view's keeps their signals out of the result.
      if (std::get<const void*>(calls[i].args[0]) != module->view().vptr()) continue;
      std::string line = std::get<std::string>(calls[i].args[1]);
      // After the handle and the name: the count, the argument array, then each argument.
      if (calls[i].args.size() > 4) {
        // Indexes 0 to 3 are the handle, the name, the count and the array, so arguments start at
        // 4. A signal without arguments keeps its bare name, while an empty last argument still
        // shows, as in "communityInfoRequestCompleted(0xa,)".
        line += "(";
        for (std::size_t a = 4; a < calls[i].args.size(); ++a)
          line += (a > 4 ? "," : "") + text(calls[i].args[a]);
        line += ")";
      }
      out.push_back(line);
    }
    // Moves past the skipped emissions of other objects too. Tests rely on this when they call the
    // method and drop the result, to forget the signals of their own preparation.
    seen_ = calls.size();
    return out;
  }
  // The ids in model order, not sorted, so comparing them also checks where a row was inserted and
  // that no id has a second row.
  Lines rows() const {
    Lines ids;
    for (const auto& item : module->view().model().items()) ids.push_back(item.id);
    return ids;
  }
  // Emits the event itself instead of asking the service for it, so the module is tested against
  // the event alone.
  void added(const CommunityDto& c) {
    auto args = std::make_shared<CommunityArgs>();
    args->community = c;
    backend::emit(*bus, communityAdded, args);
  }
  // Argument 1 is the property's name. The answer comes from recorded calls, so once the module
  // has been published it stays true, even after a release.
  bool published() const {
    for (const auto& call : services::testing::fake().callsTo("dos_qqmlcontext_setcontextproperty"))
      if (std::get<std::string>(call.args.at(1)) == "communitiesModule") return true;
    return false;
  }

 private:
  // Index of the first emission not yet reported. GoogleTest builds a new fixture object for each
  // test, so it starts at 0 every time.
  std::size_t seen_ = 0;
};

// Follows one module through its three stages: built but not loaded, loaded, and released. The
// same kind of event is sent in each stage, and only the one sent while loaded may change the
// rows.
TEST_F(CommunitiesScreenTest, LoadSubscribesAndPublishesAndDeleteLeavesNothingSubscribed) {
  // Taken before the load, so handlers that exist without a loaded screen are part of the baseline
  // and the later comparison covers only what the load adds.
  const std::size_t before = bus->handlerCount("communityAdded");
  added(community("0xa"));
  EXPECT_FALSE(published());
  EXPECT_TRUE(rows().empty());
  EXPECT_FALSE(module->isLoaded());

  module->load();
  EXPECT_TRUE(published());
  EXPECT_TRUE(module->isLoaded());
  EXPECT_EQ(main.didLoad, 1);
  added(community("0xa"));
  EXPECT_EQ(rows(), Lines{"0xa"});

  // The module object outlives its release here, which is why its rows can still be read below.
  // TearDown releases it again, so a second release has to be harmless.
  module->release();
  EXPECT_EQ(bus->handlerCount("communityAdded"), before);
  EXPECT_EQ(bus->handlerCount("communityUpdated"), 0u);
  added(community("0xb"));
  backend::emit(*bus, communityDataLoaded);
  EXPECT_EQ(rows(), Lines{"0xa"});
  EXPECT_EQ(main.didLoad, 1);
}

// Compares the view's declared properties and signals with tables written out by hand. Position
// counts as well as content, so an entry moved in the view's declaration has to be moved here too.
TEST_F(CommunitiesScreenTest, TheMetaObjectListsThePropertiesAndSignalsInOrder) {
  struct Property {
    const char* name;
    MetaType type;
    const char* read;
    const char* notify;
  };
  // The integers of these properties are 64-bit: Qt's 64-bit integer.
  const MetaType I = MetaType::LongLong, B = MetaType::Bool, S = MetaType::QString,
                 V = MetaType::QVariant;
  // An empty last field means that the property has no notify signal. Properties can share one:
  // discordImportChannelChanged serves both the channel's id and its name.
  const std::vector<Property> properties = {
      {"discordOldestMessageTimestamp", I, "getDiscordOldestMessageTimestamp",
       "discordOldestMessageTimestampChanged"},
      {"downloadingCommunityHistoryArchives", B, "getDownloadingCommunityHistoryArchives",
       "downloadingCommunityHistoryArchivesChanged"},
      {"discordImportHasCommunityImage", B, "getDiscordImportHasCommunityImage",
       "discordImportHasCommunityImageChanged"},
      {"discordImportWarningsCount", I, "getDiscordImportWarningsCount",
       "discordImportWarningsCountChanged"},
      {"discordImportedChannelId", S, "getDiscordImportedChannelId",
       "discordImportedChannelIdChanged"},
      {"discordImportErrorsCount", I, "getDiscordImportErrorsCount",
       "discordImportErrorsCountChanged"},
      {"discordImportProgress", I, "getDiscordImportProgress", "discordImportProgressChanged"},
      {"discordImportInProgress", B, "getDiscordImportInProgress",
       "discordImportInProgressChanged"},
      {"discordImportCancelled", B, "getDiscordImportCancelled", "discordImportCancelledChanged"},
      {"discordImportProgressStopped", B, "getDiscordImportProgressStopped",
       "discordImportProgressStoppedChanged"},
      {"discordImportProgressTotalChunksCount", I, "getDiscordImportProgressTotalChunksCount",
       "discordImportProgressTotalChunksCountChanged"},
      {"discordImportProgressCurrentChunk", I, "getDiscordImportProgressCurrentChunk",
       "discordImportProgressCurrentChunkChanged"},
      {"tags", V, "getTags", "communityTagsChanged"},
      {"model", V, "getModel", ""},
      {"spectatedCommunityPermissionModel", V, "getSpectatedCommunityPermissionModel", ""},
      {"curatedCommunities", V, "getCuratedCommunitiesModel", ""},
      {"curatedCommunitiesLoading", B, "getCuratedCommunitiesLoading",
       "curatedCommunitiesLoadingChanged"},
      {"discordFileList", V, "getDiscordFileListModel", ""},
      {"discordCategories", V, "getDiscordCategoriesModel", ""},
      {"discordChannels", V, "getDiscordChannelsModel", ""},
      {"discordImportTasks", V, "getDiscordImportTasksModel", ""},
      {"discordDataExtractionInProgress", B, "getDiscordDataExtractionInProgress",
       "discordDataExtractionInProgressChanged"},
      {"discordImportCommunityId", S, "getDiscordImportCommunityId",
       "discordImportCommunityIdChanged"},
      {"discordImportCommunityImage", S, "getDiscordImportCommunityImage",
       "discordImportCommunityImageChanged"},
      {"discordImportCommunityName", S, "getDiscordImportCommunityName",
       "discordImportCommunityNameChanged"},
      {"discordImportChannelId", S, "getDiscordImportChannelId", "discordImportChannelChanged"},
      {"discordImportChannelName", S, "getDiscordImportChannelName", "discordImportChannelChanged"},
      {"tokenList", V, "getTokenListModel", ""},
      {"tokenListLoading", B, "getTokenListLoading", "tokenListLoadingChanged"},
      {"collectiblesModel", V, "getCollectiblesListModel", ""},
      {"myRevealedAddressesStringForCurrentCommunity", S,
       "getMyRevealedAddressesStringForCurrentCommunity",
       "myRevealedAirdropAddressesForCurrentCommunityChanged"},
      {"myRevealedAirdropAddressForCurrentCommunity", S,
       "getMyRevealedAirdropAddressStringForCurrentCommunity",
       "myRevealedAirdropAddressesForCurrentCommunityChanged"},
      {"requirementsCheckPending", B, "getCheckingPermissionsInProgress",
       "checkingPermissionsInProgressChanged"},
      {"checkingPermissionToJoinInProgress", B, "getCheckingPermissionToJoinInProgress",
       "checkingPermissionToJoinInProgressChanged"},
      {"joinPermissionsCheckCompletedWithoutErrors", B, "getJoinPermissionsCheckSuccessful",
       "joinPermissionsCheckSuccessfulChanged"},
      {"channelsPermissionsCheckSuccessful", B, "getChannelsPermissionsCheckSuccessful",
       "channelsPermissionsCheckSuccessfulChanged"},
      {"keypairsSigningModel", V, "getKeypairsSigningModel", "keypairsSigningModelChanged"},
  };
  const auto& info = screen::View::staticClassInfo();
  const auto& declared = info.propertyDefinitions();
  // An assertion that ends the test, because the loop below indexes `declared` by the table's
  // length and would read past the end of a shorter list. The number is the table's length, so the
  // two change together.
  ASSERT_EQ(declared.size(), 37u);
  for (std::size_t i = 0; i < properties.size(); ++i) {
    SCOPED_TRACE(properties[i].name);
    EXPECT_EQ(declared[i].name, properties[i].name);
    EXPECT_EQ(declared[i].propertyMetaType, properties[i].type);
    EXPECT_EQ(declared[i].readSlot, properties[i].read);
    // No property has a write slot: QML reads them, and changes come from elsewhere.
    EXPECT_EQ(declared[i].writeSlot, "");
    EXPECT_EQ(declared[i].notifySignal, properties[i].notify);
    // Matching names alone would not show that the getter exists as a slot, so it is also looked
    // up in the class info.
    EXPECT_NE(info.findSlot(declared[i].readSlot), nullptr);
  }

  // Each signal with its argument types (s text, i integer).
  const Lines signalTable = {"communityAdded(s)",
                             "communityChanged(s)",
                             "discordOldestMessageTimestampChanged",
                             "discordImportErrorsCountChanged",
                             "communityAccessRequested(s)",
                             "communityAccessFailed(ss)",
                             "communityEditSharedAddressesSucceeded(s)",
                             "communityEditSharedAddressesFailed(ss)",
                             "communityTagsChanged",
                             "downloadingCommunityHistoryArchivesChanged",
                             "discordImportHasCommunityImageChanged",
                             "discordImportWarningsCountChanged",
                             "discordImportedChannelIdChanged",
                             "discordImportProgressChanged",
                             "discordImportInProgressChanged",
                             "discordImportCancelledChanged",
                             "discordImportProgressStoppedChanged",
                             "discordImportProgressTotalChunksCountChanged",
                             "discordImportProgressCurrentChunkChanged",
                             "signingRequested(ssss)",
                             "curatedCommunitiesLoadingChanged",
                             "discordDataExtractionInProgressChanged",
                             "discordImportCommunityIdChanged",
                             "discordImportCommunityImageChanged",
                             "discordImportCommunityNameChanged",
                             "importingCommunityStateChanged(sis)",
                             "communityInfoRequestCompleted(ss)",
                             "discordImportChannelChanged",
                             "tokenListLoadingChanged",
                             "myRevealedAirdropAddressesForCurrentCommunityChanged",
                             "checkingPermissionsInProgressChanged",
                             "checkingPermissionToJoinInProgressChanged",
                             "joinPermissionsCheckSuccessfulChanged",
                             "channelsPermissionsCheckSuccessfulChanged",
                             "keypairsSigningModelChanged",
                             "allSharedAddressesSigned"};
  Lines signalNames;
  for (const auto& s : info.signalDefinitions()) {
    std::string types;
    // Both integer widths become "i" and every other type becomes "s", so a text, an integer and a
    // text give "sis". A flag or a variant parameter would also read as "s".
    for (const auto& p : s.parameters)
      types += p.metaType == MetaType::Int || p.metaType == MetaType::LongLong ? "i" : "s";
    signalNames.push_back(types.empty() ? s.name : s.name + "(" + types + ")");
  }
  // Comparing whole lists checks names, parameter types, order and number at once, so a signal
  // added to the view fails here until the table has it.
  EXPECT_EQ(signalNames, signalTable);

  // Before the first load the tags are the empty text; the renamed check flag reads the view's.
  EXPECT_EQ(call("getTags"), FakeValue(std::string()));
  // The requirementsCheckPending property has a getter with a different name, so the flag is set
  // on the view and read back through that slot.
  module->view().setCheckingPermissionsInProgress(true);
  EXPECT_EQ(call("getCheckingPermissionsInProgress"), FakeValue(true));
  // No signing model has been set at this point, and the slot answers with an empty value instead
  // of a model.
  EXPECT_EQ(call("getKeypairsSigningModel"), FakeValue());
}

// Each case: the events, then the view's signals and the section rows they leave.
TEST_F(CommunitiesScreenTest, CommunityEventsChangeTheViewAsTheTableSays) {
  // The events are stored as a function because they must run inside the loop, after that case's
  // screen has loaded, and not while the table is being built.
  struct Case {
    const char* name;
    std::function<void()> events;
    Lines signalsSeen;
    Lines rowsLeft;
  };
  auto updated = [&](const CommunityDto& c) {
    auto args = std::make_shared<CommunitiesArgs>();
    args->communities = {c};
    backend::emit(*bus, communityUpdated, args);
  };
  // Fills in the whole community as well as the bare id, so one helper serves the import, data
  // import and failed load events. An empty error stands for success.
  auto withError = [&](const auto& event, const std::string& id, const std::string& error) {
    auto args = std::make_shared<CommunityArgs>();
    args->community = community(id);
    args->communityId = id;
    args->error = error;
    backend::emit(*bus, event, args);
  };
  auto byId = [&](const auto& event, const std::string& id) {
    auto args = std::make_shared<CommunityIdArgs>();
    args->communityId = id;
    backend::emit(*bus, event, args);
  };
  // The signals are listed in order of emission. A repeated add signals twice but leaves one row,
  // and an update for an id without a row signals without creating one.
  const std::vector<Case> cases = {
      {"added twice",
       [&] {
         added(community("0xa"));
         added(community("0xa"));
       },
       {"communityAdded(0xa)", "communityAdded(0xa)"},
       {"0xa"}},
      {"created",
       [&] {
         backend::emit(*bus, communityCreated, [] {
           auto args = std::make_shared<CommunityArgs>();
           args->community = community("0xc");
           return args;
         }());
       },
       {"communityAdded(0xc)"},
       {"0xc"}},
      {"updated without a row", [&] { updated(community("0xz")); }, {"communityChanged(0xz)"}, {}},
      {"import failed",
       [&] { withError(communityImported, "0xa", "boom"); },
       {"importingCommunityStateChanged(0xa,2,boom)"},
       {}},
      {"info request answered",
       [&] {
         // Three events give three signals in turn: the import without an error adds the row and
         // announces it, the data import completes the request with an empty error, and the update
         // reports the change.
         withError(communityImported, "0xa", "");
         withError(communityDataImported, "0xa", "");
         updated(community("0xa"));
       },
       {"communityAdded(0xa)", "communityInfoRequestCompleted(0xa,)", "communityChanged(0xa)"},
       {"0xa"}},
      {"info request failed",
       [&] { withError(communityLoadDataFailed, "0xa", "gone"); },
       {"communityInfoRequestCompleted(0xa,gone)"},
       {}},
      {"archives started, started, finished",
       [&] {
         // Three events, two signals: the second start finds the flag already set and stays
         // silent. Finishing 0xa clears it while 0xb is still under way, so it is a plain flag and
         // not a count of downloads.
         byId(communityHistoryArchivesDownloadStarted, "0xa");
         byId(communityHistoryArchivesDownloadStarted, "0xb");
         byId(communityHistoryArchivesDownloadFinished, "0xa");
       },
       {"downloadingCommunityHistoryArchivesChanged", "downloadingCommunityHistoryArchivesChanged"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    module->load();
    // Drops whatever the load emitted, so that only signals caused by the case's events are
    // compared.
    viewSignals();
    c.events();
    EXPECT_EQ(viewSignals(), c.signalsSeen);
    EXPECT_EQ(rows(), c.rowsLeft);
    // Checked after every case, but it matters most for the archives, where the flag must have
    // gone up and come down again.
    EXPECT_FALSE(module->view().getDownloadingCommunityHistoryArchives());
    // A fresh screen for the next case.
    module->release();
    // Released before it is destroyed, in the same order as TearDown. The new module uses the same
    // bus, so a handler left over from the old one would disturb the next case; after the last
    // case, TearDown gets a module that was never loaded.
    module.reset();
    module = newCommunitiesScreen(main, bus, service);
  }
}

// The module is loaded before the service, so it is already listening when the service announces
// its data. That first announcement fills the view and a repeated one must leave it alone.
TEST_F(CommunitiesScreenTest, OnlyTheFirstDataLoadFillsTheRowsAndTheTags) {
  seed({{"communities", {{{"id", "0xa"}, {"name", "A"}}, {{"id", "0xb"}, {"name", "B"}}}}});
  module->load();
  // One community is announced before the service has loaded: it keeps its one row.
  added(community("0xb"));
  viewSignals();
  initAndLoad();
  // Filling the rows is silent: two seeded communities give no communityAdded signal, only the one
  // for the tags.
  EXPECT_EQ(viewSignals(), Lines{"communityTagsChanged"});
  // 0xb comes first because it was announced early. The data load then appends 0xa and skips 0xb,
  // which already has a row.
  EXPECT_EQ(rows(), (Lines{"0xb", "0xa"}));
  EXPECT_EQ(call("getTags"), FakeValue(service->communityTags()));
  backend::emit(*bus, communityDataLoaded);
  EXPECT_TRUE(viewSignals().empty());
  EXPECT_EQ(rows(), (Lines{"0xb", "0xa"}));
}

// Sends the same mute event twice and expects one change notice, so an event that repeats the
// current state does not make the model announce the row again.
TEST_F(CommunitiesScreenTest, MutingAnnouncesTheRowOnlyOnAChange) {
  module->load();
  added(community("0xa"));
  auto muted = [&](bool value) {
    auto args = std::make_shared<CommunityMutedArgs>();
    args->communityId = "0xa";
    args->muted = value;
    backend::emit(*bus, communityMuted, args);
  };
  // The recorder counts notices from the whole test, so the expectation is relative: one more than
  // this, not two, after both events.
  const std::size_t before =
      services::testing::fake().countOf("dos_qabstractitemmodel_dataChanged");
  muted(true);
  muted(true);
  EXPECT_TRUE(module->view().model().getItemById("0xa").muted);
  EXPECT_EQ(services::testing::fake().countOf("dos_qabstractitemmodel_dataChanged"), before + 1);
}

// Checks an order that the signals alone cannot show: the joining details must already be cleared
// when the signal goes out, since a handler in QML may start a new request straight away.
TEST_F(CommunitiesScreenTest, RequestAndEditOutcomesForgetTheJoiningDetailsBeforeTheirSignal) {
  module->load();
  struct Case {
    const char* signal;
    std::function<void()> event;
  };
  const std::vector<Case> cases = {
      {"communityAccessRequested",
       [&] {
         auto args = std::make_shared<CommunityRequestArgs>();
         args->communityRequest.communityId = "0xg";
         backend::emit(*bus, communityMyRequestAdded, args);
       }},
      {"communityEditSharedAddressesSucceeded",
       [&] {
         auto args = std::make_shared<CommunityIdArgs>();
         args->communityId = "0xg";
         backend::emit(*bus, communityEditSharedAddressesSucceded, args);
       }},
      {"communityEditSharedAddressesFailed",
       [&] {
         auto args = std::make_shared<CommunityRequestFailedArgs>();
         args->communityId = "0xg";
         args->error = "no";
         backend::emit(*bus, communityEditSharedAddressesFailed, args);
       }},
  };
  Lines seenAtSignal;
  // The hook runs inside each emission and notes the community id held at that moment; reading it
  // after the event would miss a clear that came too late. It fires for any object's signal, so a
  // single entry also means a single emission.
  services::testing::fake().onCall("dos_qobject_signal_emit", [&](const test_support::DosCall&) {
    seenAtSignal.push_back(module->joiningCommunityDetails().communityId);
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signal);
    // Set again for every case because the previous event has cleared them; without this, later
    // cases would find an empty id whatever their handler did.
    module->joiningCommunityDetails().communityId = "0xg";
    module->joiningCommunityDetails().action = screen::CommunityJoinAction::JoinCommunity;
    seenAtSignal.clear();
    viewSignals();
    c.event();
    const Lines emitted = viewSignals();
    // Stops the test if nothing was emitted, as the next line reads the first entry.
    ASSERT_EQ(emitted.size(), 1u);
    // Cuts the line at its bracket, so "communityAccessRequested(0xg)" is compared as
    // "communityAccessRequested".
    EXPECT_EQ(emitted[0].substr(0, emitted[0].find('(')), c.signal);
    EXPECT_EQ(seenAtSignal, Lines{""});
    EXPECT_EQ(module->joiningCommunityDetails().action, screen::CommunityJoinAction::None);
  }
  // The hook refers to local variables of this test and to the module, so it has to be removed
  // before they go away and TearDown runs.
  services::testing::fake().onCall("dos_qobject_signal_emit", nullptr);
}

// The summary is compared as text, so the order of its keys matters as well as their values. An id
// without a row gives empty text, not an empty JSON object.
TEST_F(CommunitiesScreenTest, CommunityDetailsAreTheRowsSummaryOrTheEmptyText) {
  module->load();
  added(community("0xg"));
  EXPECT_EQ(call("getCommunityDetails", {std::string("0xg")}),
            FakeValue(std::string(
                R"({"name":"Guild","image":"i","color":"#123456","isControlNode":false})")));
  EXPECT_EQ(call("getCommunityDetails", {std::string("0xunknown")}), FakeValue(std::string()));
}

// The four ids split evenly: a joined or spectated community becomes the active section, while one
// that has a row but neither flag is spectated, just like one that has no row at all.
TEST_F(CommunitiesScreenTest, NavigatingOpensAKnownSectionAndSpectatesAnyOther) {
  module->load();
  added(community("0xjoined", true));
  added(community("0xlooked", false, true));
  added(community("0xother"));
  mark();
  for (const char* id : {"0xjoined", "0xlooked", "0xother", "0xunknown"})
    call("navigateToCommunity", {std::string(id)});
  EXPECT_EQ(main.activated, (Lines{"0xjoined", "0xlooked"}));
  EXPECT_EQ(countOf("tevuext_spectateCommunity"), 2u);
}

// Being in the cache is not enough: 0xout is cached but not joined. An id that the service does
// not hold answers false instead of failing.
TEST_F(CommunitiesScreenTest, MembershipIsAJoinedCachedCommunity) {
  seed({{"communities",
         {{{"id", "0xin"}, {"name", "In"}, {"joined", true}},
          {{"id", "0xout"}, {"name", "Out"}, {"joined", false}}}}});
  module->load();
  initAndLoad();
  EXPECT_EQ(call("isUserMemberOfCommunity", {std::string("0xin")}), FakeValue(true));
  EXPECT_EQ(call("isUserMemberOfCommunity", {std::string("0xout")}), FakeValue(false));
  EXPECT_EQ(call("isUserMemberOfCommunity", {std::string("0xuncached")}), FakeValue(false));
}

// The view's delegate as the permission check slot reaches it.
class CheckDouble : public screen::ModuleInterface {
 public:
  // Joins the id and the addresses with bars, which keeps an empty address visible: "0xg|0xa|" has
  // two addresses, the second one empty, while "0xg" alone has none.
  void checkPermissions(std::string_view communityId,
                        const std::vector<std::string>& addresses) override {
    std::string line(communityId);
    for (const auto& a : addresses) line += "|" + a;
    checks.push_back(line);
  }
  Lines checks;
};

TEST_F(CommunitiesScreenTest, ThePermissionCheckSlotDecodesItsAddressList) {
  clearConsole();
  struct Case {
    const char* addresses;
    Lines checks;
    bool printed;
  };
  // An empty array and an object both count as no addresses, and the check still runs. The number
  // 5 becomes an empty address, and only text that does not parse prevents the check and prints a
  // message.
  const std::vector<Case> cases = {
      {"[]", {"0xg"}, false},
      {"{}", {"0xg"}, false},
      {R"(["0xa", 5])", {"0xg|0xa|"}, false},
      {"not json", {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.addresses);
    // A new double and a new view for each case, so no recorded check carries over. The local name
    // hides the fixture's module, which takes no part here.
    CheckDouble module;
    auto view = dispatch::make<screen::View>(module);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    services::testing::fake().callSlot(view->vptr(), "checkPermissions",
                                       {std::string("0xg"), std::string(c.addresses)});
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(module.checks, c.checks);
    const std::string prefix = "Error updating token model with addresses: ";
    if (c.printed) {
      // The prefix has 43 characters, so the output needs at least 45: the prefix, some detail and
      // a newline. The last check allows just one newline, at the end; on empty output it would
      // hold by wraparound, so the first two are needed as well.
      EXPECT_EQ(out.rfind(prefix, 0), 0u) << out;
      EXPECT_GT(out.size(), prefix.size() + 1);
      EXPECT_EQ(out.find('\n'), out.size() - 1);
    } else {
      EXPECT_EQ(out, "");
    }
    EXPECT_EQ(err, "");
    // Released while the double it was built over still exists.
    view->release();
  }
  // The message belongs on standard output alone, so no log level may have received a line.
  for (const char* level : {"DBG", "INF", "WRN", "ERR"})
    EXPECT_TRUE(linesAt(level, "").empty()) << level;
}

// The base interface can be instantiated, and the operations listed here throw when not
// overridden. A double can therefore override just what its test needs, and an unexpected call to
// one of these fails loudly.
TEST(CommunitiesScreenInterfaceTest, AnOperationOfTheBareInterfaceHasNoImplementation) {
  screen::ModuleInterface bare;
  const std::vector<std::function<void()>> operations = {
      [&] { bare.communityDataLoaded(); },
      [&] { bare.navigateToCommunity("0xa"); },
      [&] { bare.communityAdded(CommunityDto{}); },
      [&] { (void)bare.isUserMemberOfCommunity("0xa"); },
      [&] { bare.cleanJoinEditCommunityData(); },
      [&] { (void)bare.getCheckingPermissionToJoinInProgress(); },
  };
  for (const auto& operation : operations) {
    // Returning normally reaches the explicit failure. An exception of another type is not caught
    // here and GoogleTest reports it as a failure too.
    try {
      operation();
      ADD_FAILURE() << "no failure";
    } catch (const core::ValueError& error) {
      EXPECT_STREQ(error.what(), "No implementation available");
    }
  }
}

}  // namespace
}  // namespace services::community::testing
