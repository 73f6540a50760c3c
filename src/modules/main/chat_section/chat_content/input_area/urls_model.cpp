/*
 * Brings the rows in line with a new url list by removing and appending only, so the delegates QML
 * has built for the remaining rows survive. With rows a, b, c and new urls c, d, it removes row 1,
 * then row 0, and inserts d at row 1.
 */
#include "modules/main/chat_section/chat_content/input_area/urls_model.h"

#include <algorithm>

#include "dispatch/class_builder.h"

namespace modules::main::chat_section::chat_content::input_area {

const dispatch::ClassInfo& UrlsModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<UrlsModel>("Model")
          .signal("countChanged")
          .property("count", &UrlsModel::getCount, "countChanged")
          .roles(urlsRoles)
          .build();
  return info;
}

void UrlsModel::setUrls(const std::vector<std::string>& urls) {
  const auto listed = [&urls](const std::string& url) {
    return std::find(urls.begin(), urls.end(), url) != urls.end();
  };
  // Going backwards keeps the indexes still to be visited valid after an erase.
  for (int row = static_cast<int>(items_.size()) - 1; row >= 0; --row) {
    if (listed(items_[static_cast<std::size_t>(row)])) continue;
    beginRemoveRows(row, row);
    items_.erase(items_.begin() + row);
    endRemoveRows();
  }
  std::vector<std::string> added;
  for (const auto& url : urls)
    if (std::find(items_.begin(), items_.end(), url) == items_.end()) added.push_back(url);
  // An empty insertion would announce a range whose last row comes before its first.
  if (!added.empty()) {
    const int first = static_cast<int>(items_.size());
    beginInsertRows(first, first + static_cast<int>(added.size()) - 1);
    items_.insert(items_.end(), added.begin(), added.end());
    endInsertRows();
  }
  emitSignal("countChanged");
}

}  // namespace modules::main::chat_section::chat_content::input_area
