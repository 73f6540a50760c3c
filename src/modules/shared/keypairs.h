#pragma once

// The logged-in user's key pairs as the screens show them: which key pairs and accounts are
// listed, in which order, and how the profile's own key pair is named and pictured. Stateless;
// UI thread only (the profile's names come from the user profile).

#include <memory>
#include <vector>

#include "modules/shared/keypair_model.h"
#include "services/accounts/dto/keypair.h"

namespace modules::shared {

using services::accounts::KeypairDto;

// The item of one key pair record with its accounts (the chat account left out); none, and an
// error record, for a record without accounts.
std::shared_ptr<KeyPairItem> buildKeyPairItem(const KeypairDto& keypair,
                                              bool areTestNetworksEnabled = false);

// The profile's key pair first, the others in their order.
std::vector<std::shared_ptr<KeyPairItem>> buildKeyPairsList(
    const std::vector<std::shared_ptr<KeypairDto>>& keypairs, bool skipMigratedPairs,
    bool skipPrivateKeyPairs, bool areTestNetworksEnabled = false);

}  // namespace modules::shared
