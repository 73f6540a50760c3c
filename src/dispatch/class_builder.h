#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/error.h"
#include "dispatch/class_info.h"
#include "dispatch/conversions.h"

namespace dispatch {

class QObjectBase;
class QAbstractListModelBase;

namespace detail {

// What a slot implementation takes and returns: a member function of the class
// (or of one of its bases), or a callable whose first parameter is the object.
template <class F>
struct SlotSignature;

template <class C, class R, class... P>
struct SlotSignature<R (C::*)(P...)> {
  using Self = C;
  using Result = R;
  using Params = std::tuple<P...>;
};
template <class C, class R, class... P>
struct SlotSignature<R (C::*)(P...) const> {
  using Self = const C;
  using Result = R;
  using Params = std::tuple<P...>;
};
template <class C, class R, class... P>
struct SlotSignature<R (C::*)(P...) noexcept> : SlotSignature<R (C::*)(P...)> {};
template <class C, class R, class... P>
struct SlotSignature<R (C::*)(P...) const noexcept> : SlotSignature<R (C::*)(P...) const> {};

template <class R, class S, class... P>
struct SlotSignature<R (*)(S&, P...)> {
  using Self = S;
  using Result = R;
  using Params = std::tuple<P...>;
};

template <class L>
struct CallableSignature;
template <class L, class R, class S, class... P>
struct CallableSignature<R (L::*)(S&, P...) const> {
  using Self = S;
  using Result = R;
  using Params = std::tuple<P...>;
};

template <class F>
requires requires {
  &F::operator();
}
struct SlotSignature<F> : CallableSignature<decltype(&F::operator())> {};

// Calls `f` on `self` with the call's arguments and writes its result.
template <class Sig, class F, std::size_t... I>
void invokeOn(const F& f, typename Sig::Self& self, const SlotArgs& args,
              std::index_sequence<I...>) {
  using Result = typename Sig::Result;
  using Params = typename Sig::Params;
  (void)args;
  // Parameters are read in order; each read checks the call carries it.
  std::tuple<typename ConversionOf<std::tuple_element_t<I, Params>>::Stored...> values{
      ConversionOf<std::tuple_element_t<I, Params>>::read(args.at(I + 1))...};
  if constexpr (std::is_void_v<Result>) {
    std::invoke(f, self, std::move(std::get<I>(values))...);
  } else {
    // A result returned by reference (a variant the object keeps) is written without a copy.
    decltype(auto) result = std::invoke(f, self, std::move(std::get<I>(values))...);
    ConversionOf<Result>::write(args.result(), result);
  }
}

template <class Sig, class F, std::size_t... I>
void invokeSlot(const F& f, QObjectBase& object, const SlotArgs& args,
                std::index_sequence<I...> sequence) {
  invokeOn<Sig>(f, static_cast<typename Sig::Self&>(object), args, sequence);
}

// Whether `F` is an operation of a program object (else of the view's delegate).
template <class F>
inline constexpr bool isObjectSlot =
    std::derived_from<std::remove_const_t<typename SlotSignature<F>::Self>, QObjectBase>;

std::string capitalized(std::string_view name);

}  // namespace detail

// Declares a program class: its signals, slots (with handlers deduced from
// member functions, so parameter and return types are written once),
// properties and role table. `build()` gives the class's descriptor.
template <class T>
class ClassBuilder {
 public:
  // On the class's nearest program base (or one of the Qt base descriptors). `definedIn` is the
  // file that builds the descriptor: it tells the program's classes from a test program's.
  // (std::source_location would do, but clang 14 with libstdc++ 12 gives it no definition.)
  ClassBuilder(std::string name, const ClassInfo& base, const char* definedIn = __builtin_FILE())
      : info_(std::move(name), &base, base.qtBase()) {
    info_.s_.definedIn = definedIn;
  }
  // Directly on QObject, or on QAbstractListModel for a list model.
  explicit ClassBuilder(std::string name, const char* definedIn = __builtin_FILE())
      : ClassBuilder(std::move(name),
                     std::derived_from<T, QAbstractListModelBase> ? ClassInfo::qAbstractListModel()
                                                                  : ClassInfo::qObject(),
                     definedIn) {}

  ClassBuilder& signal(std::string name) {
    info_.s_.signals.push_back({std::move(name), {}});
    return *this;
  }

  // `.signal<std::string, bool>("changed", {"title", "active"})`
  template <class... A>
  requires(sizeof...(A) >
           0) ClassBuilder& signal(std::string name,
                                   std::array<std::string_view, sizeof...(A)> parameterNames) {
    SignalDefinition def{std::move(name), {}};
    std::size_t i = 0;
    ((def.parameters.push_back({std::string(parameterNames[i++]), metaTypeOf<A>()})), ...);
    info_.s_.signals.push_back(std::move(def));
    return *this;
  }

