#pragma once

#include <string_view>

// The devices service's task procedures; they run on a pool worker with their argument's text and
// never let a failure escape: it becomes {"error": message}.
namespace services::devices {

// Lists the profile's installations: {"response": [...], "error": null or {"code", "message"}}.
void asyncLoadDevicesTask(std::string_view argEncoded);
// Hand the export's reply text to the slot unchanged.
void asyncInputConnectionStringForBootstrappingTask(std::string_view argEncoded);
void asyncInputConnectionStringForImportingKeystoreTask(std::string_view argEncoded);

}  // namespace services::devices
