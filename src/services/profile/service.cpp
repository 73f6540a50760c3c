// The profile service: identity operations, the showcase tasks' answers and the limits.
#include "services/profile/service.h"

#include <memory>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "backend/signals/signal_event.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "dispatch/class_builder.h"
#include "dispatch/task_arg_for.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "services/profile/async_tasks.h"
#include "services/profile/event_args.h"
#include "services/profile/task_args.h"
#include "services/settings/event_args.h"
#include "services/settings/service.h"

namespace services::profile {

namespace topics = core::logging::topics;
using backend::signals::signalEvent;
using backend::signals::SignalType;
using core::json::JsonNode;

// Publishes the two slots under the names the tasks report to. The same texts are passed to
// taskArgFor in the request and save methods, and the compiler does not compare them, so rename
// both sides together. The table is built once, on the first call.
const dispatch::ClassInfo& Service::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<Service>("Service")
          .slot("asyncProfileShowcasePreferencesLoaded",
                &Service::asyncProfileShowcasePreferencesLoaded, {"rpcResponse"})
          .slot("asyncProfileShowcasePreferencesSaved",
                &Service::asyncProfileShowcasePreferencesSaved, {"rpcResponse"})
          .build();
  return info;
}

Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool,
                 std::shared_ptr<settings::Service> settingsService)
    : threadpool_(std::move(threadpool)),
      events_(std::move(events)),
      settingsService_(std::move(settingsService)),
      subscriptions_(events_) {}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<settings::Service> settingsService) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool),
                                 std::move(settingsService));
}

namespace {

// A thumbnail is what makes the images the user's: a large image alone changes nothing.
void applyIdentityImages(const contacts::ContactImages& images) {
  if (images.thumbnail.empty()) return;
  auto profile = global::userProfileInstance();
  // A thumbnail without a large image replaces the thumbnail alone; the profile keeps the large
  // image it had.
  if (!images.large.empty()) profile->setLargeImage(images.large);
  profile->setThumbnailImage(images.thumbnail);
}

}  // namespace

// The handlers capture nothing and look up the global user profile when an event arrives, so they
// hold no pointer to this service.
void Service::init() {
  subscriptions_.on(signalEvent<SignalType::MessagesNew>,
                    [](const backend::signals::MessageSignal& signal) {
                      applyIdentityImages(signal.identityImages);
                    });
  // setDisplayName does not touch the global profile itself; a changed name gets there through
  // this event.
  subscriptions_.on(settings::displayNameUpdated, [](const settings::SettingTextArgs& args) {
    global::userProfileInstance()->setDisplayName(args.value);
  });
  subscriptions_.on(signalEvent<SignalType::BackedupProfile>,
                    [](const backend::signals::BackedUpProfileSignal& signal) {
                      const auto& backedUp = signal.backedUpProfile;
                      // A backup without a display name must not blank the current one.
                      if (!backedUp.displayName.empty())
                        global::userProfileInstance()->setDisplayName(backedUp.displayName);
                      applyIdentityImages(backedUp.images);
                    });
}

void Service::release() {
  // Handlers go first, so that none is still subscribed when the base class lets go of the object.
  subscriptions_.clear();
  QObjectBase::release();
}

contacts::ContactImages Service::storeIdentityImage(std::string_view keyUid,
                                                    std::string_view imagePath, std::int64_t aX,
                                                    std::int64_t aY, std::int64_t bX,
                                                    std::int64_t bY) {
  // Declared outside the guarded block, so that every failure path ends in returning it still
  // empty.
  contacts::ContactImages images;
  backend::guardedSlot(topics::profileService, "storeIdentityImage", [&] {
    const auto response = backend::callPrivateRPC(
        "multiaccounts_storeIdentityImage",
        JsonNode::array({JsonNode(keyUid), JsonNode(imagePath), aX, aY, bX, bY}));
    if (!response.result.is_array()) {
      LOG_ERROR(topics::profileService, "error: ", "procName", "storeIdentityImage",
                "errDesription", "response is not an array");
      // Leaves only the lambda; the method goes on to return the empty images.
      return;
    }
    if (response.result.empty()) {
      LOG_ERROR(topics::profileService, "error: array of stored images is empty");
      return;
    }
    images = contacts::toImagesFromList(response.result);
    auto profile = global::userProfileInstance();
    // Each size is applied on its own here, unlike in applyIdentityImages: an answer with only a
    // large image still updates the large one.
    if (!images.large.empty()) profile->setLargeImage(images.large);
    if (!images.thumbnail.empty()) profile->setThumbnailImage(images.thumbnail);
  });
  return images;
}

bool Service::deleteIdentityImage(std::string_view keyUid) {
  return backend::guardedSlot(topics::profileService, "deleteIdentityImage", [&] {
    // The profile is cleared after the call, so a call that throws skips the lines below and the
    // images stay.
    backend::callPrivateRPC("multiaccounts_deleteIdentityImage",
                            JsonNode::array({JsonNode(keyUid)}));
    auto profile = global::userProfileInstance();
    profile->setLargeImage("");
    profile->setThumbnailImage("");
  });
}

