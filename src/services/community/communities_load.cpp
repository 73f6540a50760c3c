#include "services/community/communities_load.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "backend/rpc.h"
#include "core/error.h"
#include "core/json/lenient_fields.h"
#include "core/json/reading.h"
#include "core/json/typed_reader.h"

namespace services::community {

namespace {

namespace json = core::json;
using core::json::JsonNode;

// The members of the object the reader stands at, each as its text; nullopt when a member
// name repeats or text follows the object.
std::optional<std::vector<std::pair<std::string, std::string_view>>> memberTexts(
    json::JsonReader& r) {
  std::vector<std::pair<std::string, std::string_view>> members;
  json::ObjectWalk walk(r);
  std::string scratch;
  while (walk.next()) {
    const std::string_view key = walk.key(scratch);
    for (const auto& seen : members)
      if (seen.first == key) return std::nullopt;
    std::string name(key);
    members.emplace_back(std::move(name), json::skipValueText(r));
  }
  return members;
}

// The load reply as a tree, but for the communities' list, which is kept as its text (a view
// into `text`) so that its records are read from it once. Every other part goes through the
// same reading as the whole reply did; any reply of another shape, or a failure on the way, is
// read whole as before (the list then stays in the tree, `listText` empty), so that its
// failure and the order of the checks stay what they were.
struct LoadReply {
  JsonNode parsed;
  std::string_view listText;
};

bool splitLoadReply(std::string_view text, LoadReply& out) {
  const auto flags = json::decodeFlags(json::DecodeSetting::strictKeys);
  json::TextReader top(text, flags);
  if (json::peekValueKind(top.reader) != json::JsonValueKind::Object) return false;
  const auto members = memberTexts(top.reader);
  json::skipWhitespace(top.reader);
  if (!members || top.reader.stream.readable()) return false;
  JsonNode parsed = JsonNode::object();
  std::string_view listText;
  for (const auto& [key, memberText] : *members) {
    if (key != "communities") {
      parsed[key] = backend::readJsonValue(memberText);
      continue;
    }
    json::TextReader reply(memberText, flags);
    if (json::peekValueKind(reply.reader) != json::JsonValueKind::Object) return false;
    const auto parts = memberTexts(reply.reader);
    if (!parts) return false;
    JsonNode communities = JsonNode::object();
    for (const auto& [part, partText] : *parts) {
      if (part == "result") {
        json::TextReader list(partText, flags);
        if (json::peekValueKind(list.reader) != json::JsonValueKind::Array) return false;
        listText = partText;
        communities[part] = JsonNode::array();
      } else {
        communities[part] = backend::readJsonValue(partText);
      }
    }
    parsed[key] = std::move(communities);
  }
  out.parsed = std::move(parsed);
  out.listText = listText;
  return true;
}

LoadReply readLoadReply(std::string_view text) {
  LoadReply out;
  try {
    if (splitLoadReply(text, out)) return out;
  } catch (const std::exception& error) {
    if (core::isProgramFault(error)) throw;
  }
  out.parsed = backend::readJsonValue(text);
  out.listText = {};
  return out;
}

}  // namespace

CommunitiesLoad readCommunitiesLoad(std::string_view text) {
  LoadReply reply = readLoadReply(text);
  CommunitiesLoad out;
  out.parsed = std::move(reply.parsed);
  if (!reply.listText.empty()) {
    json::TextReader list(reply.listText, json::decodeFlags(json::DecodeSetting::lenientKinds));
    json::readKeptList(list.reader, out.communities, kCommunities, readCommunityDto);
    out.listRead = true;
  }
  return out;
}

}  // namespace services::community
