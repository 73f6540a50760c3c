/*
 * Carries the profile screen's requests to the profile and settings services and turns four events
 * into module calls. The events come from a constant table that pairs each one with a free
 * function taking the module, so handlers do not pass through the controller. `init` collects the
 * connection ids that `release` later needs to disconnect them.
 */
#include "modules/main/profile_section/profile/controller.h"

#include <array>
#include <utility>

#include "backend/event_rows.h"
#include "services/community/join_events.h"
#include "services/profile/event_args.h"
#include "services/profile/service.h"
#include "services/settings/event_args.h"
#include "services/settings/service.h"

namespace modules::main::profile_section::profile {

using backend::row;
using M = ModuleInterface;

namespace {

void onBioUpdated(M& m, const backend::Args&) {
  m.onBioChanged();
}

void onSaveSucceeded(M& m, const backend::Args&) {
  m.onProfileShowcasePreferencesSaveSucceeded();
}

void onSaveFailed(M& m, const backend::Args&) {
  m.onProfileShowcasePreferencesSaveFailed();
}

// The payload may hold no preferences; the module is then not called and its models keep their
// rows.
void onPreferencesLoaded(M& m, const services::profile::ProfileShowcasePreferencesArgs& args) {
  if (args.preferences) m.loadProfileShowcasePreferences(*args.preferences);
}

// The size must match the rows: one row too many does not compile, and one too few leaves an empty
// entry at the end.
constexpr std::array<backend::EventRow<M>, 4> kEventTable{{
    row<services::settings::bioUpdated, onBioUpdated>(),
    row<services::profile::profileShowcasePreferencesSaveSucceeded, onSaveSucceeded>(),
    row<services::profile::profileShowcasePreferencesSaveFailed, onSaveFailed>(),
    row<services::profile::profileShowcasePreferencesLoaded, onPreferencesLoaded>(),
}};

}  // namespace

Controller::Controller(ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate),
      events_(services.events),
      profileService_(services.profileService),
      settingsService_(services.settingsService) {}

void Controller::init() {
  // The handlers get the module itself, so it must stay alive while they are connected.
  backend::subscribeRows<M>(*events_, kEventTable, delegate_, lifetime_, connectionIds_);
}

void Controller::release() {
  // The destructor calls this as well, so it can run twice on one controller.
  if (events_) backend::disconnectAll(*events_, connectionIds_);
}

std::string Controller::getBio() const {
  // Without a settings service the bio reads as empty.
  return settingsService_ ? settingsService_->settings.bio : std::string();
}

bool Controller::setDisplayName(std::string_view displayName) {
  return profileService_->setDisplayName(displayName);
}

bool Controller::setBio(std::string_view bio) {
  return profileService_->setBio(bio);
}

bool Controller::deleteIdentityImage(std::string_view keyUid) {
  return profileService_->deleteIdentityImage(keyUid);
}

// Hands back the stored images, from which the module tells whether the store succeeded.
services::contacts::ContactImages Controller::storeIdentityImage(std::string_view keyUid,
                                                                 std::string_view imagePath,
                                                                 std::int64_t aX, std::int64_t aY,
                                                                 std::int64_t bX, std::int64_t bY) {
  return profileService_->storeIdentityImage(keyUid, imagePath, aX, aY, bX, bY);
}

std::int64_t Controller::getProfileShowcaseSocialLinksLimit() {
  return profileService_->getProfileShowcaseSocialLinksLimit();
}

std::int64_t Controller::getProfileShowcaseEntriesLimit() {
  return profileService_->getProfileShowcaseEntriesLimit();
}

void Controller::requestProfileShowcasePreferences() {
  profileService_->requestProfileShowcasePreferences();
}

void Controller::saveProfileShowcasePreferences(const ProfileShowcasePreferencesDto& preferences,
                                                std::vector<std::string> revealedAddresses) {
  profileService_->saveProfileShowcasePreferences(preferences);
  // The event goes out without waiting for the save's outcome, which has events of its own, and
  // also when the list of addresses is empty.
  auto args = std::make_shared<services::wallet_account::WalletAddressesArgs>();
  args->addresses = std::move(revealedAddresses);
  backend::emit(*events_, services::community::markWalletAddressesAsShown, args);
}

}  // namespace modules::main::profile_section::profile
