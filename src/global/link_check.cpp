/*
 * Checks links in two ways: by parsing alone, or by asking the server and judging its answer. The
 * network check drives one curl handle through a loop of its own: each pass parses the target,
 * sends a HEAD request, and lets the header callback fill a Response that decides between stopping
 * and following a redirect. All passes share one deadline. URL handles and the curl handle are
 * owned by smart pointers, and the order in which they are released matters.
 */
#include "global/link_check.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "global/curl_library.h"

namespace global {

namespace {

constexpr int maxRedirects = 5;
constexpr std::chrono::milliseconds defaultLimit{10'000};

struct EasyDeleter {
  void operator()(CURL* handle) const {
    // Clearing the option keeps the cleanup from meeting a pointer to a URL handle that has
    // already been freed.
    curlApi().easy_setopt(handle, CURLOPT_CURLU, nullptr);  // the URL handles die first
    curlApi().easy_cleanup(handle);
  }
};
struct UrlDeleter {
  void operator()(CURLU* handle) const { curlApi().url_cleanup(handle); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;
using Url = std::unique_ptr<CURLU, UrlDeleter>;

// What one response told us: its status text and first Location value.
struct Response {
  std::string status;
  std::optional<std::string> location;
};

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' ||
                           text.back() == '\t')) {
    text.remove_suffix(1);
  }
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

// Folds only ASCII letters, independent of the locale, which is enough for header names:
// "Location" equals "location".
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Curl calls this for each header line. It must return the full byte count, because any other
// number makes curl abort the transfer. "HTTP/1.1 200 OK" followed by a line break leaves the
// status "200 OK".
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* response = static_cast<Response*>(user);
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    // A new response (after an interim one): start over.
    const std::size_t space = line.find(' ');
    response->status = space == std::string_view::npos
                           ? std::string()
                           : std::string(trimmed(line.substr(space + 1)));
    response->location.reset();
    return size * count;
  }
  const std::size_t colon = line.find(':');
  // The first Location wins; later ones in the same response are ignored.
  if (colon != std::string_view::npos && !response->location &&
      equalsIgnoringCase(line.substr(0, colon), "location")) {
    response->location = std::string(trimmed(line.substr(colon + 1)));
  }
  return size * count;
}

// Parses an http or https URL; nothing for any other text.
Url parseWebUrl(const std::string& text) {
  Url url(curlApi().url());
  if (!url) return nullptr;
  // With no flags set, curl does not guess a scheme, so "example.org" alone is refused.
  if (curlApi().url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return nullptr;
  char* scheme = nullptr;
  if (curlApi().url_get(url.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) return nullptr;
  // Copied first, since the text belongs to curl and has to go back through curl's own free.
  const std::string name(scheme);
  curlApi().free(scheme);
  if (name != "http" && name != "https") return nullptr;
  return url;
}

}  // namespace

bool isWebLink(std::string_view url) {
  // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text, would otherwise
  // be negative and count as control characters.
  for (const char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return false;
  const Url parsed = parseWebUrl(std::string(url));
  if (!parsed) return false;
  char* host = nullptr;
  if (curlApi().url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) return false;
  const bool named = host != nullptr && host[0] != '\0';
  curlApi().free(host);
  return named;
}

namespace {

// The parts of a Location value, split as a generic URI reference.
struct Reference {
  bool hasHost = false;
  std::string path;
  std::optional<std::string> query;
  std::optional<std::string> fragment;
};

Reference splitReference(std::string_view text) {
  Reference ref;
  const std::size_t hash = text.find('#');
  if (hash != std::string_view::npos) {
    ref.fragment = std::string(text.substr(hash + 1));
    text = text.substr(0, hash);
  }
  const std::size_t question = text.find('?');
  if (question != std::string_view::npos) {
    ref.query = std::string(text.substr(question + 1));
    text = text.substr(0, question);
  }
  // A scheme: letters, digits, "+", "-", "." before the first ":" (and no "/" before it).
  const std::size_t colon = text.find(':');
  // A colon after a slash belongs to the path, so "/a:b" keeps its whole text.
  if (colon != std::string_view::npos && colon > 0 &&
      text.substr(0, colon).find('/') == std::string_view::npos) {
    text = text.substr(colon + 1);
  }
  if (text.starts_with("//")) {
    text.remove_prefix(2);
    const std::size_t slash = text.find('/');
    std::string_view authority = text.substr(0, slash);
    const std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos) authority = authority.substr(at + 1);
    // A port alone is not a host: "//:80/x" leaves hasHost false.
    ref.hasHost = !authority.empty() && authority.front() != ':';
    text = slash == std::string_view::npos ? std::string_view() : text.substr(slash);
  }
  ref.path = std::string(text);
  return ref;
}

// The next URL of a redirect from `last` to `location`; empty when it cannot be formed.
std::string nextUrl(CURLU* last, const std::string& location) {
  const Reference ref = splitReference(location);
  if (ref.hasHost || ref.path.empty()) return location;
  Url next(curlApi().url_dup(last));
  if (!next) return {};
  curlApi().url_set(next.get(), CURLUPART_PATH, ref.path.c_str(), 0);
  // A null part removes the old one, so the previous query or fragment does not leak into the new
  // URL.
  curlApi().url_set(next.get(), CURLUPART_QUERY, ref.query ? ref.query->c_str() : nullptr, 0);
  curlApi().url_set(next.get(), CURLUPART_FRAGMENT, ref.fragment ? ref.fragment->c_str() : nullptr,
                    0);
  char* text = nullptr;
  if (curlApi().url_get(next.get(), CURLUPART_URL, &text, 0) != CURLUE_OK) return {};
  std::string out(text);
  curlApi().free(text);
  return out;
}

const std::string& userAgent() {
  static const std::string agent =
      std::string("libcurl/") + curlApi().version_info(CURLVERSION_NOW)->version;
  return agent;
}

void initCurl() {
  // Threads may make their first check at the same moment; the others wait until the one
  // initialization is done.
  static std::once_flag once;
  std::call_once(once, [] { curlApi().global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

bool isValidURL(std::string_view url) {
  return isValidURL(url, defaultLimit);
}

bool isValidURL(std::string_view url, std::chrono::milliseconds limit) {
  if (url.find_first_of("\r\n") != std::string_view::npos) return false;
  initCurl();
  const auto deadline = std::chrono::steady_clock::now() + limit;
  Easy easy(curlApi().easy_init());
  if (!easy) return false;
  CURL* h = easy.get();
  Response response;
  curlApi().easy_setopt(h, CURLOPT_NOBODY, 1L);
  // Redirects are followed by the loop below, which counts them and checks each target itself.
  curlApi().easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  curlApi().easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curlApi().easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curlApi().easy_setopt(h, CURLOPT_PROXY, "");  // no proxy, whatever the environment says
  // HTTP/2 status lines carry no reason phrase, so the final comparison with "200 OK" depends on
  // HTTP/1.1.
  curlApi().easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curlApi().easy_setopt(h, CURLOPT_USERAGENT, userAgent().c_str());
  curlApi().easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curlApi().easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps curl from using signals for timeouts, which do not mix with threads.
  curlApi().easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curlApi().easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
  curlApi().easy_setopt(h, CURLOPT_HEADERDATA, &response);

  std::string target(url);
  Url last;
  for (int hop = 0;; ++hop) {
    Url parsed = parseWebUrl(target);
    if (!parsed) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // Must return here: curl reads a timeout of 0 as no limit at all. With a limit of 10000 ms and
    // 3000 ms spent, the next request gets at most 7000.
    if (left.count() <= 0) return false;
    curlApi().easy_setopt(h, CURLOPT_CURLU, parsed.get());
    curlApi().easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
    // Nothing from the previous hop may survive, or its Location could be followed again.
    response = Response{};
    if (curlApi().easy_perform(h) != CURLE_OK) return false;
    // Frees the previous hop's URL only now, when the handle already points to the new one, and
    // keeps the current one as the base for a relative redirect.
    last = std::move(parsed);

    const std::string_view code = std::string_view(response.status).substr(0, 3);
    // Three digits on both sides, so comparing as text gives the same order as comparing numbers.
    if (code.size() != 3 || code.find_first_not_of("0123456789") != std::string_view::npos ||
        code > "599") {
      return false;
    }
    const bool redirect =
        code == "301" || code == "302" || code == "303" || code == "307" || code == "308";
    // Hops 0 to 5 make six requests at most. A redirect answered on hop 5 leaves the loop and
    // fails the status test below.
    if (!redirect || hop == maxRedirects) break;
    if (!response.location || response.location->empty()) return false;  // location header expected
    target = nextUrl(last.get(), *response.location);
    if (target.empty()) return false;
  }
  return response.status == "200 OK";
}

}  // namespace global
