#pragma once

// Small program classes the dispatch tests declare to the framework.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/list_model_base.h"
#include "dispatch/qobject_base.h"
#include "dispatch/qvariant.h"

namespace dispatch_test {

// Two screens whose views share the class name "View".
class ChatView : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  std::string name = "chat";
  std::string getName() const { return name; }
  void setName(std::string_view value) {
    name = value;
    emitSignal("nameChanged");
  }
  std::int64_t add(std::int64_t a, std::int64_t b) { return a + b; }
  double half(double v) const { return v / 2; }
  float scale(float v) const { return v * 4; }
  bool negate(bool v) { return !v; }
  dispatch::QVariant echo(const dispatch::QVariant& v) { return v.copy(); }
  void fail() { throw std::runtime_error("handler failed"); }
  std::shared_ptr<ChatView> self() {
    return std::static_pointer_cast<ChatView>(shared_from_this());
  }
};

class WalletView : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  std::string which() const { return "wallet"; }
};

class WalletAccountItem : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  std::string getName() const { return "account"; }
};

// Declares no descriptor: it is a "WalletAccountItem" to the bridge.
class PlainItem : public WalletAccountItem {};

// Declares its own descriptor on top of "WalletAccountItem".
class Item : public WalletAccountItem {
  MIRVOK_QOBJECT

 public:
  std::string getExtra() const { return "extra"; }
};

// A list model without a descriptor of its own.
class BareModel : public dispatch::QAbstractListModelBase {};

// A list model with roles, rows and a page-by-page loader.
class PagedModel : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  std::vector<std::string> rows;
  bool hasMore = false;

  std::size_t rowCount() const override { return rows.size(); }
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
  bool canFetchMore(const dispatch::ModelIndex&) const override { return hasMore; }
  void fetchMore(const dispatch::ModelIndex&) override { emitSignal("loadMoreItems"); }
};

// A list model whose rows can be edited from QML for roles 257 to 258.
class EditableModel : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  struct Row {
    std::string name;
    bool selected = false;
  };
  std::vector<Row> rows;

  std::size_t rowCount() const override { return rows.size(); }
  bool setData(const dispatch::ModelIndex& index, const dispatch::QVariant& value,
               int role) override;
};

// A list model that answers through the common data checks and counts how often they ask
// for its row count; with `skipRoleCheck` it answers any role, as the dApp permissions do.
class CheckedModel : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  std::vector<std::string> rows;
  bool skipRoleCheck = false;
  mutable int countRequests = 0;

  std::size_t rowCount() const override {
    ++countRequests;
    return rows.size();
  }
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
};

}  // namespace dispatch_test
