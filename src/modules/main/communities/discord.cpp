// The Discord import wizard of the communities screen: the chosen export files, the categories
// and channels found in them and their selection, the import's target, and the running import's
// progress as the community service reports it.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/main/communities/module.h"
#include "modules/main/communities/view.h"
#include "modules/shared/qml_int.h"
#include "services/community/service.h"

namespace modules::main::communities {

namespace {

constexpr std::string_view kFileScheme = "file://";

// The path without any "file://" when it starts with one.
std::string plainPath(std::string_view filePath) {
  std::string path(filePath);
  // Only a leading scheme triggers the stripping; a path that merely contains it further on is
  // returned unchanged.
  if (!path.starts_with(kFileScheme)) return path;
  for (auto at = path.find(kFileScheme); at != std::string::npos; at = path.find(kFileScheme))
    path.erase(at, kFileScheme.size());
  return path;
}

}  // namespace

// ---- the view's slots ----

void View::setDiscordOldestMessageTimestamp(std::int64_t timestamp) {
  dispatch::assignNotifying(*this, discordOldestMessageTimestamp_, timestamp,
                            "discordOldestMessageTimestampChanged");
}

void View::setDiscordDataExtractionInProgress(bool inProgress) {
  dispatch::assignNotifying(*this, discordDataExtractionInProgress_, inProgress,
                            "discordDataExtractionInProgressChanged");
}

void View::setDiscordImportCommunityId(std::string_view id) {
  dispatch::assignNotifying(*this, discordImportCommunityId_, id,
                            "discordImportCommunityIdChanged");
}

void View::setDiscordImportCommunityImage(std::string_view image) {
  dispatch::assignNotifying(*this, discordImportCommunityImage_, image,
                            "discordImportCommunityImageChanged");
}

void View::setDiscordImportCommunityName(std::string_view name) {
  dispatch::assignNotifying(*this, discordImportCommunityName_, name,
                            "discordImportCommunityNameChanged");
}

// The channel's id and name are announced by the same signal, so a listener has to read both again
// and cannot tell which one was written.
void View::setDiscordImportChannelId(std::string_view id) {
  dispatch::assignNotifying(*this, discordImportChannelId_, id, "discordImportChannelChanged");
}

void View::setDiscordImportChannelName(std::string_view name) {
  dispatch::assignNotifying(*this, discordImportChannelName_, name, "discordImportChannelChanged");
}

// The error and warning counts describe the listed files, so they return to zero together with the
// list.
void View::clearFileList() {
  discordFileListModel_->clearItems();
  setDiscordImportErrorsCount(0);
  setDiscordImportWarningsCount(0);
}

void View::clearDiscordCategoriesAndChannels() {
  discordCategoriesModel_->clearItems();
  discordChannelsModel_->clearItems();
}

// Brings the wizard back to its starting state. `cancelled` is false when a new import is about to
// begin and true when the user cancels, removes the result or resets the wizard. Callers must
// first read what they still need, such as the selected files or the imported channel's ids.
void View::resetDiscordImport(bool cancelled) {
  clearFileList();
  discordCategoriesModel_->clearItems();
  discordChannelsModel_->clearItems();
  discordImportTasksModel_->clearItems();
  setDiscordImportProgress(0);
  setDiscordImportProgressStopped(false);
  setDiscordImportErrorsCount(0);
  setDiscordImportWarningsCount(0);
  setDiscordImportCommunityId("");
  setDiscordImportCommunityName("");
  // These four texts are cleared directly and not through a setter, so no change signal is sent
  // for them at this point.
  discordImportChannelId_.clear();
  discordImportChannelName_.clear();
  discordImportedChannelId_.clear();
  discordImportedChannelCommunityId_.clear();
  setDiscordImportCommunityImage("");
  setDiscordImportHasCommunityImage(false);
  setDiscordImportInProgress(false);
  // Written last, so a listener to this signal finds the lists already empty and the in-progress
  // flag already lowered.
  dispatch::assignNotifying(*this, discordImportCancelled_, cancelled,
                            "discordImportCancelledChanged");
}

// Returns copies of the paths, one for each selected channel, so the result stays valid after the
// channel list is cleared. With nothing selected it is empty.
std::vector<std::string> View::selectedChannelFiles() const {
  std::vector<std::string> files;
  for (const auto& channel : discordChannelsModel_->getSelectedItems())
    files.push_back(channel.filePath);
  return files;
}

void View::requestImportDiscordCommunity(
    std::string_view name, std::string_view description, std::string_view introMessage,
    std::string_view outroMessage, std::int64_t access, std::string_view color,
    std::string_view tags, std::string_view imagePath, std::int64_t aX, std::int64_t aY,
    std::int64_t bX, std::int64_t bY, bool historyArchiveSupportEnabled,
    bool pinMessageAllMembersEnabled, std::int64_t fromTimestamp) {
  // Has to come before the reset, which empties the channel list this selection is read from;
  // afterwards there would be no files to import.
  const std::vector<std::string> filesToImport = selectedChannelFiles();
  resetDiscordImport(false);
  // Raised after the reset, because the reset lowers the same flag. It stays up until a report
  // says the import has ended or the wizard is reset.
  setDiscordImportInProgress(true);
  // The access level and the four image coordinates arrive from QML as 64-bit integers, while the
  // module takes `int`, hence the conversions.
  delegate_.requestImportDiscordCommunity(
      name, description, introMessage, outroMessage, shared::qmlInt(access), color, tags, imagePath,
      shared::qmlInt(aX), shared::qmlInt(aY), shared::qmlInt(bX), shared::qmlInt(bY),
      historyArchiveSupportEnabled, pinMessageAllMembersEnabled, filesToImport, fromTimestamp);
}

void View::requestImportDiscordChannel(std::string_view name, std::string_view discordChannelId,
                                       std::string_view communityId, std::string_view description,
                                       std::string_view color, std::string_view emoji,
                                       std::int64_t fromTimestamp) {
  // Same order as for a whole community: collect the files, reset, raise the flag, then ask the
  // module.
  const std::vector<std::string> filesToImport = selectedChannelFiles();
  resetDiscordImport(false);
  setDiscordImportInProgress(true);
  delegate_.requestImportDiscordChannel(name, discordChannelId, communityId, description, color,
                                        emoji, filesToImport, fromTimestamp);
}

// Drops one export file together with the channel read from it, and also the channel's category
// when that was its last channel.
void View::removeFileListItem(std::string_view filePath) {
  const std::string path = plainPath(filePath);
  std::string categoryId;
  bool found = false;
  for (const auto& channel : discordChannelsModel_->items()) {
    if (channel.filePath != path) continue;
    // Copied and not referenced, because the row it comes from is removed below and the id is
    // still needed after that.
    categoryId = channel.categoryId;
    found = true;
    break;
  }
  // The file list is asked with the text as given, since setFileListItems stores paths unstripped;
  // the channels are matched by the plain path.
  discordFileListModel_->removeItem(filePath);
  discordChannelsModel_->removeItem(path);
  // A file that has not been extracted has no channel, and a channel may have no category; in both
  // cases there is no category to tidy up.
  if (!found || categoryId.empty()) return;
  // With two channels in a category, removing the first file leaves the category because the
  // second channel is found here; removing the second file then drops the category too.
  for (const auto& channel : discordChannelsModel_->items())
    if (channel.categoryId == categoryId) return;
  discordCategoriesModel_->removeItem(categoryId);
}

// Replaces the list with the paths of a comma-separated text: "a.json,b.json" gives two rows. A
// row is added before the comma is looked at, so a text without a comma gives one row, and so does
// an empty text, with an empty path.
void View::setFileListItems(std::string_view filePaths) {
  std::vector<DiscordFileItem> rows;
  std::string_view rest = filePaths;
  while (true) {
    const auto comma = rest.find(',');
    // Without a further comma the length is `npos`, and `substr` then takes everything that is
    // left.
    rows.push_back({std::string(rest.substr(0, comma)), "", 0, true, false});
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  discordFileListModel_->setItems(std::move(rows));
  setDiscordImportErrorsCount(0);
  setDiscordImportWarningsCount(0);
}

// Sends the path of each listed file. The result comes back later as an event, handled by
// discordCategoriesAndChannelsExtracted.
void View::requestExtractDiscordChannelsAndCategories() {
  std::vector<std::string> files;
  for (const auto& file : discordFileListModel_->items()) files.push_back(file.filePath);
  delegate_.requestExtractDiscordChannelsAndCategories(files);
}

void View::requestCancelDiscordCommunityImport(std::string_view id) {
  delegate_.requestCancelDiscordCommunityImport(id);
  // The wizard is reset at once, without waiting for the service to confirm the cancellation.
  resetDiscordImport(true);
}

void View::requestCancelDiscordChannelImport(std::string_view discordChannelId) {
  delegate_.requestCancelDiscordChannelImport(discordChannelId);
  // The reset also clears the current channel id, so a cancellation event that arrives later no
  // longer matches and is ignored, unless a late progress report has set the id again.
  resetDiscordImport(true);
}

void View::removeImportedDiscordChannel() {
  // Must run before the reset, which wipes both ids that are passed here.
  delegate_.removeCommunityChat(discordImportedChannelCommunityId_, discordImportedChannelId_);
  resetDiscordImport(true);
}

// Resets the view only; the community service is not told, so this does not cancel an import that
// is still running.
void View::resetImport() {
  resetDiscordImport(true);
}

// The choice is passed down: the category's channels are selected or unselected along with it,
// which keeps the two lists in agreement.
void View::toggleDiscordCategory(std::string_view id, bool selected) {
  if (selected) {
    discordCategoriesModel_->selectItem(id);
    discordChannelsModel_->selectItemsByCategoryId(id);
  } else {
    discordCategoriesModel_->unselectItem(id);
    discordChannelsModel_->unselectItemsByCategoryId(id);
  }
}

void View::toggleDiscordChannel(std::string_view id, bool selected) {
  if (selected) {
    discordChannelsModel_->selectItem(id);
    // A selected channel must have its category selected too, so the category is marked even if it
    // was off before.
    discordCategoriesModel_->selectItem(discordChannelsModel_->getItem(id).categoryId);
    return;
  }
  // Unselected before the scan below; otherwise the scan would find this very channel still
  // selected and the category would never be cleared.
  discordChannelsModel_->unselectItem(id);
  const std::string categoryId = discordChannelsModel_->getItem(id).categoryId;
  // The category stays selected while another of its channels is. With two selected channels,
  // unselecting one returns here, and unselecting the second reaches the line that clears the
  // category.
  for (const auto& channel : discordChannelsModel_->items())
    if (channel.categoryId == categoryId && channel.selected) return;
  discordCategoriesModel_->unselectItem(categoryId);
}

// Single choice, for importing into one channel: one channel and its category remain selected, and
// the channel becomes the import's target.
void View::toggleOneDiscordChannel(std::string_view id) {
  const DiscordChannelItem channel = discordChannelsModel_->getItem(id);
  discordChannelsModel_->selectOneItem(id);
  discordCategoriesModel_->selectOneItem(channel.categoryId);
  // Id and name are assigned directly and announced once below, so listeners never see the new id
  // next to the old name.
  discordImportChannelId_ = std::string(id);
  discordImportChannelName_ = channel.name;
  emitSignal("discordImportChannelChanged");
}

// ---- what the module writes ----

void View::setDiscordImportErrorsCount(std::int64_t value) {
  dispatch::assignNotifying(*this, discordImportErrorsCount_, value,
                            "discordImportErrorsCountChanged");
}

void View::setDiscordImportWarningsCount(std::int64_t value) {
  dispatch::assignNotifying(*this, discordImportWarningsCount_, value,
                            "discordImportWarningsCountChanged");
}

void View::setDiscordImportProgress(std::int64_t value) {
  dispatch::assignNotifying(*this, discordImportProgress_, value, "discordImportProgressChanged");
}

void View::setDiscordImportInProgress(bool value) {
  dispatch::assignNotifying(*this, discordImportInProgress_, value,
                            "discordImportInProgressChanged");
}

void View::setDiscordImportProgressStopped(bool value) {
  dispatch::assignNotifying(*this, discordImportProgressStopped_, value,
                            "discordImportProgressStoppedChanged");
}

void View::setDiscordImportProgressTotalChunksCount(std::int64_t value) {
  dispatch::assignNotifying(*this, discordImportProgressTotalChunksCount_, value,
                            "discordImportProgressTotalChunksCountChanged");
}

void View::setDiscordImportProgressCurrentChunk(std::int64_t value) {
  dispatch::assignNotifying(*this, discordImportProgressCurrentChunk_, value,
                            "discordImportProgressCurrentChunkChanged");
}

void View::setDiscordImportHasCommunityImage(bool value) {
  dispatch::assignNotifying(*this, discordImportHasCommunityImage_, value,
                            "discordImportHasCommunityImageChanged");
}

void View::setDiscordImportedChannelId(std::string_view value) {
  dispatch::assignNotifying(*this, discordImportedChannelId_, value,
                            "discordImportedChannelIdChanged");
}

// Common part of community and channel progress reports. `writeTarget` stores what differs, namely
// whose import this is, and is called before the numbers change so that listeners to the progress
// already see the right target.
void View::foldDiscordImportProgress(const services::community::DiscordImportTotals& totals,
                                     const std::function<void()>& writeTarget) {
  for (const auto& task : totals.tasks) discordImportTasksModel_->updateTask(task);
  writeTarget();
  setDiscordImportErrorsCount(totals.errorsCount);
  setDiscordImportWarningsCount(totals.warningsCount);
  // The service reports a fraction and the view shows whole percent, rounded down: 0.755 becomes
  // 75, and 100 appears only once the fraction reaches 1.
  setDiscordImportProgress(static_cast<std::int64_t>(std::trunc(totals.progress * 100.0)));
  setDiscordImportProgressStopped(totals.stopped);
  setDiscordImportProgressTotalChunksCount(totals.totalChunksCount);
  setDiscordImportProgressCurrentChunk(totals.currentChunk);
  // The import ends when it is stopped or complete: 0.99 truncates to 0 and keeps it running, 1.0
  // ends it. The flag is lowered last, after the final numbers are in place, and a report never
  // raises it.
  if (totals.stopped || std::trunc(totals.progress) >= 1.0) setDiscordImportInProgress(false);
}

// ---- the module's operations ----

void Module::requestExtractDiscordChannelsAndCategories(
    const std::vector<std::string>& filesToImport) {
  // Raised before the service is asked and lowered by discordCategoriesAndChannelsExtracted when
  // the result is in.
  view().setDiscordDataExtractionInProgress(true);
  if (const auto& service = controller_.communityService())
    service->requestExtractDiscordChannelsAndCategories(filesToImport);
}

void Module::discordCategoriesAndChannelsExtracted(
    const services::community::DiscordCategoriesAndChannelsArgs& extracted) {
  View& v = view();
  for (const auto& [path, error] : extracted.errors)
    v.discordFileListModel().updateErrorState(path, error.message, error.code);
  v.discordFileListModel().setAllValidated();
  // An extraction replaces the previous result, so both lists are emptied before the new
  // categories and channels are added.
  v.discordCategoriesModel().clearItems();
  v.discordChannelsModel().clearItems();
  v.setDiscordOldestMessageTimestamp(extracted.oldestMessageTimestamp);
  for (const auto& category : extracted.categories)
    v.discordCategoriesModel().addItem(category.id, category.name, true);
  for (const auto& channel : extracted.channels)
    v.discordChannelsModel().addItem(initDiscordChannelItem(
        channel.id, channel.categoryId, channel.name, channel.description, channel.filePath, true));
  // Lowered only after the lists are filled, so a listener waiting for the end of the extraction
  // finds the categories and channels there.
  v.setDiscordDataExtractionInProgress(false);
  v.setDiscordImportErrorsCount(extracted.errorsCount);
  // Sent by hand once the rows are in, so that QML reads the selection state again for the new
  // list.
  v.discordChannelsModel().emitSignal("hasSelectedItemsChanged");
}

void Module::discordImportProgressUpdated(
    const services::community::DiscordImportProgressArgs& progress) {
  View& v = view();
  // The lambda captures by reference, which holds because foldDiscordImportProgress calls it
  // before returning and does not store it.
  v.foldDiscordImportProgress(progress, [&] {
    v.setDiscordImportCommunityId(progress.communityId);
    v.setDiscordImportCommunityName(progress.communityName);
    v.setDiscordImportCommunityImage(progress.communityImage);
  });
}

void Module::discordImportChannelProgressUpdated(
    const services::community::DiscordImportChannelProgressArgs& progress) {
  View& v = view();
  v.foldDiscordImportProgress(progress, [&] {
    v.setDiscordImportChannelId(progress.channelId);
    v.setDiscordImportChannelName(progress.channelName);
  });
}

// The community and channel ids are stored before the progress is marked complete, so a listener
// that reacts to the end can already call removeImportedDiscordChannel with them.
void Module::discordImportChannelFinished(std::string_view communityId,
                                          std::string_view channelId) {
  View& v = view();
  v.setDiscordImportedChannelCommunityId(communityId);
  v.setDiscordImportedChannelId(channelId);
  v.setDiscordImportProgress(100);
  v.setDiscordImportProgressStopped(true);
  v.setDiscordImportInProgress(false);
}

void Module::discordImportChannelCanceled(std::string_view channelId) {
  View& v = view();
  // Only the channel currently shown as the import's target counts; a cancellation of another one
  // must not stop the progress on display.
  if (channelId != v.getDiscordImportChannelId()) return;
  // A cancelled import falls back to 0, while a finished one goes to 100; both are marked stopped
  // and no longer in progress.
  v.setDiscordImportProgress(0);
  v.setDiscordImportProgressStopped(true);
  v.setDiscordImportInProgress(false);
}

void Module::requestImportDiscordCommunity(
    std::string_view name, std::string_view description, std::string_view introMessage,
    std::string_view outroMessage, int access, std::string_view color, std::string_view tags,
    std::string_view imagePath, int aX, int aY, int bX, int bY, bool historyArchiveSupportEnabled,
    bool pinMessageAllMembersEnabled, const std::vector<std::string>& filesToImport,
    std::int64_t fromTimestamp) {
  // Set here and not in the view's request, after the reset there has cleared it. An empty image
  // path means the community is imported without a picture.
  view().setDiscordImportHasCommunityImage(!imagePath.empty());
  if (const auto& service = controller_.communityService())
    service->requestImportDiscordCommunity(
        name, description, introMessage, outroMessage, access, color, tags, imagePath, aX, aY, bX,
        bY, historyArchiveSupportEnabled, pinMessageAllMembersEnabled, filesToImport,
        fromTimestamp);
}

// Only passes the request on; progress, completion and cancellation come back as events to the
// operations above.
void Module::requestImportDiscordChannel(std::string_view name, std::string_view discordChannelId,
                                         std::string_view communityId, std::string_view description,
                                         std::string_view color, std::string_view emoji,
                                         const std::vector<std::string>& filesToImport,
                                         std::int64_t fromTimestamp) {
  if (const auto& service = controller_.communityService())
    service->requestImportDiscordChannel(name, discordChannelId, communityId, description, color,
                                         emoji, filesToImport, fromTimestamp);
}

void Module::requestCancelDiscordCommunityImport(std::string_view communityId) {
  if (const auto& service = controller_.communityService())
    service->requestCancelDiscordCommunityImport(communityId);
}

void Module::requestCancelDiscordChannelImport(std::string_view discordChannelId) {
  if (const auto& service = controller_.communityService())
    service->requestCancelDiscordChannelImport(discordChannelId);
}

// Deletes through the community service. The view calls this with the ids kept by
// discordImportChannelFinished to undo a finished channel import.
void Module::removeCommunityChat(std::string_view communityId, std::string_view channelId) {
  if (const auto& service = controller_.communityService())
    service->deleteCommunityChat(communityId, channelId);
}

}  // namespace modules::main::communities
