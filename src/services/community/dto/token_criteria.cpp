/*
 * Writes a list of token criteria straight to a JSON writer, in a fixed member order and without a
 * field table. Each member is written even when its value is empty or 0.
 */
#include "services/community/dto/token_criteria.h"

namespace services::community {

void writeTokenCriteriaDtos(core::json::JsonWriter& w,
                            const std::vector<TokenCriteriaDto>& criteria) {
  w.beginArray();
  for (const auto& criterion : criteria) {
    w.beginObject();
    if (w.emitTypeField) {
      w.writeFieldName("$type");
      w.writeJsonString("TokenCriteriaDto");
    }
    w.writeFieldName("contract_addresses");
    w.beginObject();
    // The map is ordered by number, not by text, so chain 10 is written after chain 2.
    for (const auto& [chainId, address] : criterion.contractAddresses) {
      w.writeFieldName(std::to_string(chainId));
      w.writeJsonString(address);
    }
    w.endObject();
    w.writeFieldName("type");
    // The number written is the enumerator's value, so renumbering TokenType changes the output.
    w.writeIntValue(static_cast<std::int64_t>(criterion.type));
    w.writeFieldName("symbol");
    w.writeJsonString(criterion.symbol);
    w.writeFieldName("name");
    w.writeJsonString(criterion.name);
    w.writeFieldName("amount");
    // Amounts stay texts, so a large one is not rounded on its way out.
    w.writeJsonString(criterion.amount);
    w.writeFieldName("decimals");
    w.writeIntValue(criterion.decimals);
    w.writeFieldName("tokenIds");
    w.beginArray();
    for (const auto& id : criterion.tokenIds) w.writeJsonString(id);
    w.endArray();
    w.writeFieldName("ens_pattern");
    w.writeJsonString(criterion.ensPattern);
    w.writeFieldName("amountInWei");
    w.writeJsonString(criterion.amountInWei);
    w.endObject();
  }
  w.endArray();
}

}  // namespace services::community
