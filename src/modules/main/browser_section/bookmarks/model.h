#pragma once

// The browser's bookmarks as QML lists them ("Model"), in insertion order, one row per URL as
// the bookmarks service keeps one record per URL: a URL added again renames its row in place,
// and an update onto another row's URL removes that other row. `count` is announced by
// "countChanged" whenever a row comes or goes, besides `modelChanged`. UI thread only.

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

  // Appends a new URL; a URL shown already takes the item's name and image (except the row of
  // the empty URL, which is never saved and stays as it was first added).
  void addItem(Item item);
  void removeItemWithUrl(std::string_view url);
  // The first row of `oldUrl` takes the item, in its place; another row of the item's URL goes.
  void updateItemByUrl(std::string_view oldUrl, Item item);

 private:
  void removeRow(int row);

  std::vector<Item> items_;
};

}  // namespace modules::main::browser_section::bookmarks
