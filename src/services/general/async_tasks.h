#pragma once

#include <string_view>

// The general service's task procedures; they run on a pool worker with their argument's text.
namespace services::general {

// Starts the messenger; delivers {"response": {...}, "error": ""} or {"error": message}.
void asyncStartMessengerTask(std::string_view argEncoded);
// Loads a local backup file; delivers {"response": <the reply text>, "error": ""} or
// {"error": message}.
void asyncImportLocalBackupFileTask(std::string_view argEncoded);

}  // namespace services::general
