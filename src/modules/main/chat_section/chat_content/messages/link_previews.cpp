// Contact, community and channel previews inside messages: filled from what the client holds,
// and asked for from the network only for messages already seen, or when QML insists.
#include <chrono>
#include <set>

#include "core/logging/log.h"
#include "core/logging/topics.h"
#include "modules/main/chat_section/chat_content/messages/module.h"
#include "services/chat/dto/mirvok_community_link_preview.h"
#include "services/chat/dto/mirvok_contact_link_preview.h"
#include "services/community/service.h"
#include "services/contacts/service.h"

namespace modules::main::chat_section::chat_content::messages {

using core::logging::topics::messagesModule;
using services::chat::PreviewType;

namespace {

// A community's information is asked for at most once in this interval.
constexpr std::chrono::minutes kCommunityInfoInterval{10};

// Empty for a row that is not a filled contact preview, so comparing the result with a contact's
// key passes over the other kinds of preview.
std::string contactKeyOf(const services::chat::LinkPreview& preview) {
  if (preview.previewType != PreviewType::MirvokContactPreview || !preview.mirvokContactPreview)
    return {};
  return preview.mirvokContactPreview->publicKey;
}

// A channel preview counts as a preview of its community, because the community is what gets
// looked up and requested. A channel preview without its community gives an empty id.
std::string communityIdOf(const services::chat::LinkPreview& preview) {
  if (preview.previewType == PreviewType::MirvokCommunityPreview && preview.mirvokCommunityPreview)
    return preview.mirvokCommunityPreview->communityId;
  if (preview.previewType == PreviewType::MirvokCommunityChannelPreview &&
      preview.mirvokCommunityChannelPreview && preview.mirvokCommunityChannelPreview->community)
    return preview.mirvokCommunityChannelPreview->community->communityId;
  return {};
}

}  // namespace

// Works in two stages for each contact: the preview is filled from the details at hand, then, with
// `requestFromNetwork`, the contact is asked for whether or not a name was found.
void Module::updateLinkPreviewsContacts(const shared::message_item::MessageModelItem& item,
                                        bool requestFromNetwork) {
  if (!item.linkPreviewModel) return;
  auto& previews = *item.linkPreviewModel;
  const auto& contacts = controller_.services().contactsService;
  for (const auto& key : previews.getContactIdsOfPreviews()) {
    const auto details = contactDetails(key);
    // Details without a display name are not copied, so the preview keeps what it already shows.
    if (!details.dto.displayName.empty()) previews.setContactInfo(details);
    if (!requestFromNetwork) continue;
    LOG_DEBUG(messagesModule,
              "updateLinkPreviewsContacts: contact not found, requesting from mailserver",
              "contactId", key);
    const auto& rows = previews.items();
    // One contact can be linked several times in a message. The matching rows are all marked as
    // loading before the single request goes out.
    for (std::size_t row = 0; row < rows.size(); ++row)
      if (contactKeyOf(*rows[row]->linkPreview) == key)
        previews.startLoadingLocalData(static_cast<int>(row), *rows[row]);
    if (contacts) contacts->requestContactInfo(key);
  }
}

void Module::updateLinkPreviewsCommunites(const shared::message_item::MessageModelItem& item,
                                          bool requestFromNetwork) {
  if (!item.linkPreviewModel) return;
  auto& previews = *item.linkPreviewModel;
  // A set, so that several links to one community lead to one lookup and one request: links to
  // community A, to a channel of A and to community B give two ids.
  std::set<std::string> ids;
  for (const auto& row : previews.items())
    if (auto id = communityIdOf(*row->linkPreview); !id.empty()) ids.insert(std::move(id));
  const auto& communities = controller_.services().communityService;
  for (const auto& id : ids) {
    if (communities) {
      const auto community = communities->getCommunityById(id);
      // An empty id means the client does not hold the community; its previews are then left as
      // they are.
      if (!community.id.empty()) previews.setCommunityAndChannelInfo(community);
    }
    if (!requestFromNetwork) continue;
    LOG_DEBUG(messagesModule, "updateLinkPreviewsCommunites: requesting from mailserver",
              "communityId", id);
    const auto& rows = previews.items();
    for (std::size_t row = 0; row < rows.size(); ++row)
      if (communityIdOf(*rows[row]->linkPreview) == id)
        previews.startLoadingLocalData(static_cast<int>(row), *rows[row]);
    if (communities) communities->requestCommunityInfo(id, false, false, kCommunityInfoInterval);
  }
}

// Passes true to both updates, where `buildMessageItems` passes the message's seen state, so
// previews of an unseen message can be requested too. For an id without a row nothing happens
// beyond the log line.
void Module::forceLinkPreviewsLocalData(std::string_view messageId) {
  const auto item = model().getItemWithMessageId(messageId);
  LOG_DEBUG(messagesModule, "forceLinkPreviewsLocalData", "messageId", messageId, "itemFound",
            item != nullptr);
  if (!item) return;
  updateLinkPreviewsContacts(*item, true);
  updateLinkPreviewsCommunites(*item, true);
}

}  // namespace modules::main::chat_section::chat_content::messages
