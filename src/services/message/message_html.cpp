/*
 * Turns the backend's parsed blocks into one HTML string for display. renderBlock walks the blocks
 * in order and hands a paragraph's children to renderChild, which escapes their text and then
 * wraps it by type, passing mentions and channel tags to their own helpers. Mentions also need the
 * service, whose contacts give the display names. A block of a type without a branch adds nothing
 * to the output.
 */
#include "services/message/message_html.h"

#include <algorithm>

#include "backend/accounts.h"
#include "dispatch/dos_api.h"
#include "dispatch/qvariant.h"
#include "global/text_helpers.h"
#include "services/contacts/service.h"
#include "services/message/service.h"

namespace services::message {

namespace {

std::string escape(std::string_view text) {
  return dispatch::convertBridgeText(dispatch::dosApi().dos_escape_html, text);
}

// Left to right, without overlap.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (true) {
    // `from` must not be empty: an empty pattern is found at `at` itself, so the loop would not
    // advance.
    const std::size_t found = text.find(from, at);
    if (found == std::string_view::npos) break;
    out.append(text.substr(at, found - at));
    out.append(to);
    at = found + from.size();
  }
  out.append(text.substr(at));
  return out;
}

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// "0x" and 130 hexadecimal digits: the only key a mention link may name.
bool isUncompressedKey(std::string_view key) {
  // The length is tested first, so stepping past the prefix stays inside the text: 2 + 130 = 132
  // characters.
  return key.size() == 132 && key.starts_with("0x") &&
         std::all_of(key.begin() + 2, key.end(), isHexDigit);
}

// The "x" passes the character test because the prefix is tested with the rest: "0x00001" counts,
// a text with a letter from a to f does not.
bool isSystemMention(std::string_view text) {
  return text.starts_with("0x") && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || c == 'x';
         });
}

// `text` comes from renderChild already escaped, so it goes into the markup as it is; a contact's
// display name is new text and is escaped here.
std::string mentionLink(Service& service, const std::string& text) {
  if (isSystemMention(text)) {
    const std::string name = text == "0x00001" ? "@everyone" : text;
    return R"(<a href="#" class="mention">)" + name + "</a>";
  }
  std::string key = text;
  // A compressed key is expanded before the contact lookup and the link, which both use the
  // result. A key that still isn't in the uncompressed form is looked up all the same, but its
  // link is just "#".
  if (global::isCompressedPubKey(key)) key = backend::deserializeCompressedPk(key).result;
  const std::string name =
      contacts::getContactDisplayName(service.contactService().getContactById(key));
  const std::string href = isUncompressedKey(key) ? "//" + escape(key) : "#";
  return R"(<a href=")" + href + R"(" class="mention">@)" + escape(name) + "</a>";
}

std::string channelTag(const std::string& text, const std::vector<chat::ChatDto>& communityChats) {
  const bool known = std::any_of(communityChats.begin(), communityChats.end(),
                                 [&](const chat::ChatDto& chat) { return chat.name == text; });
  if (known) return R"(<a href="#)" + text + R"(" class="mirvok-tag">#)" + text + "</a>";
  return "<span>#" + text + "</span>";
}

std::string renderChild(Service& service, const chat::ParsedText& child,
                        const std::vector<chat::ChatDto>& communityChats) {
  // Escaping has to come before the replacements below, or the tags and entities they insert would
  // be escaped too.
  std::string t = escape(child.literal);
  // The pair goes before the single "\n", or a "\r" would stay in front of each break.
  t = replaceAll(t, "\r\n", "<br/>");
  t = replaceAll(t, "\n", "<br/>");
  // Works on pairs: three spaces become two non-breaking ones and one ordinary space.
  t = replaceAll(t, "  ", "&nbsp;&nbsp;");
  const std::string& type = child.type;
  if (type.empty()) return t;
  if (type == "link") return escape(child.destination);
  if (type == "del") return "<del>" + t + "</del>";
  if (type == "strong") return "<strong>" + t + "</strong>";
  if (type == "strong-emph") return " <strong><em>" + t + "</em></strong> ";
  if (type == "emph") return "<em>" + t + "</em>";
  if (type == "code") return "<code>" + t + "</code>";
  if (type == "mention") return mentionLink(service, t);
  if (type == "mirvok-tag") return channelTag(t, communityChats);
  return " " + t + " ";
}

// Trailing white space is cut first, so the newline that ends a quote adds no empty line:
// "a\r\nb\n" gives "a" and "b" with one break between them.
std::string blockquote(std::string_view literal) {
  std::size_t end = literal.size();
  while (end > 0 && isSpace(literal[end - 1])) --end;
  const std::string escaped = escape(literal.substr(0, end));
  std::string out;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped.compare(i, 2, "\r\n") == 0) {
      out += "<br/>";
      ++i;
    } else if (escaped[i] == '\n') {
      out += "<br/>";
    } else {
      out += escaped[i];
    }
  }
  return out;
}

}  // namespace

std::string renderBlock(Service& service, const std::vector<chat::ParsedText>& blocks,
                        const std::vector<chat::ChatDto>& communityChats) {
  std::string out;
  for (const auto& block : blocks) {
    if (block.type == "paragraph") {
      out += "<p>";
      for (const auto& child : block.children) out += renderChild(service, child, communityChats);
      out += "</p>";
    } else if (block.type == "codeblock") {
      // Newlines in a code block are kept as they are, unlike those in paragraphs and quotes.
      out += "<code>" + escape(block.literal) + "</code>";
    } else if (block.type == "blockquote") {
      out += "<blockquote>" + blockquote(block.literal) + "</blockquote>";
    }
  }
  return out;
}

}  // namespace services::message
