#pragma once

// The two text steps that turn a share link into the path the deep-link handling looks at.

#include <string>
#include <string_view>

namespace modules::main::communities {

// The host of a share-link base such as "https://mirvok.app/" ("mirvok.app"): the text after
// the scheme's "://" up to the next '/'; empty when the base has no "://".
std::string shareLinkHost(std::string_view shareLinkBase);

// The link after its first matching prefix: "mirvok-app://", then "https://<host>/", then
// "http://<host>/" (case-sensitive); empty when none matches. The host is the build's
// share-link host unless one is given.
std::string stripSharedUrlPrefix(std::string_view url);
std::string stripSharedUrlPrefix(std::string_view url, std::string_view host);

// The link up to, not including, the first '?', '#' or '&'; the whole link when none occurs.
std::string stripUrlQueryAndFragment(std::string_view url);

}  // namespace modules::main::communities
