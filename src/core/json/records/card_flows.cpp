/*
 * Runs the shared decode template over account lists, under strict keys.
 */
#include "core/json/records/card_flows.h"

namespace core::json::records {

std::vector<AccountData> decodeAccountDataList(std::string_view text) {
  return decode<std::vector<AccountData>>(text, DecodeSetting::strictKeys);
}

}  // namespace core::json::records
