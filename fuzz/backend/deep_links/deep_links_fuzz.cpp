// Any text as a deep link, as the URL-scheme events and a second instance's message bring
// it: cleaned and turned into a share link, held until the application is ready, then
// emitted once per arrival with the same converted form.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/urls_manager.h"
#include "backend/uuid.h"
#include "fuzz/support/fuzz_check.h"

namespace {

constexpr std::string_view kBase = "https://mirvok.app/";

// What the cleaning keeps: every space, then every CR LF, then every lone LF taken out, each
// in one pass from the start.
std::string withoutBreaks(std::string_view link) {
  std::string out(link);
  for (const std::string_view what : {" ", "\r\n", "\n"}) {
    for (std::size_t at = out.find(what); at != std::string::npos; at = out.find(what, at)) {
      out.erase(at, what.size());
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view link = fuzz::asText(data, size);
  const std::string converted = backend::convertDeepLink(link, kBase);
  fuzz::check(converted.find_first_of(" \n") == std::string::npos,
              "a converted link holds no space and no line break");
  const std::string cleaned = withoutBreaks(link);
  const std::size_t scheme = cleaned.find(backend::kProductScheme);
  if (scheme == std::string::npos) {
    fuzz::check(converted == cleaned, "a link without the scheme is only cleaned");
  } else {
    fuzz::check(
        converted == std::string(kBase) + cleaned.substr(scheme + backend::kProductScheme.size()),
        "the scheme and what stood before it become the share-link base");
  }

  auto events = std::make_shared<backend::EventEmitter>();
  backend::Lifetime lifetime;
  std::vector<std::string> received;
  events->on(backend::urlActivatedEvent, backend::newUuid(), lifetime,
             [&](const backend::ArgsPtr& args) {
               const auto url = backend::argsAs<backend::UrlData>(args);
               fuzz::check(url != nullptr, "the event carries its record");
               received.push_back(url->url);
             });
  backend::DeepLinks links(events, std::string(link), std::string(kBase));
  links.onUrlActivated(link);
  fuzz::check(received.empty(), "nothing is emitted before the application is ready");
  links.setAppReady();
  links.onUrlActivated(link);
  const std::vector<std::string> expected(link.empty() ? 1 : 2, converted);
  fuzz::check(received == expected, "each arrival after login is emitted once, converted");
  return 0;
}
