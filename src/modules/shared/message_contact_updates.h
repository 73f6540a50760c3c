#pragma once

// A contact's new names, icon or trust shown in every message row that shows them: as sender,
// as the author of a quoted message, as a mentioned user (the text rendered again), as whoever
// pinned the row, and in its contact previews. Each changed row is announced once, for the
// roles that show the contact.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/shared/message_model.h"
#include "services/contacts/dto/contacts.h"

namespace modules::shared::message_model {

// Renders a row's parsed text as its HTML.
using RenderText = std::function<std::string(const std::vector<services::chat::ParsedText>&)>;

void updateContactDetails(Model& model, std::string_view contactId,
                          const services::contacts::ContactDetails& details,
                          const RenderText& render);

}  // namespace modules::shared::message_model
