#pragma once

// How the connector controller's guarded event handlers fail: logged with the failure's text
// and kind, no signal emitted.

#include <string>
#include <string_view>

#include "backend/guarded.h"
#include "core/logging/log.h"

namespace modules::main::wallet_section::connector {

template <class Body>
void guardedHandler(std::string_view message, Body&& body) {
  backend::guarded([&] { body(); },
                   [&](const std::string& kind, const std::string& text) {
                     LOG_ERROR(core::logging::topics::connectorController, message, "error", text,
                               "exceptionName", kind);
                   });
}

}  // namespace modules::main::wallet_section::connector
