#pragma once

// The saved-address service's task procedures; each runs on a pool worker with its argument's
// text and answers its slot with {"response", ..., "error"}.

#include <string_view>

namespace services::saved_address {

void fetchSavedAddressesAndResolveEnsNamesTask(std::string_view argEncoded);
void upsertSavedAddressTask(std::string_view argEncoded);
void deleteSavedAddressTask(std::string_view argEncoded);

}  // namespace services::saved_address
