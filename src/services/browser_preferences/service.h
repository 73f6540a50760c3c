#pragma once

// The browser's preferences: text values the backend keeps under a category and a key. Keeps
// nothing itself; every operation is one direct backend call on the UI thread. Blank
// categories and keys are never sent.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace services::browser_preferences {

class Service {
 public:
  // The stored text, or empty text when none is stored; a failed call raises.
  std::string getPreference(std::string_view category, std::string_view key);
  // A failed call raises.
  void setPreference(std::string_view category, std::string_view key, std::string_view value);
  // Deletes every key of the category but the valid ones (blank ones dropped), or the whole
  // category when none is left. Whether the backend took it; false for a blank category.
  bool purgeCategory(std::string_view category, const std::vector<std::string>& validKeys);
};

std::shared_ptr<Service> newService();

}  // namespace services::browser_preferences
