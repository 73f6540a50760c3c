#pragma once

// One row of the notification exemptions list: a chat or a community with the user's overrides
// of how its notifications are delivered.

#include <cstdint>
#include <string>

namespace modules::main::profile_section::notifications {

enum class ExemptionItemType : std::uint8_t { Community = 0, OneToOneChat = 1, GroupChat = 2 };

struct ExemptionItem {
  std::string id;
  std::string name;
  std::string image;
  std::string color;
  // The chat's `joined` time; 0 for a community.
  std::int64_t joinedTimestamp = 0;
  ExemptionItemType itemType = ExemptionItemType::Community;
  bool muteAllMessages = false;
  std::string personalMentions;
  std::string globalMentions;
  std::string otherMessages;

  // False exactly when every override holds the app-wide default (compared exactly).
  bool customized() const {
    return muteAllMessages || personalMentions != "SendAlerts" || globalMentions != "SendAlerts" ||
           otherMessages != "TurnOff";
  }
};

}  // namespace modules::main::profile_section::notifications
