#pragma once

#include <string>

#include "backend/event_emitter.h"

namespace fuzz_support {

// Installs a bridge table whose objects, list models, variants and meta-objects are one fixed
// handle, and that makes no timers: enough for the readers that make QObjects (link previews)
// and for a view with its models to run without Qt.
void installStubBridge();

// What every target over services does first, once per process: quiet logs and the stub bridge.
void setUpServiceTarget();

// The signal the text makes, if it makes one, on the bus as the signals manager puts it there;
// one that does not decode reaches nobody (the manager logs it).
void emitSignalOf(backend::EventEmitter& bus, const std::string& text);

}  // namespace fuzz_support
