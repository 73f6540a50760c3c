/*
 * Reads the directory through one field table: the two id lists use the table's default readers,
 * while "communities", an object in the JSON, is flattened into a vector by readDescribed.
 */
#include "services/community/dto/curated_communities.h"

#include "core/json/field_table.h"
#include "core/json/lenient_fields.h"

namespace services::community {

namespace json = core::json;
using json::field;
using json::JsonReader;

namespace {

void readDescribed(JsonReader& r, std::vector<CommunityDto>& communities) {
  // Starting from empty keeps a refilled vector from mixing old elements with those of this
  // object.
  communities.clear();
  json::readObjectMembers(r, [&](JsonReader& reader, std::string_view) {
    // The reference holds through the read below because nothing else is appended until the next
    // member.
    auto& community = communities.emplace_back();
    const json::FreshElement fresh(reader, &community);
    readCommunityDto(reader, community);
  });
}

}  // namespace

constexpr auto describeRecord(json::RecordTag<CuratedCommunitiesDto>) {
  using R = CuratedCommunitiesDto;
  return json::record<R>(
      "CuratedCommunitiesDto", field("communities", &R::communities, readDescribed).required(),
      field("unknownCommunities", &R::unknownCommunities).required(),
      field("contractFeaturedCommunities", &R::contractFeaturedCommunities).required());
}

CuratedCommunitiesDto toCuratedCommunitiesDto(const json::JsonNode& json) {
  return json::readLeniently<CuratedCommunitiesDto>(json);
}

}  // namespace services::community
