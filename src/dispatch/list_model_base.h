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
  // The value of a role of a row; nothing leaves the bridge's result untouched. A class whose
  // role table reads its rows needs no data() of its own.
  virtual std::optional<QVariant> data(const ModelIndex& index, int role) const;
  // Refuses every edit unless the class accepts some.
  virtual bool setData(const ModelIndex& index, const QVariant& value, int role);
  // The bridge's default behaviour unless the class loads rows page by page.
  virtual bool canFetchMore(const ModelIndex& parent) const;
  virtual void fetchMore(const ModelIndex& parent);

  // True for an edit of a row inside the model with a role in [firstRole, lastRole].
  bool acceptsEdit(const ModelIndex& index, int role, int firstRole, int lastRole) const;

  // Whether a data request's role must be one of the class's role table.
  enum class RoleCheck { Table, Skip };
  // The row a data request may read, after the checks every model makes, in this order: the
  // index is valid, its row is not negative, the role is in the class's role table (unless
  // skipped), the row is below the row count (asked last, so a model that computes its count
  // is asked only for a request that passed the rest). -1 when a check fails.
  int rowForRole(const ModelIndex& index, int role, RoleCheck roleCheck = RoleCheck::Table) const;

 protected:
  void beginResetModel();
  void endResetModel();
  void beginInsertRows(int first, int last);
  void endInsertRows();
  void beginRemoveRows(int first, int last);
  void endRemoveRows();
  // False when Qt refuses the move (a destination inside the moved rows): then the rows stay
  // and endMoveRows is not called.
  [[nodiscard]] bool beginMoveRows(int first, int last, int destination);
  void endMoveRows();
  // A data-changed notice for rows first..last with the given roles (all when empty).
  void dataChanged(int first, int last, std::span<const int> roles);
  void dataChanged(const ModelIndex& topLeft, const ModelIndex& bottomRight,
                   std::span<const int> roles);
  // The index of a row (column 0) of this model.
  ModelIndex index(int row) const;
};

}  // namespace dispatch
