/*
 * Reads the fake bridge's call record back for one object, telling objects apart by the handle
 * passed as a call's first argument. One method renders the object's emitted signals as text, the
 * other counts its calls of a given name.
 */
#include "tokens_screen_fixture.h"

#include "modules/shared/bridge_events.h"

namespace services::community_tokens::testing {

Lines TokensScreenTest::signalsOf(const dispatch::QObjectBase& object) const {
  Lines out;
  for (const auto& call : fake().callsTo("dos_qobject_signal_emit")) {
    if (std::get<const void*>(call.args[0]) != object.vptr()) continue;
    std::string line = std::get<std::string>(call.args[1]);
    // After the handle and the name: the count, the argument array, then each argument.
    if (call.args.size() > 4) {
      line += "(";
      for (std::size_t a = 4; a < call.args.size(); ++a)
        line += (a > 4 ? "," : "") + shared_test::render(call.args[a]);
      line += ")";
    }
    out.push_back(line);
  }
  return out;
}

std::size_t TokensScreenTest::callsFor(const dispatch::QObjectBase& object,
                                       std::string_view name) const {
  std::size_t count = 0;
  const void* handle = object.vptr();
  for (const auto& call : fake().callsTo(name)) {
    // A call without arguments, or whose first argument is not a handle, belongs to no object and
    // is passed over instead of throwing.
    const auto* first = call.args.empty() ? nullptr : std::get_if<const void*>(&call.args[0]);
    if (first && *first == handle) ++count;
  }
  return count;
}

}  // namespace services::community_tokens::testing