  ClassBuilder& signal(SignalDefinition definition) {
    info_.s_.signals.push_back(std::move(definition));
    return *this;
  }

  // `.slot("receiveSignal", &SignalsManager::receiveSignal, {"signal"})`
  template <class F>
  ClassBuilder& slot(std::string name, F f, std::initializer_list<std::string_view> names = {}) {
    using Sig = detail::SlotSignature<F>;
    using Params = typename Sig::Params;
    static_assert(std::derived_from<std::remove_const_t<typename Sig::Self>, QObjectBase>);
    constexpr std::size_t n = std::tuple_size_v<Params>;
    SlotDefinition def{name, metaTypeOf<typename Sig::Result>(), {}};
    addParameters<Params>(def, names, std::make_index_sequence<n>{});
    addHandler(std::move(def), [f](QObjectBase& self, const SlotArgs& args) {
      detail::invokeSlot<Sig>(f, self, args, std::make_index_sequence<n>{});
    });
    return *this;
  }

  // A slot that calls the same operation of the view's delegate (`delegate()`), so the view
  // needs no member that only passes the call on:
  // `.forward("unsubscribeFromUpdates", &ModuleInterface::unsubscribeFromUpdates)`.
  template <class F>
  ClassBuilder& forward(std::string name, F op,
                        std::initializer_list<std::string_view> names = {}) {
    using Sig = detail::SlotSignature<F>;
    using Params = typename Sig::Params;
    constexpr std::size_t n = std::tuple_size_v<Params>;
    SlotDefinition def{name, metaTypeOf<typename Sig::Result>(), {}};
    addParameters<Params>(def, names, std::make_index_sequence<n>{});
    addHandler(std::move(def), [op](QObjectBase& self, const SlotArgs& args) {
      detail::invokeOn<Sig>(op, static_cast<T&>(self).delegate(), args,
                            std::make_index_sequence<n>{});
    });
    return *this;
  }

  // A slot that stores nothing and only tells QML to read again: it emits `notifySignal`.
  ClassBuilder& refresh(std::string name, std::string notifySignal) {
    addHandler(SlotDefinition{std::move(name), MetaType::Void, {}},
               [notifySignal = std::move(notifySignal)](QObjectBase& self, const SlotArgs&) {
                 static_cast<T&>(self).emitSignal(notifySignal);
               });
    return *this;
  }

  // A read-only property read by the slot "get" + Name: a member of the class, or an
  // operation of the view's delegate that the slot forwards to.
  template <class G>
  ClassBuilder& property(std::string name, G getter, std::string notifySignal) {
    return property(std::move(name), getter, nullptr, std::move(notifySignal));
  }

  // A property read by "get" + Name and written by "set" + Name.
  template <class G, class S>
  ClassBuilder& property(std::string name, G getter, S setter, std::string notifySignal) {
    using Value = typename detail::SlotSignature<G>::Result;
    std::string readSlot = "get" + detail::capitalized(name);
    if constexpr (detail::isObjectSlot<G>) {
      slot(readSlot, getter);
    } else {
      forward(readSlot, getter);
    }
    std::string writeSlot;
    if constexpr (!std::is_null_pointer_v<S>) {
      writeSlot = "set" + detail::capitalized(name);
      if constexpr (detail::isObjectSlot<S>) {
        slot(writeSlot, setter, {"value"});
      } else {
        forward(writeSlot, setter, {"value"});
      }
    }
    info_.s_.properties.push_back({std::move(name), metaTypeOf<Value>(), std::move(readSlot),
                                   std::move(writeSlot), std::move(notifySignal)});
    return *this;
  }

  // A property whose slots are declared separately (names outside the convention).
  ClassBuilder& property(PropertyDefinition definition) {
    info_.s_.properties.push_back(std::move(definition));
    return *this;
  }

  ClassBuilder& roles(const RoleTable& table) {
    info_.s_.roles = &table;
    return *this;
  }

  ClassInfo build() { return std::move(info_); }

 private:
  template <class Params, std::size_t... I>
  static void addParameters(SlotDefinition& def, std::initializer_list<std::string_view> names,
                            std::index_sequence<I...>) {
    auto nameOf = [&](std::size_t i) {
      return i < names.size() ? std::string(*(names.begin() + i)) : "arg" + std::to_string(i + 1);
    };
    (def.parameters.push_back({nameOf(I), metaTypeOf<std::tuple_element_t<I, Params>>()}), ...);
    (void)nameOf;
  }

  void addHandler(SlotDefinition def, SlotHandler handler) {
    if (info_.s_.handlers.contains(def.name)) {
      throw core::ValueError("slot declared twice: " + info_.s_.name + "." + def.name);
    }
    info_.s_.handlers.emplace(def.name, std::move(handler));
    info_.s_.slots.push_back(std::move(def));
  }

  ClassInfo info_;
};

}  // namespace dispatch
