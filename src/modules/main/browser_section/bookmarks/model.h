#pragma once

// The browser's bookmarks as QML lists them ("Model"), in insertion order, one row per URL
// (an insertion of a URL already shown is refused; an update does not check). Its `count`
// names "countChanged" as its notify signal, which the class does not have: QML follows the
// rows and `modelChanged`. UI thread only.

#include <string>
#include <string_view>
#include <vector>

#include "dispatch/list_model_base.h"

namespace modules::main::browser_section::bookmarks {

struct Item {
  std::string name;
  std::string url;
  std::string imageUrl;
};

class Model : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  std::size_t rowCount() const override { return items_.size(); }
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
  int getCount() const { return static_cast<int>(items_.size()); }
  // The row of the first item of exactly that URL, or -1.
  int getBookmarkIndexByUrl(const std::string& url) const;
  const std::vector<Item>& items() const { return items_; }

  void addItem(Item item);
  void removeItemWithUrl(std::string_view url);
  // The first row of `oldUrl` takes the item, in its place.
  void updateItemByUrl(std::string_view oldUrl, Item item);

 private:
  std::vector<Item> items_;
};

}  // namespace modules::main::browser_section::bookmarks
