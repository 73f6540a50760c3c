/*
 * Walks every message row, writes a contact's new details into the rows that show the contact,
 * then reports the roles of each such row. Work grows with the number of rows, since no lookup by
 * contact is used. A row's fields are all written before its roles are announced, so a view that
 * reads back on the notification gets the new values. The role ids come from the model's role
 * table by name, as constants.
 */
#include "modules/shared/message_contact_updates.h"

#include <algorithm>
#include <array>

#include "modules/shared/link_preview_model.h"

namespace modules::shared::message_model {

namespace {

constexpr std::array<int, 7> kSenderRoles = {
    roleTable.role("senderDisplayName"), roleTable.role("senderOptionalName"),
    roleTable.role("usesDefaultName"),   roleTable.role("senderIcon"),
    roleTable.role("senderIsAdded"),     roleTable.role("senderTrustStatus"),
    roleTable.role("senderEnsVerified"),
};
constexpr std::array<int, 3> kTextRoles = {
    roleTable.role("messageText"),
    roleTable.role("unparsedText"),
    roleTable.role("messageContainsMentions"),
};
constexpr std::array<int, 5> kQuotedAuthorRoles = {
    roleTable.role("quotedMessageAuthorName"),
    roleTable.role("quotedMessageAuthorDisplayName"),
    roleTable.role("quotedMessageAuthorThumbnailImage"),
    roleTable.role("quotedMessageAuthorEnsVerified"),
    roleTable.role("quotedMessageAuthorIsContact"),
};

}  // namespace

void updateContactDetails(Model& model, std::string_view contactId,
                          const services::contacts::ContactDetails& details,
                          const RenderText& render) {
  const auto& rows = model.items();
  // Hashed once here and passed to isFrom for each row, instead of being worked out again per row.
  const std::size_t contactHash = Model::senderKeyHash(contactId);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    message_item::MessageModelItem& item = *rows[row];
    const bool isSender = model.isFrom(row, contactId, contactHash);
    if (isSender) {
      item.senderDisplayName = details.defaultDisplayName;
      // True only when the contact has no display name, no local nickname and no dto.name;
      // createMessageItem applies the same rule, so the two must change together.
      item.senderUsesDefaultName = details.dto.displayName.empty() &&
                                   details.dto.localNickname.empty() && details.dto.name.empty();
      item.senderIsAdded = details.dto.added;
      item.senderOptionalName = details.optionalName;
      item.senderIcon = details.icon;
      item.senderEnsVerified = details.dto.ensVerified;
      item.senderTrustStatus = details.dto.trustStatus;
    }
    if (item.quotedMessageAuthorDetails.dto.id == contactId) {
      item.quotedMessageAuthorDetails = details;
      item.quotedMessageAuthorDisplayName = details.defaultDisplayName;
      item.quotedMessageAuthorAvatar = details.icon;
    }
    // The row keeps its parsedText so that the text can be rendered again from it; messageText is
    // only the last result.
    const auto& mentioned = item.mentionedUsersPks;
    if (item.messageContainsMentions &&
        std::find(mentioned.begin(), mentioned.end(), contactId) != mentioned.end())
      item.messageText = render(item.parsedText);
    if (item.linkPreviewModel) item.linkPreviewModel->setContactInfo(details);

    std::vector<int> roles;
    if (isSender) roles.insert(roles.end(), kSenderRoles.begin(), kSenderRoles.end());
    // The row stores just the id of whoever pinned it, so no field changes here and the role alone
    // is announced.
    if (item.pinnedBy == contactId) roles.push_back(roleTable.role("pinnedBy"));
    if (item.messageContainsMentions)
      roles.insert(roles.end(), kTextRoles.begin(), kTextRoles.end());
    if (item.quotedMessageFrom == contactId)
      roles.insert(roles.end(), kQuotedAuthorRoles.begin(), kQuotedAuthorRoles.end());
    if (!roles.empty()) model.notify(static_cast<int>(row), roles);
  }
}

}  // namespace modules::shared::message_model
