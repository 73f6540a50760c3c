#pragma once

// The holders of one community token (QML class "TokenOwnersModel"): one row per holding
// address, with the amount it holds and whether a remote destruction of it is pending. Each
// community token item owns one. UI thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "backend/collectibles/collectible_records.h"
#include "core/types/uint256.h"
#include "dispatch/role_readers.h"
#include "modules/shared/counted_list_model.h"
#include "services/community_tokens/dto/token_action_state.h"

namespace modules::shared {

using services::community_tokens::TokenActionState;

struct TokenOwnersItem {
  std::string contactId;
  std::string name;
  std::string imageSource;
  std::int64_t numberOfMessages = 0;
  // Shared with the holder record it came from.
  std::shared_ptr<backend::collectibles::CollectibleOwner> ownerDetails;
  core::types::UInt256 amount;  // every balance of ownerDetails added up, wrapping
  TokenActionState remotelyDestructState = TokenActionState::Completed;
};

// InProgress when the holder's address is exactly one of the addresses, else Completed.
TokenActionState remotelyDestructStateOf(const TokenOwnersItem& item,
                                         std::span<const std::string> remoteDestructedAddresses);

// The holding address ("" without holder details) and the amount as decimal text.
std::string walletAddressOf(const TokenOwnersItem& item);
std::string amountTextOf(const TokenOwnersItem& item);

TokenOwnersItem initTokenOwnersItem(
    std::string_view contactId, std::string_view name, std::string_view imageSource,
    std::shared_ptr<backend::collectibles::CollectibleOwner> ownerDetails,
    std::span<const std::string> remoteDestructedAddresses);

class TokenOwnersModel : public CountedListModel<TokenOwnersItem> {
  MIRVOK_QOBJECT

 public:
  int count() const { return getCount(); }  // this class's read slot of `count`

  // Recomputes every holder's destruction state and reports that role for all rows.
  void updateRemoteDestructedAddresses(std::span<const std::string> remoteDestructedAddresses);
};

namespace token_owners_roles {
using R = dispatch::RolesOf<TokenOwnersModel>;
inline constexpr auto list = dispatch::roleList(
    R::role<&TokenOwnersItem::name>("name"), R::role<&TokenOwnersItem::contactId>("contactId"),
    R::role<&TokenOwnersItem::imageSource>("imageSource"),
    R::role<&TokenOwnersItem::numberOfMessages>("numberOfMessages"),
    R::role<&walletAddressOf>("walletAddress"), R::role<&amountTextOf>("amount"),
    R::role<&TokenOwnersItem::remotelyDestructState>("remotelyDestructState"));
}  // namespace token_owners_roles

inline constexpr dispatch::RoleTable tokenOwnersRoles{
    "TokenOwnersModel", 257, token_owners_roles::list.names, token_owners_roles::list.readers};

}  // namespace modules::shared