// The backend is told first and the settings second, so a call that throws never reaches the
// settings. A false result does not prove that the backend kept the old name: it may have taken
// the new one before the settings refused it.
bool Service::setDisplayName(std::string_view displayName) {
  bool saved = false;
  const bool called = backend::guardedSlot(topics::profileService, "setDisplayName", [&] {
    backend::callPrivateRPC(global::tevuextMethod("setDisplayName"),
                            JsonNode::array({JsonNode(displayName)}));
    saved = settingsService_->saveDisplayName(displayName);
    if (!saved) LOG_ERROR(topics::profileService, "could not save display name to the settings");
  });
  // Two separate answers are joined: called tells whether the block ran through, saved whether the
  // settings kept the value. If the backend accepts but saveDisplayName gives false, called is
  // true, saved is false and the result is false.
  return called && saved;
}

// Follows the same order and the same result rule as setDisplayName, with the bio in place of the
// name.
bool Service::setBio(std::string_view bio) {
  bool saved = false;
  const bool called = backend::guardedSlot(topics::profileService, "setBio", [&] {
    backend::callPrivateRPC(global::tevuextMethod("setBio"), JsonNode::array({JsonNode(bio)}));
    saved = settingsService_->saveBio(bio);
    if (!saved) LOG_ERROR(topics::profileService, "could not set bio to the settings");
  });
  return called && saved;
}

// Only queues the work and returns; the worker's answer comes back as text to the slot named here.
void Service::requestProfileShowcasePreferences() {
  const auto arg = dispatch::taskArgFor<core::tasks::QObjectTaskArg>(
      *this, &getProfileShowcasePreferencesTask, "asyncProfileShowcasePreferencesLoaded");
  core::tasks::start(*threadpool_, arg);
}

namespace {

// The task's "error" when it is a non-empty text; empty (success) otherwise.
std::string taskError(const JsonNode& result) {
  const JsonNode* error = core::json::member(result, "error");
  return error != nullptr ? core::json::textOf(*error) : std::string();
}

}  // namespace

void Service::asyncProfileShowcasePreferencesLoaded(const std::string& rpcResponse) {
  constexpr std::string_view kFailure = "Error requesting profile showcase preferences";
  backend::guardedLog(topics::profileService, kFailure, [&] {
    const JsonNode result = backend::readJsonValue(rpcResponse);
    // A failed load is logged and ends here without an event, so listeners must not wait for one.
    if (std::string error = taskError(result); !error.empty()) {
      LOG_ERROR(topics::profileService, kFailure, "msg", error);
      return;
    }
    // Two layers are opened: the task's wrapper holds the RPC answer under "response", and that
    // answer holds the preferences under "result".
    const JsonNode& response = core::json::required(result, "response");
    auto args = std::make_shared<ProfileShowcasePreferencesArgs>();
    args->preferences = core::json::records::toProfileShowcasePreferencesDto(
        core::json::required(response, "result"));
    backend::emit(*events_, profileShowcasePreferencesLoaded, args);
  });
}

void Service::saveProfileShowcasePreferences(const ProfileShowcasePreferencesDto& preferences) {
  auto arg = dispatch::taskArgFor<SaveProfileShowcasePreferencesTaskArg>(
      *this, &saveProfileShowcasePreferencesTask, "asyncProfileShowcasePreferencesSaved");
  // The task gets its own copy, so the caller may change or drop its record as soon as this method
  // returns.
  arg.preferences = std::make_shared<ProfileShowcasePreferencesDto>(preferences);
  // Started as a Write, unlike the load, which names no kind.
  core::tasks::start(*threadpool_, arg, core::tasks::TaskKind::Write);
}

void Service::asyncProfileShowcasePreferencesSaved(const std::string& rpcResponse) {
  constexpr std::string_view kFailure = "Error saving profile showcase preferences";
  backend::guardedLog(topics::profileService, kFailure, [&] {
    const JsonNode result = backend::readJsonValue(rpcResponse);
    if (std::string error = taskError(result); !error.empty()) {
      LOG_ERROR(topics::profileService, kFailure, "msg", error);
      // Unlike a failed load, a failed save is announced, so that listeners can react to it.
      backend::emit(*events_, profileShowcasePreferencesSaveFailed);
      return;
    }
    backend::emit(*events_, profileShowcasePreferencesSaveSucceeded);
    // Comes after the success event. The fresh load answers later with its own event, so listeners
    // end up with what the backend now holds and not with what was sent.
    requestProfileShowcasePreferences();
  });
}

namespace {

// Takes the bare method name and adds the prefix itself: "getProfileShowcaseEntriesLimit" is
// called as "tevuext_getProfileShowcaseEntriesLimit". The second function supplies the value when
// the first one fails.
std::int64_t readLimit(std::string_view method) {
  return backend::guarded(
      [&] {
        return core::json::intOf(backend::callPrivateRPC(global::tevuextMethod(method)).result);
      },
      [](const std::string& text) -> std::int64_t {
        // Both limits log this same text.
        LOG_ERROR(topics::profileService, "Error getting unseen activity center notifications",
                  "msg", text);
        return 0;
      });
}

}  // namespace

// A failed call and a true limit of 0 look the same to the caller.
std::int64_t Service::getProfileShowcaseSocialLinksLimit() {
  return readLimit("getProfileShowcaseSocialLinksLimit");
}

// Asks the backend again on each call, blocking until it answers, so avoid it in code that runs
// often.
std::int64_t Service::getProfileShowcaseEntriesLimit() {
  return readLimit("getProfileShowcaseEntriesLimit");
}

}  // namespace services::profile
