/*
 * Cuts a share link down to its path in plain text steps: the host is derived from the configured
 * base, then a matching app or web prefix is removed, and query and fragment can be cut
 * separately. Nothing is decoded or normalised.
 */
#include "modules/main/communities/share_links.h"

#include "backend/urls_manager.h"
#include "core/config/build_settings.h"

namespace modules::main::communities {

std::string shareLinkHost(std::string_view shareLinkBase) {
  const auto scheme = shareLinkBase.find("://");
  if (scheme == std::string_view::npos) return {};
  const std::string_view rest = shareLinkBase.substr(scheme + 3);
  return std::string(rest.substr(0, rest.find('/')));
}

std::string stripSharedUrlPrefix(std::string_view url) {
  // Derived once, on the first call, and reused for the rest of the run.
  static const std::string host = shareLinkHost(core::config::build::shareLinkBase());
  return stripSharedUrlPrefix(url, host);
}

std::string stripSharedUrlPrefix(std::string_view url, std::string_view host) {
  if (url.starts_with(backend::kProductScheme))
    return std::string(url.substr(backend::kProductScheme.size()));
  for (const std::string_view scheme : {"https://", "http://"}) {
    const std::string prefix = std::string(scheme) + std::string(host) + "/";
    if (url.starts_with(prefix)) return std::string(url.substr(prefix.size()));
  }
  return {};
}

std::string stripUrlQueryAndFragment(std::string_view url) {
  return std::string(url.substr(0, url.find_first_of("?#&")));
}

}  // namespace modules::main::communities
