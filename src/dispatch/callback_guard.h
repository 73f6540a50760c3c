#pragma once

#include <string_view>

namespace dispatch {

// Logs a failure caught at the bridge boundary (a slot call or a model
// callback), so that nothing thrown crosses into the bridge. Call only from
// inside a catch block.
void logCallbackFailure(std::string_view callback, std::string_view className,
                        std::string_view detail) noexcept;

}  // namespace dispatch
