// Any text as the backend's reply to the global helpers' lookups (a key's emoji hash and colour
// id, whether a text is an alias) and as a file URI from QML: the lookups never raise (the alias
// check only with its documented errors), the emoji hash text reads back as the emoji, and a
// local path that a URI gives is given again by that path's own URI; a link that passes as a
// web link has no blank. The stand-in answers each export with the text (its reply hook).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "backend/rpc.h"
#include "core/error.h"
#include "dispatch/qobject_base.h"
#include "fuzz/support/fuzz_check.h"
#include "global/link_check.h"
#include "global/utils.h"
#include "global/visual_identity.h"
#include "libmirvok.h"
#include "stub_bridge.h"

namespace {

void answer(const char* name, const std::string& text) {
  standin_script_reply(name, text.c_str());
}

void lookups(const std::string& text) {
  // The emoji hash's text reads back, with the program's own reader, as the emoji themselves.
  answer("EmojiHash", text);
  const std::vector<std::string> emoji = global::emojiHashOf("0x04ab");
  answer("EmojiHash", text);
  const auto parsed = backend::readJsonValue(global::emojiHashText("0x04ab"));
  fuzz::check(parsed.is_array() && parsed.size() == emoji.size(),
              "the emoji hash text is a JSON array of the emoji");
  for (std::size_t i = 0; i < emoji.size(); ++i)
    fuzz::check(parsed[i].is_string() && parsed[i].get<std::string>() == emoji[i],
                "each emoji reads back as itself");
  answer("ColorID", text);
  (void)global::colorIdOf("0x04ab");

  static const auto utils = dispatch::make<global::Utils>();
  answer("IsAlias", text);
  try {
    (void)utils->isAlias("Some Alias Name");
  } catch (const core::Error& error) {
    fuzz::check(!backend::isProgramFault(error), "the alias check fails with a fault");
  }
}

void fileUri(const std::string& text) {
  const std::string path = global::fileUriToPath(text);
  fuzz::check(path.find('\0') == std::string::npos, "no path holds a NUL");
  if (!path.starts_with("/")) return;
  fuzz::check(global::fileUriToPath(global::toFileUri(path)) == path,
              "a path's own URI gives the path back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::setUpServiceTarget();
  standin_reset();
  const std::string text(fuzz::asText(data, size));
  lookups(text);
  fileUri(text);
  // A link shown as a preview: a web link is one without blanks or control characters.
  if (global::isWebLink(text))
    fuzz::check(text.find_first_of(std::string(" \t\r\n\0", 5)) == std::string::npos,
                "a web link has no blank");
  standin_reset();
  return 0;
}
