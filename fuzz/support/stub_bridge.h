#pragma once

namespace fuzz_support {

// Installs a bridge table whose objects and meta-objects are one fixed handle: enough for
// the readers that make QObjects (link previews) to run without Qt.
void installStubBridge();

}  // namespace fuzz_support
