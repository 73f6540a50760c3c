/*
 * Picks a delivery text for one notification, reading the settings afresh on each call. The master
 * switch is asked first; after it the type selects one setting, or for the three message types a
 * chain running from the broadest setting to narrower ones. An empty text lets the notification go
 * on without a preference, so a caller has to test the optional and not the text.
 */
#include "modules/main/notifications_manager/delivery.h"

#include "services/settings/service.h"

namespace modules::main::notifications_manager {

namespace {

using Type = NotificationType;

// "TurnOff" stops; any other text (one outside the three included) is the delivery.
std::optional<std::string> unlessTurnedOff(std::string setting) {
  if (setting == kTurnOff) return std::nullopt;
  return setting;
}

std::optional<std::string> messageDelivery(services::settings::Service& settings,
                                           const NotificationDetails& d) {
  std::string all = settings.getNotifSettingAllMessages();
  // Exemptions are read only once this setting is "TurnOff"; any other value answers for every
  // message, a muted chat's included.
  if (all != kTurnOff) return all;

  const bool personal = d.notificationType == Type::NewMessageWithPersonalMention;
  const bool global = d.notificationType == Type::NewMessageWithGlobalMention;
  if (d.isCommunitySection) {
    const auto exemptions = settings.getNotifSettingExemptions(d.sectionId);
    if (exemptions.muteAllMessages) return std::nullopt;
    return unlessTurnedOff(personal ? exemptions.personalMentions
                           : global ? exemptions.globalMentions
                                    : exemptions.otherMessages);
  }
  if (d.isOneToOne || d.isGroupChat) {
    if (settings.getNotifSettingExemptions(d.chatId).muteAllMessages) return std::nullopt;
    std::string chatKind = d.isOneToOne ? settings.getNotifSettingOneToOneChats()
                                        : settings.getNotifSettingGroupChats();
    if (!personal) return unlessTurnedOff(std::move(chatKind));
    const std::string mentions = settings.getNotifSettingPersonalMentions();
    // A personal mention takes the louder of the two settings: "DeliverQuietly" for the chat kind
    // with "SendAlerts" for mentions gives "SendAlerts", and "TurnOff" with "DeliverQuietly" gives
    // "DeliverQuietly".
    if (chatKind == kSendAlerts || mentions == kSendAlerts) return std::string(kSendAlerts);
    if (chatKind == kDeliverQuietly || mentions == kDeliverQuietly)
      return std::string(kDeliverQuietly);
    return std::nullopt;
  }
  if (personal) return unlessTurnedOff(settings.getNotifSettingPersonalMentions());
  if (global) return unlessTurnedOff(settings.getNotifSettingGlobalMentions());
  return std::nullopt;
}

}  // namespace

std::optional<std::string> deliveryOf(services::settings::Service& settings,
                                      const NotificationDetails& details) {
  if (!settings.getNotifSettingAllowNotifications()) return std::nullopt;
  switch (details.notificationType) {
    case Type::NewContactRequest:
      return unlessTurnedOff(settings.getNotifSettingContactRequests());
    case Type::NewsFeedMessage:
      return unlessTurnedOff(settings.getNotifSettingMirvokNews());
    case Type::NewMessage:
    case Type::NewMessageWithPersonalMention:
    case Type::NewMessageWithGlobalMention:
      return messageDelivery(settings, details);
    default:
      // These types have no setting of their own, so once past the master switch they are not
      // stopped here.
      return std::string();
  }
}

}  // namespace modules::main::notifications_manager
