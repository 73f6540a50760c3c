// What the community service's events do to the communities screen: the rows of the known
// communities, the tags, and the signals QML waits on.
#include <string>
#include <vector>

#include "modules/main/communities/module.h"
#include "services/community/service.h"

namespace modules::main::communities {

// Without a service nothing changes: tags, rows and token lists stay as they were. The list of
// communities is taken once, so the community rows and the token rows come from the same set.
void Module::communityDataLoaded() {
  const auto& service = controller_.communityService();
  if (!service) return;
  setCommunityTags(service->communityTags());
  const auto all = service->getAllCommunities();
  setAllCommunities(all);
  addCommunityTokenItems(all);
}

void Module::setCommunityTags(std::string_view communityTags) {
  view().setCommunityTags(communityTags);
}

void Module::setAllCommunities(const std::vector<services::community::CommunityDto>& all) {
  // A community announced before the service finished loading has its row already.
  SectionModel& model = view().model();
  // Rows are gathered first and handed over in one addItems call, not one insertion per community.
  std::vector<SectionItem> items;
  for (const auto& community : all)
    if (!model.hasItem(community.id)) items.push_back(getCommunityItem(community));
  model.addItems(items);
}

SectionItem Module::getCommunityItem(const services::community::CommunityDto& c) {
  return shared::getCommunityItem(c);
}

// The whole row is rebuilt from the new record and not patched field by field. The signal follows
// the model update, so a QML handler that reads the model finds the new values.
void Module::communityEdited(const services::community::CommunityDto& community) {
  const SectionItem item = getCommunityItem(community);
  view().model().updateItem(item);
  view().emitSignal("communityChanged", item.id);
}

void Module::communityAdded(const services::community::CommunityDto& community) {
  const SectionItem item = getCommunityItem(community);
  view().model().addItem(item);
  view().emitSignal("communityAdded", item.id);
}

// An import runs the normal adding path first, so QML gets communityAdded before the completion
// signal, and the token rows are in their lists by then. The empty last argument means no error;
// communityInfoRequestFailed emits the same signal with the error text there.
void Module::communityDataImported(const services::community::CommunityDto& community) {
  communityAdded(community);
  addCommunityTokenItems({community});
  view().emitSignal("communityInfoRequestCompleted", community.id, std::string());
}

void Module::communityInfoRequestFailed(std::string_view communityId, std::string_view error) {
  view().emitSignal("communityInfoRequestCompleted", std::string(communityId), std::string(error));
}

void Module::onImportCommunityErrorOccured(std::string_view communityId, std::string_view error) {
  constexpr int kImportFailed = 2;
  view().emitSignal("importingCommunityStateChanged", std::string(communityId), kImportFailed,
                    std::string(error));
}

void Module::communityMuted(std::string_view communityId, bool muted) {
  view().model().setMuted(communityId, muted);
}

// The join/edit data is cleaned before the signal goes out, so a handler that starts a new join or
// edit doesn't have its data wiped afterwards. The two shared-address handlers below keep the same
// order, and the failed edit cleans up just like the successful one.
void Module::communityAccessRequested(std::string_view communityId) {
  cleanJoinEditCommunityData();
  view().emitSignal("communityAccessRequested", std::string(communityId));
}

void Module::communityEditSharedAddressesSucceeded(std::string_view communityId) {
  cleanJoinEditCommunityData();
  view().emitSignal("communityEditSharedAddressesSucceeded", std::string(communityId));
}

void Module::communityEditSharedAddressesFailed(std::string_view communityId,
                                                std::string_view error) {
  cleanJoinEditCommunityData();
  view().emitSignal("communityEditSharedAddressesFailed", std::string(communityId),
                    std::string(error));
}

// The view holds a single flag, not one per community, which is why the id goes unused.
void Module::communityHistoryArchivesDownloadStarted(std::string_view /*communityId*/) {
  view().setDownloadingCommunityHistoryArchives(true);
}

void Module::communityHistoryArchivesDownloadFinished(std::string_view /*communityId*/) {
  view().setDownloadingCommunityHistoryArchives(false);
}

}  // namespace modules::main::communities
