#include "core/json/kept_list.h"

#include "core/error.h"
#include "core/json/text_parser.h"
#include "core/logging/log.h"

namespace core::json {

ElementStart::ElementStart(const JsonReader& r)
    : at_(r.stream.spanStart()),
      position_(r.stream.position()),
      line_(r.currentLine),
      lineStart_(r.lineStartPos),
      depth_(r.nestingDepth),
      flags_(r.flags) {}

std::string_view ElementStart::stepOver(JsonReader& r, const std::exception& error) const {
  if (isProgramFault(error)) throw;
  // The element's extent, lexed again from its first byte with the reading's own rules and
  // limits: a text that is not JSON fails here as it would have failed the whole reading.
  const std::string_view rest(reinterpret_cast<const char*>(at_),
                              static_cast<std::size_t>(r.stream.spanEnd() - at_));
  auto stream = streams::newMemoryInputStream(rest);
  JsonLimits limits;
  limits.nestedDepthLimit = r.nestedDepthLimit;
  limits.arrayElementsLimit = r.arrayElementsLimit;
  limits.objectMembersLimit = r.objectMembersLimit;
  limits.integerDigitsLimit = r.integerDigitsLimit;
  limits.fractionDigitsLimit = r.fractionDigitsLimit;
  limits.exponentDigitsLimit = r.exponentDigitsLimit;
  limits.stringLengthLimit = r.stringLengthLimit;
  JsonReader element(stream, flags_, limits);
  element.nestingDepth = depth_;
  skipValue(element);
  const std::int64_t length = element.stream.position();

  // The outer reading goes on after the element, in the state it had before it.
  const std::uint8_t* end = at_ + length;
  if (r.stream.spanStart() < end) r.stream.consumeTo(end);
  r.lexError = JsonLexError::noError;
  r.flags = flags_;
  r.nestingDepth = depth_;
  r.currentLine = line_ + (element.currentLine - 1);
  r.lineStartPos = element.currentLine > 1 ? position_ + element.lineStartPos : lineStart_;
  return rest.substr(0, static_cast<std::size_t>(length));
}

void ElementStart::leaveOut(JsonReader& r, const ListSite& site,
                            const std::exception& error) const {
  const std::string_view text = stepOver(r, error);
  std::string id;
  if (const auto node = parseJsonText(text); node && node->is_object()) {
    if (const auto found = node->find("id"); found != node->end() && found->is_string())
      id = found->get<std::string>();
  }
  logElementLeftOut(site, id, error);
}

void ElementStart::leaveOut(JsonReader& r, const ListSite& site, const std::exception& error,
                            std::string_view name) const {
  stepOver(r, error);
  logElementLeftOut(site, name, error);
}

void logElementLeftOut(const ListSite& site, std::string_view id, const std::exception& error) {
  LOG_ERROR(site.topic, "element left out", "from", site.from, "member", site.member, "id", id,
            "error", std::string_view(error.what()));
}

void logMemberLeftOut(const ListSite& site, std::string_view failure) {
  LOG_ERROR(site.topic, "member left out", "from", site.from, "member", site.member, "error",
            failure);
}

}  // namespace core::json
