/*
 * Loads libcurl at run time and hands out one shared table of its functions, which callers see
 * either complete or not at all.
 */
#include "global/curl_library.h"

#include <dlfcn.h>

#include <string>
#include <type_traits>

#include "core/error.h"

namespace global {

namespace {

constexpr const char* libraryName = "libcurl.so.4";

CurlApi load() {
  // Kept loaded for the life of the process: handles made through it may outlive any caller.
  void* library = dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    // `dlerror` clears its message when read, so it is called once and kept; null must not reach
    // the string.
    const char* reason = dlerror();
    throw core::OSError(std::string("cannot load ") + libraryName + ": " +
                        (reason != nullptr ? reason : "unknown"));
  }
  CurlApi api{};
  // Each field's own type gives the cast, so name and field must match. A missing symbol releases
  // the library before throwing.
  const auto fetch = [&](auto& entry, const char* name) {
    entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(dlsym(library, name));
    if (entry == nullptr) {
      dlclose(library);
      throw core::OSError(std::string("entry point ") + name + " missing from " + libraryName);
    }
  };
  fetch(api.global_init, "curl_global_init");
  fetch(api.version_info, "curl_version_info");
  fetch(api.free, "curl_free");
  fetch(api.easy_init, "curl_easy_init");
  fetch(api.easy_setopt, "curl_easy_setopt");
  fetch(api.easy_perform, "curl_easy_perform");
  fetch(api.easy_cleanup, "curl_easy_cleanup");
  fetch(api.url, "curl_url");
  fetch(api.url_dup, "curl_url_dup");
  fetch(api.url_set, "curl_url_set");
  fetch(api.url_get, "curl_url_get");
  fetch(api.url_cleanup, "curl_url_cleanup");
  return api;
}

}  // namespace

const CurlApi& curlApi() {
  // The language runs this initialisation once, with other threads waiting; if `load` throws, the
  // variable stays unset.
  static const CurlApi api = load();
  return api;
}

}  // namespace global
