#pragma once

#include <string>

#include "text.h"

namespace standin {

// The standard preview "linkpreview_unfurlURLs" answers for `url` (its "url" set, "type" 0
// when absent); at most 1,000 URLs.
void setLinkPreview(const std::string& url, Json preview);

}  // namespace standin
