#pragma once

// Message text as the screens show it: the backend's parsed blocks rendered to HTML, mentions
// as names linked to their keys and channel tags linked to the community's channels.

#include <string>
#include <vector>

#include "services/chat/dto/chat.h"
#include "services/chat/dto/message.h"

namespace services::message {

class Service;

// Every text goes through the bridge's HTML escaping; nothing fails. `communityChats` gives the
// channel names a tag may link to (it may be empty). UI thread.
std::string renderBlock(Service& service, const std::vector<chat::ParsedText>& blocks,
                        const std::vector<chat::ChatDto>& communityChats);

}  // namespace services::message
