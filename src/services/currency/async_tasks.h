#pragma once

#include <string_view>

namespace services::currency {

// {"formats": the backend's result, or null when the call failed}, to the argument's slot.
void asyncGetCachedCurrencyFormatsTask(std::string_view argEncoded);
void fetchAllCurrencyFormatsTask(std::string_view argEncoded);

}  // namespace services::currency
