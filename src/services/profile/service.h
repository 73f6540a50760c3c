#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "backend/event_emitter.h"
#include "backend/subscriptions.h"
#include "core/json/records/profile_showcase.h"
#include "dispatch/qobject_base.h"
#include "services/contacts/dto/contacts.h"

namespace core::tasks {
class ThreadPool;
}

namespace services::settings {
class Service;
}

namespace services::profile {

using core::json::records::ProfileShowcasePreferencesDto;

// The user's public profile in step with the backend: display name, bio, identity images, the
// showcase preferences (loaded and saved on the pool, answered as events) and the showcase's
// two limits. Keeps no copy of any of them; keeps the global user profile current. A QObject
// ("Service") so that the two showcase tasks report to its slots. UI thread only; every other
// call is synchronous.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool,
          std::shared_ptr<settings::Service> settingsService);

  // After login: the user's own images from "messages.new" and a restored backup, and the
  // display name the settings kept.
  void init();
  void release() override;

  // Both texts empty when nothing was stored (logged).
  contacts::ContactImages storeIdentityImage(std::string_view keyUid, std::string_view imagePath,
                                             std::int64_t aX, std::int64_t aY, std::int64_t bX,
                                             std::int64_t bY);
  bool deleteIdentityImage(std::string_view keyUid);
  // True when the backend took the value and the settings kept it.
  bool setDisplayName(std::string_view displayName);
  bool setBio(std::string_view bio);

  // Answered by "profileShowcasePreferencesLoaded".
  void requestProfileShowcasePreferences();
  void asyncProfileShowcasePreferencesLoaded(const std::string& rpcResponse);
  // Answered by one of the two save events; a good save loads the preferences again.
  void saveProfileShowcasePreferences(const ProfileShowcasePreferencesDto& preferences);
  void asyncProfileShowcasePreferencesSaved(const std::string& rpcResponse);

  // 0 when the backend gives none.
  std::int64_t getProfileShowcaseSocialLinksLimit();
  std::int64_t getProfileShowcaseEntriesLimit();

 private:
  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<settings::Service> settingsService_;
  backend::Subscriptions subscriptions_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<settings::Service> settingsService);

}  // namespace services::profile
