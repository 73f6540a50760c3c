#pragma once

#include <curl/curl.h>

namespace global {

// The few libcurl entry points the client calls. libcurl and the seventeen libraries it brings
// are loaded the first time a link is parsed or checked, not at start, where nothing needs them.
struct CurlApi {
  decltype(&::curl_global_init) global_init;
  decltype(&::curl_version_info) version_info;
  decltype(&::curl_free) free;
  decltype(&::curl_easy_init) easy_init;
  decltype(&::curl_easy_setopt) easy_setopt;
  decltype(&::curl_easy_perform) easy_perform;
  decltype(&::curl_easy_cleanup) easy_cleanup;
  decltype(&::curl_url) url;
  decltype(&::curl_url_dup) url_dup;
  decltype(&::curl_url_set) url_set;
  decltype(&::curl_url_get) url_get;
  decltype(&::curl_url_cleanup) url_cleanup;
};

// The table, loading libcurl.so.4 on the first call (from any thread). Throws core::OSError,
// saying which library or entry point is missing, when it cannot be loaded; a later call tries
// again.
const CurlApi& curlApi();

}  // namespace global
