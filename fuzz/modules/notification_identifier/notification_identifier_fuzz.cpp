// Any text as the identifier of a clicked OS notification: read into details, which either
// are the empty details or write back to an identifier that reads to the same details.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/fuzz_check.h"
#include "modules/main/notifications_manager/identifier.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace modules::main::notifications_manager;
  fuzz::quietLogs();
  const auto details = detailsFromIdentifier(fuzz::asText(data, size));
  fuzz::check(details.notificationId.empty(), "an identifier never carries a news id");
  const auto again = detailsFromIdentifier(identifierText(details));
  fuzz::check(again == details || details == modules::main::NotificationDetails{},
              "the details survive their own identifier");
  return 0;
}
