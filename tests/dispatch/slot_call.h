#pragma once

#include <string_view>
#include <vector>

#include "dispatch/qobject_base.h"
#include "dispatch/qvariant.h"
#include "dispatch/slot_router.h"

namespace dispatch_test {

// Calls a slot the way the bridge does: argument 0 carries `result` in and the
// return value out, the parameters follow.
inline dispatch::QVariant callSlot(dispatch::QObjectBase& object, std::string_view name,
                                   std::vector<dispatch::QVariant> params = {},
                                   dispatch::QVariant result = dispatch::QVariant()) {
  std::vector<DosQVariant*> argv{result.vptr()};
  for (auto& p : params) argv.push_back(p.vptr());
  dispatch::QVariant slotName(name);
  dispatch::slotCallback(&object, slotName.vptr(), static_cast<int>(argv.size()), argv.data());
  return result;
}

template <class... A>
std::vector<dispatch::QVariant> params(const A&... values) {
  std::vector<dispatch::QVariant> out;
  (out.push_back(dispatch::QVariant(values)), ...);
  return out;
}

}  // namespace dispatch_test
