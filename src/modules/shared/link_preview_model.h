#pragma once

// The link previews of one text (QML class "Model"): the text in a composer, or one message.
// One row per url of the text, in text order, with its unfurled preview and the flags QML
// uses to decide what to show. The composer and the message list change it; QML reads it and
// calls its slots. UI thread only.

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dispatch/list_model_base.h"
#include "dispatch/role_readers.h"
#include "services/chat/dto/link_preview.h"
#include "services/community/dto/community.h"
#include "services/contacts/dto/contacts.h"

namespace modules::shared::link_preview_model {

using services::chat::LinkPreview;
using services::chat::PreviewType;

struct LinkPreviewItem {
  bool unfurled = false;
  bool immutable = false;  // the user removed the preview: never unfurled again
  bool isLocalData = false;
  bool loadingLocalData = false;
  std::shared_ptr<LinkPreview> linkPreview;  // never null; shared with other holders
};

using ItemPtr = std::shared_ptr<LinkPreviewItem>;
using PreviewTable = std::unordered_map<std::string, std::shared_ptr<LinkPreview>>;

class Model : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  std::size_t rowCount() const override { return items_.size(); }
  const LinkPreviewItem& roleItem(std::size_t row) const { return *items_[row]; }
  const std::vector<ItemPtr>& items() const { return items_; }

  // The rows of a model nobody has seen yet; no notification.
  void initItems(std::vector<ItemPtr> items) { items_ = std::move(items); }

  // QML face.
  int getCount() const { return static_cast<int>(items_.size()); }
  void removePreviewData(int index);
  void removeAllPreviewData();
  int getLinkPreviewType(const std::string& url) const;

  // Makes the rows follow the urls in order; a url listed twice gets one row, at its first
  // place. countChanged once at the end.
  void updateUrls(const std::vector<std::string>& urls);
  // Gives each row that is not immutable the preview of its url, if the table has one.
  void setLinkPreviews(const PreviewTable& previews);
  // The shared previews of the unfurled rows that have something to show, in row order.
  std::vector<std::shared_ptr<LinkPreview>> getUnfurledLinkPreviews() const;
  // The non-empty keys of the contact previews.
  std::set<std::string> getContactIdsOfPreviews() const;
  void setContactInfo(const services::contacts::ContactDetails& details);
  void setCommunityAndChannelInfo(const services::community::CommunityDto& community);
  void startLoadingLocalData(int row, LinkPreviewItem& item);
  // The first row with that url, or -1.
  int findIndexOfUrl(std::string_view url) const;

 private:
  void markLocalData(int row);

  std::vector<ItemPtr> items_;
};

// A url-only preview (NoPreview, no objects).
std::shared_ptr<LinkPreview> urlOnlyPreview(std::string_view url);

namespace readers {
std::string urlOf(const LinkPreviewItem& item);
bool emptyOf(const LinkPreviewItem& item);
PreviewType previewTypeOf(const LinkPreviewItem& item);
std::shared_ptr<services::chat::StandardLinkPreview> standardOf(const LinkPreviewItem& item);
std::shared_ptr<services::chat::LinkPreviewThumbnail> standardThumbnailOf(
    const LinkPreviewItem& item);
std::shared_ptr<services::chat::MirvokContactLinkPreview> contactOf(const LinkPreviewItem& item);
std::shared_ptr<services::chat::LinkPreviewThumbnail> contactIconOf(const LinkPreviewItem& item);
std::shared_ptr<services::chat::MirvokCommunityLinkPreview> communityOf(
    const LinkPreviewItem& item);
std::shared_ptr<services::chat::LinkPreviewThumbnail> communityIconOf(const LinkPreviewItem& item);
std::shared_ptr<services::chat::LinkPreviewThumbnail> communityBannerOf(
    const LinkPreviewItem& item);
std::shared_ptr<services::chat::MirvokCommunityChannelLinkPreview> channelOf(
    const LinkPreviewItem& item);
std::shared_ptr<services::chat::MirvokCommunityLinkPreview> channelCommunityOf(
    const LinkPreviewItem& item);
std::shared_ptr<services::chat::LinkPreviewThumbnail> channelCommunityIconOf(
    const LinkPreviewItem& item);
std::shared_ptr<services::chat::LinkPreviewThumbnail> channelCommunityBannerOf(
    const LinkPreviewItem& item);
}  // namespace readers

namespace roles {
using R = dispatch::RolesOf<Model>;
inline constexpr auto list = dispatch::roleList(
    R::role<&readers::urlOf>("url"), R::role<&LinkPreviewItem::unfurled>("unfurled"),
    R::role<&LinkPreviewItem::immutable>("immutable"),
    R::role<&LinkPreviewItem::isLocalData>("isLocalData"),
    R::role<&LinkPreviewItem::loadingLocalData>("loadingLocalData"),
    R::role<&readers::emptyOf>("empty"), R::role<&readers::previewTypeOf>("previewType"),
    R::role<&readers::standardOf>("standardPreview"),
    R::role<&readers::standardThumbnailOf>("standardPreviewThumbnail"),
    R::role<&readers::contactOf>("mirvokContactPreview"),
    R::role<&readers::contactIconOf>("mirvokContactPreviewThumbnail"),
    R::role<&readers::communityOf>("mirvokCommunityPreview"),
    R::role<&readers::communityIconOf>("mirvokCommunityPreviewIcon"),
    R::role<&readers::communityBannerOf>("mirvokCommunityPreviewBanner"),
    R::role<&readers::channelOf>("mirvokCommunityChannelPreview"),
    R::role<&readers::channelCommunityOf>("mirvokCommunityChannelCommunityPreview"),
    R::role<&readers::channelCommunityIconOf>("mirvokCommunityChannelCommunityPreviewIcon"),
    R::role<&readers::channelCommunityBannerOf>("mirvokCommunityChannelCommunityPreviewBanner"));
}  // namespace roles

inline constexpr dispatch::RoleTable roleTable{"Model", 257, roles::list.names,
                                               roles::list.readers};

}  // namespace modules::shared::link_preview_model
