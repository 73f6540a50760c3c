#pragma once

// The ENS usernames screen's list ("Model"): one row per name and chain, in the order they were
// added, each marked pending until its transaction is confirmed. A pair already present is not
// added again, and names compare byte for byte. `count` is announced after every insertion and
// removal. Roles number from 257. UI thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/list_model_base.h"

namespace modules::main::profile_section::ens_usernames {

struct EnsUsernameItem {
  std::string ensUsername;
  bool isPending = false;
  std::int64_t chainId = 0;
};

class Model : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  std::size_t rowCount() const override { return items_.size(); }
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
  int getCount() const { return static_cast<int>(items_.size()); }
  const std::vector<EnsUsernameItem>& items() const { return items_; }

  // The row of the pair; -1 for none.
  int findIndex(std::int64_t chainId, std::string_view ensUsername) const;
  // Nothing for a pair already present (its pending flag stays as it is).
  void addItem(std::string_view ensUsername, bool isPending, std::int64_t chainId);
  void removeItem(std::int64_t chainId, std::string_view ensUsername);
  // The row is no longer pending.
  void confirmItem(std::int64_t chainId, std::string_view ensUsername);

 private:
  std::vector<EnsUsernameItem> items_;
};

}  // namespace modules::main::profile_section::ens_usernames
