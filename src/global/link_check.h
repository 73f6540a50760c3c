#pragma once

#include <chrono>
#include <string_view>

namespace global {

// Whether a link leads to a page that answers: HEAD requests (http and https
// only, certificates verified, no proxy), at most 5 redirects followed, and a
// final status text of exactly "200 OK". Every failure is false; the whole
// exchange gives up after `limit`. Blocks the calling thread.
bool isValidURL(std::string_view url);

// Whether a text is a web link: an http or https URL with a host, as curl's URL parser reads it,
// without blanks or control characters. Asks no one.
bool isWebLink(std::string_view url);
bool isValidURL(std::string_view url, std::chrono::milliseconds limit);

}  // namespace global
