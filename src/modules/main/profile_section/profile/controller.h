#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/uuid.h"
#include "modules/main/profile_section/profile/io_interface.h"
#include "modules/shared/services.h"
#include "services/contacts/dto/contacts.h"

namespace modules::main::profile_section::profile {

// Hands the profile screen's requests to the profile and settings services and the profile
// service's showcase events to the module. Keeps its handler ids and drops them at release.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const shared::Services& services);
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;
  ~Controller() { release(); }

  // "bioUpdated" and the three showcase events.
  void init();
  void release();

  std::string getBio() const;
  bool setDisplayName(std::string_view displayName);
  bool setBio(std::string_view bio);
  bool deleteIdentityImage(std::string_view keyUid);
  services::contacts::ContactImages storeIdentityImage(std::string_view keyUid,
                                                       std::string_view imagePath, std::int64_t aX,
                                                       std::int64_t aY, std::int64_t bX,
                                                       std::int64_t bY);
  std::int64_t getProfileShowcaseSocialLinksLimit();
  std::int64_t getProfileShowcaseEntriesLimit();
  void requestProfileShowcasePreferences();
  // Saves in the background, then has the revealed addresses marked as shown.
  void saveProfileShowcasePreferences(const ProfileShowcasePreferencesDto& preferences,
                                      std::vector<std::string> revealedAddresses);

 private:
  ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::profile::Service> profileService_;
  std::shared_ptr<services::settings::Service> settingsService_;
  std::vector<backend::Uuid> connectionIds_;
  backend::Lifetime lifetime_;
};

}  // namespace modules::main::profile_section::profile
