#pragma once

// Role tables that read their rows. Each role names what it shows: a member of the row's item,
// a function of the item, or a function of the model and the row (values made from neighbours,
// or models that keep no items). The table sits beside its model:
//
//   using R = dispatch::RolesOf<TokenOwnersModel>;
//   inline constexpr auto tokenOwnersRoleList = dispatch::roleList(
//       R::role<&TokenOwnersItem::name>("name"),
//       R::role<&walletAddressOf>("walletAddress"));
//   inline constexpr dispatch::RoleTable tokenOwnersRoles{
//       "TokenOwnersModel", 257, tokenOwnersRoleList.names, tokenOwnersRoleList.readers};
//
// The model gives the item of a row with `roleItem(row)` (an item or a pointer to one) and
// leaves `data()` to the base class, which answers every role of its table.

#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "dispatch/conversions.h"
#include "dispatch/role_table.h"

namespace dispatch {

class QAbstractListModelBase;

template <std::size_t N>
struct RoleList {
  std::array<std::string_view, N> names;
  std::array<RoleReader, N> readers;
};

struct RoleEntry {
  std::string_view name;
  RoleReader read = nullptr;
};

template <std::same_as<RoleEntry>... Entries>
constexpr RoleList<sizeof...(Entries)> roleList(Entries... entries) {
  return {{entries.name...}, {entries.read...}};
}

namespace detail {

template <class T>
const auto& itemOf(const T& value) {
  if constexpr (requires { *value; }) {
    return *value;
  } else {
    return value;
  }
}

inline std::optional<QVariant> roleValue(std::optional<QVariant> value) {
  return value;
}
inline std::optional<QVariant> roleValue(QVariant value) {
  return std::optional<QVariant>(std::move(value));
}
template <class T>
requires std::derived_from<T, QObjectBase> std::optional<QVariant> roleValue(
    const std::shared_ptr<T>& object) {
  return object ? QVariant(static_cast<const QObjectBase&>(*object)) : QVariant();
}
template <class T>
std::optional<QVariant> roleValue(const T& value) {
  return asVariant(value);
}

// Follows a path of members (or functions) from a value: `follow<&A::b, &B::c>(a)` is `a.b.c`.
template <auto Read, auto... Then>
decltype(auto) follow(const auto& value) {
  if constexpr (sizeof...(Then) == 0) {
    return std::invoke(Read, value);
  } else {
    return follow<Then...>(std::invoke(Read, value));
  }
}

template <class Model, auto Read, auto... Then>
std::optional<QVariant> readRole(const QAbstractListModelBase& base, std::size_t row) {
  const Model& model = static_cast<const Model&>(base);
  if constexpr (std::is_invocable_v<decltype(Read), const Model&, std::size_t>) {
    static_assert(sizeof...(Then) == 0, "a function of the model and the row ends the path");
    return roleValue(std::invoke(Read, model, row));
  } else {
    return roleValue(follow<Read, Then...>(itemOf(model.roleItem(row))));
  }
}

}  // namespace detail

// The roles of one model class. A role reads a path from the row's item: one member or
// function, or several for a member of a member (`role<&Item::dto, &Dto::name>("name")`).
template <class Model>
struct RolesOf {
  template <auto Read, auto... Then>
  static constexpr RoleEntry role(std::string_view name) {
    return {name, &detail::readRole<Model, Read, Then...>};
  }
};

}  // namespace dispatch
