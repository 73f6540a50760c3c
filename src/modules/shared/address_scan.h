#pragma once

// Ids of the popups' address details scans. Every open popup hears every details answer, and a
// popup may start a scan before its previous one is answered, so the ids come from one counter
// of the process: no two scans of a run share an id, whichever popup started them, and a popup
// takes only the answers to its own latest scan.

#include <string>

namespace modules::shared {

// A new id, in decimal; never one given before in this run.
std::string newAddressScanId();

}  // namespace modules::shared
