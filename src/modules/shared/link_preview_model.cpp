/*
 * Keeps one row per distinct url of a text and fills the rows in stages. updateUrls creates, drops
 * and reorders rows, each new one holding just its url; setLinkPreviews then swaps in the unfurled
 * previews, and the contact and community setters later write local data into those same preview
 * objects. Removing a preview keeps the row but closes it to further unfurling. The url inside the
 * preview is the key that ties these steps together, so every replacement made here has to carry
 * one. The readers feed the roles and rely on a row's preview never being null.
 */
#include "modules/shared/link_preview_model.h"

#include <unordered_set>
#include <utility>

#include "dispatch/class_builder.h"
#include "modules/shared/link_preview_utils.h"
#include "services/chat/contact_link_preview_info.h"

namespace modules::shared::link_preview_model {

namespace {

// Taken at compile time from the same table that the class registers, so the ids sent with
// dataChanged and the ids QML reads cannot drift apart.
constexpr int kIsLocalData = roleTable.role("isLocalData");
constexpr int kLoadingLocalData = roleTable.role("loadingLocalData");

// Follows a member pointer to one thumbnail of a preview part. A missing part reads as null, so
// the readers below need no checks of their own.
template <class T>
std::shared_ptr<services::chat::LinkPreviewThumbnail> thumbnailOf(
    const std::shared_ptr<T>& object,
    std::shared_ptr<services::chat::LinkPreviewThumbnail> T::*field) {
  return object ? (*object).*field : nullptr;
}

// The row loses its preview for good.
void dropPreview(LinkPreviewItem& item) {
  // A new object replaces the old one instead of being cleared in place, because other holders may
  // share the old preview. The url is carried over, so findIndexOfUrl still finds the row and
  // updateUrls keeps it.
  item.linkPreview = urlOnlyPreview(item.linkPreview ? item.linkPreview->url : std::string());
  item.unfurled = false;
  item.immutable = true;
}

}  // namespace

std::shared_ptr<LinkPreview> urlOnlyPreview(std::string_view url) {
  auto preview = std::make_shared<LinkPreview>();
  preview->url = url;
  return preview;
}

namespace readers {
// Dereferences without a check, as the other readers do; this rests on each row having a preview
// from the moment it is inserted.
std::string urlOf(const LinkPreviewItem& item) {
  return item.linkPreview->url;
}
bool emptyOf(const LinkPreviewItem& item) {
  return services::chat::empty(*item.linkPreview);
}
PreviewType previewTypeOf(const LinkPreviewItem& item) {
  return item.linkPreview->previewType;
}
std::shared_ptr<services::chat::StandardLinkPreview> standardOf(const LinkPreviewItem& item) {
  return item.linkPreview->standardPreview;
}
std::shared_ptr<services::chat::LinkPreviewThumbnail> standardThumbnailOf(
    const LinkPreviewItem& item) {
  return thumbnailOf(item.linkPreview->standardPreview,
                     &services::chat::StandardLinkPreview::thumbnail);
}
std::shared_ptr<services::chat::MirvokContactLinkPreview> contactOf(const LinkPreviewItem& item) {
  return item.linkPreview->mirvokContactPreview;
}
std::shared_ptr<services::chat::LinkPreviewThumbnail> contactIconOf(const LinkPreviewItem& item) {
  return thumbnailOf(item.linkPreview->mirvokContactPreview,
                     &services::chat::MirvokContactLinkPreview::icon);
}
std::shared_ptr<services::chat::MirvokCommunityLinkPreview> communityOf(
    const LinkPreviewItem& item) {
  return item.linkPreview->mirvokCommunityPreview;
}
std::shared_ptr<services::chat::LinkPreviewThumbnail> communityIconOf(const LinkPreviewItem& item) {
  return thumbnailOf(item.linkPreview->mirvokCommunityPreview,
                     &services::chat::MirvokCommunityLinkPreview::icon);
}
std::shared_ptr<services::chat::LinkPreviewThumbnail> communityBannerOf(
    const LinkPreviewItem& item) {
  return thumbnailOf(item.linkPreview->mirvokCommunityPreview,
                     &services::chat::MirvokCommunityLinkPreview::banner);
}
std::shared_ptr<services::chat::MirvokCommunityChannelLinkPreview> channelOf(
    const LinkPreviewItem& item) {
  return item.linkPreview->mirvokCommunityChannelPreview;
}
// The community part hangs off the channel preview, so it is null both for a row without a channel
// and for a channel without a community.
std::shared_ptr<services::chat::MirvokCommunityLinkPreview> channelCommunityOf(
    const LinkPreviewItem& item) {
  const auto& channel = item.linkPreview->mirvokCommunityChannelPreview;
  return channel ? channel->community : nullptr;
}
std::shared_ptr<services::chat::LinkPreviewThumbnail> channelCommunityIconOf(
    const LinkPreviewItem& item) {
  return thumbnailOf(channelCommunityOf(item), &services::chat::MirvokCommunityLinkPreview::icon);
}
std::shared_ptr<services::chat::LinkPreviewThumbnail> channelCommunityBannerOf(
    const LinkPreviewItem& item) {
  return thumbnailOf(channelCommunityOf(item), &services::chat::MirvokCommunityLinkPreview::banner);
}
}  // namespace readers

const dispatch::ClassInfo& Model::staticClassInfo() {
  // Built once, on the first call, and shared by all instances. The slot and property names are
  // what QML calls, so renaming one here breaks the QML side without a compile error.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<Model>("Model")
          .signal("countChanged")
          .slot("getCount", &Model::getCount)
          .slot("removePreviewData", &Model::removePreviewData, {"index"})
          .slot("removeAllPreviewData", &Model::removeAllPreviewData)
          .slot("getLinkPreviewType", &Model::getLinkPreviewType, {"url"})
          .property({"count", dispatch::MetaType::Int, "getCount", "", "countChanged"})
          .roles(roleTable)
          .build();
  return info;
}

int Model::findIndexOfUrl(std::string_view url) const {
  for (std::size_t row = 0; row < items_.size(); ++row) {
    if (items_[row]->linkPreview->url == url) return static_cast<int>(row);
  }
  return -1;
}

// A url without a row gives 0, so the caller cannot tell it from a preview type whose value is 0.
int Model::getLinkPreviewType(const std::string& url) const {
  const int row = findIndexOfUrl(url);
  return row < 0 ? 0 : static_cast<int>(items_[row]->linkPreview->previewType);
}

// Rows a, b, c with urls c, a, d: the first pass removes b, leaving a, c. Then c moves from row 1
// to row 0, a is already at row 1, and d is inserted at row 2. Rows that stay keep their item, and
// with it their preview and flags.
void Model::updateUrls(const std::vector<std::string>& urls) {
  // The set holds views into urls, so no string is copied; urls must stay unchanged until the
  // function ends.
  const std::unordered_set<std::string_view> wanted(urls.begin(), urls.end());
  // Going from the bottom up keeps the indexes of the rows still to be visited valid after an
  // erase.
  for (int row = static_cast<int>(items_.size()) - 1; row >= 0; --row) {
    if (wanted.contains(items_[row]->linkPreview->url)) continue;
    beginRemoveRows(row, row);
    items_.erase(items_.begin() + row);
    endRemoveRows();
  }
  std::unordered_set<std::string_view> placed;
  int k = 0;
  for (const std::string& url : urls) {
    if (!placed.insert(url).second) continue;  // a repeated url keeps its first place
    const int r = findIndexOfUrl(url);
    if (r < 0) {
      // A new item starts with immutable false. A url that leaves the text and comes back later
      // can therefore be unfurled again, even if its earlier row had been closed.
      auto item = std::make_shared<LinkPreviewItem>();
      item->linkPreview = urlOnlyPreview(url);
      beginInsertRows(k, k);
      items_.insert(items_.begin() + k, std::move(item));
      endInsertRows();
    } else if (r > k && beginMoveRows(r, r, k)) {
      // The rows above k are the urls placed so far, so r is never below k.
      ItemPtr item = std::move(items_[r]);
      items_.erase(items_.begin() + r);
      items_.insert(items_.begin() + k, std::move(item));
      endMoveRows();
    }
    // k counts placed urls, not loop turns: the continue for a repeated url skips this step, so no
    // gap opens in the rows.
    ++k;
  }
  // Sent even when the number of rows ends up the same, for instance after a mere reordering.
  emitSignal("countChanged");
}

void Model::setLinkPreviews(const PreviewTable& previews) {
  for (std::size_t row = 0; row < items_.size(); ++row) {
    LinkPreviewItem& item = *items_[row];
    if (item.immutable) continue;
    const auto found = previews.find(item.linkPreview->url);
    // A url missing from the table, or listed with a null preview, leaves the row as it was;
    // storing the null would break the readers.
    if (found == previews.end() || !found->second) continue;
    item.unfurled = true;
    item.linkPreview = found->second;
    dataChanged(static_cast<int>(row), static_cast<int>(row), {});
  }
}

std::vector<std::shared_ptr<LinkPreview>> Model::getUnfurledLinkPreviews() const {
  std::vector<std::shared_ptr<LinkPreview>> previews;
  for (const auto& item : items_) {
    // Rows whose preview was removed drop out here, because dropPreview resets unfurled.
    if (item->unfurled && !services::chat::empty(*item->linkPreview))
      previews.push_back(item->linkPreview);
  }
  return previews;
}

std::set<std::string> Model::getContactIdsOfPreviews() const {
  std::set<std::string> ids;
  for (const auto& item : items_) {
    const LinkPreview& preview = *item->linkPreview;
    if (preview.previewType != PreviewType::MirvokContactPreview || !preview.mirvokContactPreview)
      continue;
    if (!preview.mirvokContactPreview->publicKey.empty())
      ids.insert(preview.mirvokContactPreview->publicKey);
  }
  return ids;
}

void Model::removePreviewData(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) return;
  dropPreview(*items_[index]);
  dataChanged(index, index, {});
}

