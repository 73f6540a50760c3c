// The profile service against the stand-in backend over the recording fake bridge: the showcase
// load and save through the pool, the identity operations, the user profile's images from
// signals, and the limits.
#include "services/profile/service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "backend/rpc.h"
#include "backend/signals/signal_event.h"
#include "contacts_fixture.h"
#include "global/user_profile.h"
#include "services/profile/event_args.h"
#include "services/settings/event_args.h"

namespace services::profile {
namespace {

using backend::signals::signalEvent;
using backend::signals::SignalType;
using contacts::testing::fake;
using core::json::JsonNode;
using Strings = std::vector<std::string>;

// All six lists are present because the reader refuses a document that lacks one. Two of them hold
// an entry, and the same text serves as the expected request and the expected reload.
constexpr const char* kShowcase =
    R"({"communities":[],"accounts":[{"address":"0xa","showcaseVisibility":3,"order":0}],)"
    R"("collectibles":[],"verifiedTokens":[],"unverifiedTokens":[],)"
    R"("socialLinks":[{"text":"X","url":"https://x","showcaseVisibility":2,"order":1}]})";

class ProfileService : public contacts::testing::ContactsTest {
 protected:
  void SetUp() override {
    ContactsTest::SetUp();
    declare(Service::staticClassInfo());
    profile = newService(bus, pool, settingsService);
    profile->init();
    // The two settings events are recorded as well, since changing the name or the bio is
    // announced through them.
    record({profileShowcasePreferencesLoaded, profileShowcasePreferencesSaveSucceeded,
            profileShowcasePreferencesSaveFailed, settings::displayNameUpdated,
            settings::bioUpdated});
    // The user profile is one shared instance, so images and a name set by an earlier test would
    // still be there. It is emptied before mark(), which starts the counting of events and calls
    // for the test itself.
    auto user = global::userProfileInstance();
    user->setLargeImage("");
    user->setThumbnailImage("");
    user->setDisplayName("");
    mark();
  }
  void TearDown() override {
    // Released before the base fixture is torn down, because it was built on that fixture's bus,
    // pool and settings service.
    profile->release();
    ContactsTest::TearDown();
  }
  Strings ownEvents() const {
    Strings out;
    // Keeps the showcase events and those whose name ends in "Updated", such as "bioUpdated";
    // other recorded names are dropped, so the tests can compare whole lists.
    for (const auto& name : eventNames())
      if (name.starts_with("profileShowcase") || name.ends_with("Updated")) out.push_back(name);
    return out;
  }
  static void messagesNewWithImages(backend::EventEmitter& bus, const std::string& thumbnail,
                                    const std::string& large) {
    // Emits the signal straight on the bus, as if the backend had sent new messages with these
    // identity images.
    auto signal = std::make_shared<backend::signals::MessageSignal>();
    signal->identityImages.thumbnail = thumbnail;
    signal->identityImages.large = large;
    backend::emit(bus, signalEvent<SignalType::MessagesNew>, signal);
  }

  static std::string ownKeyUid() {
    // Asks the backend for the key uid of the logged-in profile; at() throws if the settings have
    // no such member.
    return backend::callPrivateRPC("settings_getSettings").result.at("key-uid");
  }

