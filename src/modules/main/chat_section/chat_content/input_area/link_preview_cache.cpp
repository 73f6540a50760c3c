/*
 * Picks out the urls that still need an unfurl request by checking both stored answers and pending
 * requests, and forgets both sets together when the composer is reset.
 */
#include "modules/main/chat_section/chat_content/input_area/link_preview_cache.h"

namespace modules::main::chat_section::chat_content::input_area {

std::vector<std::string> LinkPreviewCache::urlsToRequest(
    const std::vector<std::string>& urls) const {
  std::vector<std::string> out;
  for (const auto& url : urls)
    if (!cache.contains(url) && !requests.contains(url)) out.push_back(url);
  return out;
}

void LinkPreviewCache::clear() {
  cache.clear();
  requests.clear();
}

}  // namespace modules::main::chat_section::chat_content::input_area
