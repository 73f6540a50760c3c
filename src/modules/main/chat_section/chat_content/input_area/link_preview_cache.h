#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "modules/main/chat_section/chat_content/input_area/io_interface.h"

namespace modules::main::chat_section::chat_content::input_area {

// The previews the composer has received since it was last cleared (empty ones for urls the
// backend did not unfurl, so that they are not asked for again), and the urls sent for
// unfurling whose answer has not come. A send and an empty text clear it.
struct LinkPreviewCache {
  PreviewTable cache;
  std::unordered_set<std::string> requests;

  // The urls, in their order, that are neither cached nor asked for; a repeated url stays
  // repeated.
  std::vector<std::string> urlsToRequest(const std::vector<std::string>& urls) const;
  void clear();
};

}  // namespace modules::main::chat_section::chat_content::input_area
