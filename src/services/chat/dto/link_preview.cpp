/*
 * Turns the JSON of a message's link previews into LinkPreview objects, judges whether one has
 * anything to show, and splits a list back into the two forms used for sending. JSON is first read
 * into plain structs, and only then are the preview objects created and filled from them. Standard
 * entries are read strictly, with an error for a non-object or a missing "type", while in-app
 * entries fall back to NoPreview. Throughout, previewType and the one matching pointer are set
 * together, and empty and splitLinkPreviews choose by previewType alone.
 */
#include "services/chat/dto/link_preview.h"

#include <optional>

#include "core/error.h"
#include "core/json/field_table.h"
#include "core/json/lenient_fields.h"
#include "core/json/present_field.h"

namespace services::chat {

using core::json::JsonNode;
namespace json = core::json;

namespace {

// The members of a standard entry, read by the backend's rules.
struct StandardPreviewFields {
  std::string url;
  std::string hostname;
  std::string title;
  std::string description;
  std::optional<std::int64_t> type;  // required
  LinkPreviewThumbnailValues thumbnail;
};

// Runs when the entry has a "type" member, so the optional stays empty only without one. That
// keeps a "type" of 0 distinct from a missing one, which readStandardLinkPreview rejects.
void readType(json::JsonReader& r, std::optional<std::int64_t>& type) {
  type = json::readIntOrZero(r);
}

constexpr auto describeRecord(json::RecordTag<StandardPreviewFields>) {
  using R = StandardPreviewFields;
  // The thumbnail goes through a named reader function because the field table of
  // LinkPreviewThumbnailValues is defined in another source file and cannot be seen here. The
  // contact's icon below is handled the same way.
  return json::record<R>("StandardLinkPreview", json::field("url", &R::url),
                         json::field("hostname", &R::hostname), json::field("title", &R::title),
                         json::field("description", &R::description),
                         json::field("type", &R::type, readType),
                         json::field("thumbnail", &R::thumbnail, readLinkPreviewThumbnailValues));
}

struct ContactPreviewFields {
  std::string publicKey;
  std::string displayName;
  std::string description;
  LinkPreviewThumbnailValues icon;
  std::string emojiHash;
};

constexpr auto describeRecord(json::RecordTag<ContactPreviewFields>) {
  using R = ContactPreviewFields;
  using json::field;
  return json::record<R>(
      "MirvokContactLinkPreview", field("publicKey", &R::publicKey),
      field("displayName", &R::displayName), field("description", &R::description),
      field("icon", &R::icon, readLinkPreviewThumbnailValues), field("emojiHash", &R::emojiHash));
}

// An in-app entry: the first of "contact", "community" and "channel" that is there names its
// kind, whatever it holds.
struct InAppPreviewFields {
  std::string url;
  std::optional<ContactPreviewFields> contact;
  std::optional<MirvokCommunityLinkPreviewValues> community;
  std::optional<MirvokCommunityChannelLinkPreviewValues> channel;
};

// Each kind is an optional filled by readPresent, so that presence is recorded apart from content.
// The contact's table is defined above and needs no reader argument; the community and channel
// values name theirs, since their tables are not in this file.
constexpr auto describeRecord(json::RecordTag<InAppPreviewFields>) {
  using R = InAppPreviewFields;
  using json::field;
  using json::readPresent;
  return json::record<R>(
      "MirvokLinkPreview", field("url", &R::url),
      field("contact", &R::contact, readPresent<ContactPreviewFields>),
      field("community", &R::community,
            readPresent<MirvokCommunityLinkPreviewValues, readMirvokCommunityLinkPreviewValues>),
      field("channel", &R::channel,
            readPresent<MirvokCommunityChannelLinkPreviewValues,
                        readMirvokCommunityChannelLinkPreviewValues>));
}

// A thumbnail the JSON lacks keeps the empty values a new object starts with.
std::shared_ptr<MirvokContactLinkPreview> newContactPreview(const ContactPreviewFields& fields) {
  auto preview = newMirvokContactLinkPreview();
  preview->publicKey = fields.publicKey;
  preview->displayName = fields.displayName;
  preview->description = fields.description;
  // Writes into the icon object that newMirvokContactLinkPreview made rather than replacing it, so
  // that function must return a preview whose icon is set.
  update(*preview->icon, fields.icon);
  preview->emojiHash = fields.emojiHash;
  return preview;
}

}  // namespace

void readStandardLinkPreview(json::JsonReader& r, std::shared_ptr<LinkPreview>& preview) {
  // Peeking leaves the value in place, so readValue below can still read it whole. The check comes
  // first so that a wrong kind ends in an error naming that kind.
  const json::JsonValueKind kind = json::peekValueKind(r);
  if (kind != json::JsonValueKind::Object) {
    throw core::ValueError("object expected for a link preview, got " +
                           std::string(json::documentTypeName(kind)));
  }
  StandardPreviewFields fields;
  json::readValue(r, fields);
  // Must come before the dereference of fields.type below. The out parameter is assigned only
  // after this point, so a failed read leaves the caller's pointer as it was.
  if (!fields.type) throw core::KeyError("key not found: type");
  preview = std::make_shared<LinkPreview>();
  // The url is stored on the LinkPreview only; the standard object gets its copy in
  // splitLinkPreviews. The strings are moved because fields is a local that is not read again.
  preview->url = std::move(fields.url);
  preview->previewType = PreviewType::StandardPreview;
  auto standard = newStandardLinkPreview();
  standard->hostname = std::move(fields.hostname);
  standard->title = std::move(fields.title);
  standard->description = std::move(fields.description);
  standard->linkType = toLinkType(*fields.type);
  update(*standard->thumbnail, fields.thumbnail);
  preview->standardPreview = std::move(standard);
}

std::shared_ptr<LinkPreview> toLinkPreview(const JsonNode& json, bool standard) {
  // The flag picks the format, as nothing in the entry itself is used to tell the two apart. The
  // standard branch runs the same reader as text input, so both ways give the same errors.
  if (standard) {
    return json::decodeNode<std::shared_ptr<LinkPreview>>(json, json::DecodeSetting::lenientKinds,
                                                          readStandardLinkPreview);
  }
  const auto fields = json::readLeniently<InAppPreviewFields>(json);
  auto preview = std::make_shared<LinkPreview>();
  preview->url = fields.url;
  // The order of these tests is the precedence: an entry with both "contact" and "channel" becomes
  // a contact preview and the channel is dropped. With none of the three, previewType keeps its
  // default NoPreview, and only the url is filled.
  if (fields.contact) {
    preview->previewType = PreviewType::MirvokContactPreview;
    preview->mirvokContactPreview = newContactPreview(*fields.contact);
  } else if (fields.community) {
    preview->previewType = PreviewType::MirvokCommunityPreview;
    preview->mirvokCommunityPreview = newMirvokCommunityLinkPreview(*fields.community);
  } else if (fields.channel) {
    preview->previewType = PreviewType::MirvokCommunityChannelPreview;
    preview->mirvokCommunityChannelPreview = newMirvokCommunityChannelLinkPreview(*fields.channel);
  }
  return preview;
}

// Looks only at the object that belongs to previewType; another kind's pointer, even if set, does
// not count. The key fields are hostname, publicKey, communityId and channelUuid.
bool empty(const LinkPreview& preview) {
  switch (preview.previewType) {
    case PreviewType::NoPreview:
      return true;
    case PreviewType::StandardPreview:
      return !preview.standardPreview || preview.standardPreview->hostname.empty();
    case PreviewType::MirvokContactPreview:
      return !preview.mirvokContactPreview || preview.mirvokContactPreview->publicKey.empty();
    case PreviewType::MirvokCommunityPreview:
      return !preview.mirvokCommunityPreview || preview.mirvokCommunityPreview->communityId.empty();
    case PreviewType::MirvokCommunityChannelPreview:
      return !preview.mirvokCommunityChannelPreview ||
             preview.mirvokCommunityChannelPreview->channelUuid.empty();
  }
  // Reached only for a value outside the enumerators, which then counts as nothing to show.
  return true;
}

// Order is kept within each result list, but not between the two. For example, contact A, standard
// B, null, contact C gives standard [B] and inApp [A, C].
SplitLinkPreviews splitLinkPreviews(const std::vector<std::shared_ptr<LinkPreview>>& previews) {
  SplitLinkPreviews split;
  for (const auto& preview : previews) {
    if (!preview) continue;
    auto inApp = [&] {
      auto out = std::make_shared<MirvokLinkPreview>();
      out->url = preview->url;
      return out;
    };
    switch (preview->previewType) {
      case PreviewType::StandardPreview:
        if (preview->standardPreview) {
          // Writes into the shared object, not a copy, so everyone holding this standard preview
          // sees the url change. The result list then shares the same object.
          preview->standardPreview->url = preview->url;
          split.standard.push_back(preview->standardPreview);
        }
        break;
      case PreviewType::MirvokContactPreview:
        split.inApp.push_back(inApp());
        // The contact object is shared with the source preview, not cloned. Unlike the standard
        // case, a null pointer is not filtered out here: the entry is still added, with its url
        // and no contact. Community and channel entries behave alike.
        split.inApp.back()->contact = preview->mirvokContactPreview;
        break;
      case PreviewType::MirvokCommunityPreview:
        split.inApp.push_back(inApp());
        split.inApp.back()->community = preview->mirvokCommunityPreview;
        break;
      case PreviewType::MirvokCommunityChannelPreview:
        split.inApp.push_back(inApp());
        split.inApp.back()->channel = preview->mirvokCommunityChannelPreview;
        break;
      case PreviewType::NoPreview:
        break;
    }
  }
  return split;
}

}  // namespace services::chat
