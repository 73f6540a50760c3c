#pragma once

// Readers of the chat records a signal carries, for a record inside a text being read. Apart
// from signal_records.h so that its many includers are not rebuilt for them.

#include "core/json/json_reader.h"
#include "services/chat/dto/signal_records.h"
#include "services/chat/dto/status_update.h"

namespace services::chat {

void readPinnedMessageUpdateDto(core::json::JsonReader& r, PinnedMessageUpdateDto& pin);
void readRemovedMessageDto(core::json::JsonReader& r, RemovedMessageDto& removed);
void readStatusUpdateDto(core::json::JsonReader& r, StatusUpdateDto& status);
void readBookmarkDto(core::json::JsonReader& r, BookmarkDto& bookmark);

}  // namespace services::chat