  std::shared_ptr<Service> profile;
};

TEST_F(ProfileService, AGoodSaveSucceedsThenTheReloadBringsWhatIsStored) {
  profile->saveProfileShowcasePreferences(
      *core::json::records::toProfileShowcasePreferencesDto(JsonNode::parse(kShowcase)));
  // The first delivery brings only the result of the save. Handling it starts the reload, whose
  // result needs the second delivery below.
  deliverTaskResults();
  ASSERT_EQ(ownEvents(), Strings{"profileShowcasePreferencesSaveSucceeded"});
  // The record is sent as the single element of the params array.
  EXPECT_EQ(paramsOf("tevuext_setProfileShowcasePreferences").at(0),
            JsonNode::array({JsonNode::parse(kShowcase)}));
  deliverTaskResults();
  ASSERT_EQ(ownEvents(), (Strings{"profileShowcasePreferencesSaveSucceeded",
                                  "profileShowcasePreferencesLoaded"}));
  const auto loaded = argsAt<ProfileShowcasePreferencesArgs>(1)->preferences;
  ASSERT_TRUE(loaded);
  // The stored preferences come back equal to what was sent, so nothing was lost on the way there
  // or back.
  EXPECT_EQ(toJsonNode(*loaded), JsonNode::parse(kShowcase));
}

TEST_F(ProfileService, ARefusedSaveFailsAndLoadsNothing) {
  failNext("tevuext_setProfileShowcasePreferences");
  profile->saveProfileShowcasePreferences({});
  deliverTaskResults();
  EXPECT_EQ(ownEvents(), Strings{"profileShowcasePreferencesSaveFailed"});
  EXPECT_EQ(errorLines("Error saving profile showcase preferences").size(), 1u);
  // Nothing is waiting to be delivered, and the count below confirms that a refused save does not
  // start a reload.
  EXPECT_TRUE(fake().queuedSignals().empty());
  EXPECT_EQ(callsSinceMark("tevuext_getProfileShowcasePreferences"), 0u);
}

TEST_F(ProfileService, AnUnreadableLoadIsLoggedAndEmitsNothing) {
  struct Case {
    const char* result;
    const char* logged;
  };
  // Each row pairs a result with a piece of text its log line must contain: a missing list is
  // reported by its key, here "accounts", and an error from the task by its message.
  const Case cases[] = {
      {R"({"response":{"jsonrpc":"2.0","result":null,"id":1,"error":null},"error":""})",
       "Error requesting profile showcase preferences"},
      {R"({"response":{"jsonrpc":"2.0","result":{"communities":[]},"id":1,"error":null},)"
       R"("error":""})",
       "accounts"},
      {R"({"error":"boom"})", "msg=boom"},
      {"not json", "Error requesting profile showcase preferences"},
  };
  for (const auto& c : cases) {
    clearConsole();
    // Hands the text to the slot directly, in place of a worker's result.
    fake().callSlot(profile->vptr(), "asyncProfileShowcasePreferencesLoaded",
                    {std::string(c.result)});
    EXPECT_EQ(errorLines(c.logged).size(), 1u) << c.result;
    // Together with the check above this means one line per result, holding both the common
    // message and the detail.
    EXPECT_EQ(errorLines("Error requesting profile showcase preferences").size(), 1u) << c.result;
  }
  EXPECT_TRUE(ownEvents().empty());
}

TEST_F(ProfileService, ImagesFollowTheSignalsThatCarryAThumbnail) {
  auto user = global::userProfileInstance();
  messagesNewWithImages(*bus, "", "file:///large");
  // Without a thumbnail the signal is ignored as a whole, so the large image it does carry is not
  // taken over.
  EXPECT_EQ(user->getLargeImage(), "");
  messagesNewWithImages(*bus, "file:///thumb", "file:///large");
  EXPECT_EQ(user->getLargeImage(), "file:///large");
  EXPECT_EQ(user->getThumbnailImage(), "file:///thumb");

  // A backup without a name changes only the images.
  user->setDisplayName("Alice");
  // Only the thumbnail is filled in. The checks below show that the empty large image does not
  // overwrite the one already held.
  auto backup = std::make_shared<backend::signals::BackedUpProfileSignal>();
  backup->backedUpProfile.images.thumbnail = "file:///t2";
  backend::emit(*bus, signalEvent<SignalType::BackedupProfile>, backup);
  EXPECT_EQ(user->getDisplayName(), "Alice");
  EXPECT_EQ(user->getThumbnailImage(), "file:///t2");
  EXPECT_EQ(user->getLargeImage(), "file:///large");
  // The same signal is sent again, now with a name, and this time the display name is replaced
  // too.
  backup->backedUpProfile.displayName = "Bob";
  backend::emit(*bus, signalEvent<SignalType::BackedupProfile>, backup);
  EXPECT_EQ(user->getDisplayName(), "Bob");
}

TEST_F(ProfileService, StoredImagesReachTheUserProfile) {
  scriptResult("multiaccounts_storeIdentityImage", JsonNode::array());
  auto images = profile->storeIdentityImage("k", "/no/file", 0, 0, 1, 1);
  // Joining the two texts checks in one step that both are empty.
  EXPECT_EQ(images.thumbnail + images.large, "");
  EXPECT_EQ(errorLines("error: array of stored images is empty").size(), 1u);

  scriptResult("multiaccounts_storeIdentityImage", JsonNode::object());
  images = profile->storeIdentityImage("k", "/no/file", 0, 0, 1, 1);
  // An object is reported with a different message from an empty array, and neither makes the call
  // throw.
  EXPECT_EQ(errorLines("response is not an array").size(), 1u);

  scriptResult("multiaccounts_storeIdentityImage",
               JsonNode::parse(R"([{"type":"thumbnail","localUrl":"file:///t"}])"));
  images = profile->storeIdentityImage("k", "/p", 1, 2, 3, 4);
  EXPECT_EQ(images.thumbnail, "file:///t");
  // An image type that is missing from the answer leaves its field empty.
  EXPECT_EQ(images.large, "");
  EXPECT_EQ(global::userProfileInstance()->getThumbnailImage(), "file:///t");
  // The key and the path come first, then the four numbers in the caller's order.
  EXPECT_EQ(paramsOf("multiaccounts_storeIdentityImage").back(),
            JsonNode::parse(R"(["k","/p",1,2,3,4])"));

  // The stand-in copies a real file under the data folder.
  const auto file = dataDirectory / "picture.png";
  // The temporary stream is destroyed at the end of this statement, which closes the file, so its
  // content is on disk before the store reads it.
  std::ofstream(file) << "png";
  images = profile->storeIdentityImage(ownKeyUid(), file.string(), 0, 0, 10, 10);
  EXPECT_TRUE(images.large.starts_with("file://")) << images.large;
  EXPECT_TRUE(images.thumbnail.starts_with("file://")) << images.thumbnail;
  EXPECT_EQ(global::userProfileInstance()->getLargeImage(), images.large);

  EXPECT_TRUE(profile->deleteIdentityImage(ownKeyUid()));
  EXPECT_EQ(global::userProfileInstance()->getLargeImage(), "");
  EXPECT_EQ(global::userProfileInstance()->getThumbnailImage(), "");
  EXPECT_FALSE(std::filesystem::exists(images.large.substr(7)));
}

TEST_F(ProfileService, NameAndBioReachTheSettingsOnlyAfterAGoodSave) {
  EXPECT_TRUE(profile->setDisplayName("Carol"));
  // A good save updates the settings copy, and for the name also the user profile, before the call
  // returns.
  EXPECT_EQ(settingsService->settings.displayName, "Carol");
  EXPECT_EQ(global::userProfileInstance()->getDisplayName(), "Carol");
  EXPECT_TRUE(profile->setBio("hello"));
  EXPECT_EQ(settingsService->settings.bio, "hello");
  EXPECT_EQ(ownEvents(), (Strings{"displayNameUpdated", "bioUpdated"}));

  // Starts the counting again, so the two events above do not hide one sent by a failed save.
  mark();
  failNext("settings_saveSetting");
  EXPECT_FALSE(profile->setBio("other"));
  EXPECT_EQ(settingsService->settings.bio, "hello");
  EXPECT_EQ(errorLines("could not set bio to the settings").size(), 1u);
  failNext("tevuext_setDisplayName");
  EXPECT_FALSE(profile->setDisplayName("Dave"));
  EXPECT_EQ(global::userProfileInstance()->getDisplayName(), "Carol");
  EXPECT_TRUE(ownEvents().empty());
  // The one call is the refused save of the bio. The refused display name stops at its own method
  // and saves no setting.
  EXPECT_EQ(callsSinceMark("settings_saveSetting"), 1u);
}

TEST_F(ProfileService, ALimitThatIsNoIntegerIsZero) {
  EXPECT_GT(profile->getProfileShowcaseEntriesLimit(), 0);
  EXPECT_GT(profile->getProfileShowcaseSocialLinksLimit(), 0);
  scriptResult("tevuext_getProfileShowcaseEntriesLimit", JsonNode());
  EXPECT_EQ(profile->getProfileShowcaseEntriesLimit(), 0);
  // A number written as text is not converted: "20" gives 0.
  scriptResult("tevuext_getProfileShowcaseSocialLinksLimit", "20");
  EXPECT_EQ(profile->getProfileShowcaseSocialLinksLimit(), 0);
  failNext("tevuext_getProfileShowcaseEntriesLimit");
  EXPECT_EQ(profile->getProfileShowcaseEntriesLimit(), 0);
  // One line in all, so the null result above gave 0 without this message and only the refused
  // call logged it.
  EXPECT_EQ(errorLines("Error getting unseen activity center notifications").size(), 1u);
}

}  // namespace
}  // namespace services::profile