void Model::removeAllPreviewData() {
  for (auto& item : items_) dropPreview(*item);
  // Without this check an empty model would announce the range 0 to -1.
  if (items_.empty()) return;
  dataChanged(0, static_cast<int>(items_.size()) - 1, {});
}

// Announces just the flags. A row that was loading reports two roles and any other row one; a row
// already marked reports nothing, even if its preview took new values.
void Model::markLocalData(int row) {
  LinkPreviewItem& item = *items_[row];
  if (item.isLocalData) return;
  std::vector<int> roles{kIsLocalData};
  item.isLocalData = true;
  if (item.loadingLocalData) {
    item.loadingLocalData = false;
    roles.push_back(kLoadingLocalData);
  }
  dataChanged(row, row, roles);
}

// The row number is used just for the notification and the flag is set on item, so the caller must
// pass the item that stands at that row.
void Model::startLoadingLocalData(int row, LinkPreviewItem& item) {
  if (item.loadingLocalData) return;
  item.loadingLocalData = true;
  const int roles[] = {kLoadingLocalData};
  dataChanged(row, row, roles);
}

void Model::setContactInfo(const services::contacts::ContactDetails& details) {
  for (std::size_t row = 0; row < items_.size(); ++row) {
    const LinkPreview& preview = *items_[row]->linkPreview;
    if (preview.previewType != PreviewType::MirvokContactPreview || !preview.mirvokContactPreview)
      continue;
    // The loop does not stop at a match, since several urls in one text can lead to the same
    // contact. The preview object is changed in place, so its other holders see the new values
    // too.
    if (services::chat::setContactInfo(*preview.mirvokContactPreview, details))
      markLocalData(static_cast<int>(row));
  }
}

void Model::setCommunityAndChannelInfo(const services::community::CommunityDto& community) {
  for (std::size_t row = 0; row < items_.size(); ++row) {
    const LinkPreview& preview = *items_[row]->linkPreview;
    bool taken = false;
    if (preview.previewType == PreviewType::MirvokCommunityPreview &&
        preview.mirvokCommunityPreview) {
      taken = link_preview_utils::setCommunityInfo(*preview.mirvokCommunityPreview, community);
    } else if (preview.previewType == PreviewType::MirvokCommunityChannelPreview &&
               preview.mirvokCommunityChannelPreview) {
      taken = link_preview_utils::setChannelInfo(*preview.mirvokCommunityChannelPreview, community);
    }
    // A channel preview whose community matched but whose channel was not found is not marked,
    // although its community part may have changed.
    if (taken) markLocalData(static_cast<int>(row));
  }
}

}  // namespace modules::shared::link_preview_model
