/*
 * Turns the answer of a join check into its record by two field tables: the outer one leaves each
 * element of "validCombinations" to the inner one and hands "permissions" to the chat module's
 * reader.
 */
#include "services/community/dto/join_permissions.h"

#include "core/json/field_table.h"

namespace services::community {

namespace json = core::json;
using json::field;

constexpr auto describeRecord(json::RecordTag<AccountChainIDsCombinationDto>) {
  using R = AccountChainIDsCombinationDto;
  return json::record<R>("AccountChainIDsCombinationDto", field("address", &R::address),
                         field("chainIds", &R::chainIds));
}

// No field is marked required, so {} reads as satisfied == false with both collections empty.
constexpr auto describeRecord(json::RecordTag<CheckPermissionsToJoinResponseDto>) {
  using R = CheckPermissionsToJoinResponseDto;
  return json::record<R>("CheckPermissionsToJoinResponseDto", field("satisfied", &R::satisfied),
                         field("permissions", &R::permissions, chat::readPermissionChecks),
                         field("validCombinations", &R::validCombinations));
}

CheckPermissionsToJoinResponseDto toCheckPermissionsToJoinResponseDto(const json::JsonNode& json) {
  return json::readLeniently<CheckPermissionsToJoinResponseDto>(json);
}

}  // namespace services::community
