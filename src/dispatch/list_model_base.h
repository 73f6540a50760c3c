#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "dispatch/model_index.h"
#include "dispatch/qobject_base.h"

namespace dispatch {

// The root of every program list model. The bridge asks through the shared
// model callback table; these virtual functions answer for the model's class.
class QAbstractListModelBase : public QObjectBase {
 public:
  static const ClassInfo& staticClassInfo() { return ClassInfo::qAbstractListModel(); }
  const ClassInfo& classInfo() const override { return staticClassInfo(); }

  // Makes a list model with the class's meta-object and the model callbacks.
  void setup() override;

  virtual std::size_t rowCount() const { return 0; }
  // The value of a role of a row; nothing leaves the bridge's result untouched.
  virtual std::optional<QVariant> data(const ModelIndex& index, int role) const;
  // Refuses every edit unless the class accepts some.
  virtual bool setData(const ModelIndex& index, const QVariant& value, int role);
  // The bridge's default behaviour unless the class loads rows page by page.
  virtual bool canFetchMore(const ModelIndex& parent) const;
  virtual void fetchMore(const ModelIndex& parent);

  // True for an edit of a row inside the model with a role in [firstRole, lastRole].
  bool acceptsEdit(const ModelIndex& index, int role, int firstRole, int lastRole) const;
  // The row of a valid index inside the model asked for a role of the class's role table;
  // -1 for anything else.
  int rowForRole(const ModelIndex& index, int role) const;

 protected:
  void beginResetModel();
  void endResetModel();
  void beginInsertRows(int first, int last);
  void endInsertRows();
  void beginRemoveRows(int first, int last);
  void endRemoveRows();
  void beginMoveRows(int first, int last, int destination);
  void endMoveRows();
  // A data-changed notice for rows first..last with the given roles (all when empty).
  void dataChanged(int first, int last, std::span<const int> roles);
  void dataChanged(const ModelIndex& topLeft, const ModelIndex& bottomRight,
                   std::span<const int> roles);
  // The index of a row (column 0) of this model.
  ModelIndex index(int row) const;
};

}  // namespace dispatch
