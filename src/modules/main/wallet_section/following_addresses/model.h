#pragma once

// The followed addresses of one user address ("Model"), in the service's order, replaced whole
// at every page that arrives. UI thread only.

#include <optional>
#include <string>
#include <vector>

#include "modules/shared/counted_list_model.h"

namespace modules::main::wallet_section::following_addresses {

struct FollowingAddressItem {
  std::string address;
  std::string ensName;
  std::vector<std::string> tags;
  std::string avatar;
};

class Model : public shared::CountedListModel<FollowingAddressItem> {
  MIRVOK_QOBJECT

 public:
  // "tags" is one text, joined with ","; "name" the ENS name, else the address.
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
};

}  // namespace modules::main::wallet_section::following_addresses
