#pragma once

// Readers of the chat records a signal carries, for a record inside a text being read. Apart
// from signal_records.h so that its many includers are not rebuilt for them.

#include "core/json/json_reader.h"
#include "services/chat/dto/activity_center_notification.h"
#include "services/chat/dto/chat.h"
#include "services/chat/dto/signal_records.h"
#include "services/chat/dto/status_update.h"

namespace services::chat {

void readPinnedMessageUpdateDto(core::json::JsonReader& r, PinnedMessageUpdateDto& pin);
void readRemovedMessageDto(core::json::JsonReader& r, RemovedMessageDto& removed);
void readStatusUpdateDto(core::json::JsonReader& r, StatusUpdateDto& status);
void readBookmarkDto(core::json::JsonReader& r, BookmarkDto& bookmark);
void readClearedHistoryDto(core::json::JsonReader& r, ClearedHistoryDto& cleared);
// As toActivityCenterNotificationDto: anything but an object fails.
void readActivityCenterNotificationDto(
    core::json::JsonReader& r, std::shared_ptr<ActivityCenterNotificationDto>& notification);

}  // namespace services::chat
