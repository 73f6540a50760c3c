/*
 * Gives the two lookup replies their field tables and reads both through the shared lenient
 * reader. The record tag carries no data and serves to pick the table that belongs to a reply
 * type.
 */
#include "services/contacts/dto/lookup_replies.h"

#include "core/json/field_table.h"

namespace services::contacts {

namespace json = core::json;
using json::field;

constexpr auto describeRecord(json::RecordTag<EnsResolvedReply>) {
  using R = EnsResolvedReply;
  return json::record<R>(
      "EnsResolvedReply", field("id", &R::id).required(), field("address", &R::address).required(),
      field("uuid", &R::uuid).required(), field("reason", &R::reason).required());
}

constexpr auto describeRecord(json::RecordTag<ContactInfoReply>) {
  using R = ContactInfoReply;
  // The contact record under "response" has no entry here, so this reader leaves it to whoever
  // needs it.
  return json::record<R>("ContactInfoReply", field("publicKey", &R::publicKey).required(),
                         field("error", &R::error).required());
}

EnsResolvedReply toEnsResolvedReply(const json::JsonNode& json) {
  return json::readLeniently<EnsResolvedReply>(json);
}

ContactInfoReply toContactInfoReply(const json::JsonNode& json) {
  return json::readLeniently<ContactInfoReply>(json);
}

}  // namespace services::contacts
