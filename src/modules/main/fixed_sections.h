#pragma once

// The sections the main window always has (home page, communities portal, wallet, browser, QR
// scanner, settings, market or swap) and the section it opens with after a login.

#include <string>
#include <string_view>
#include <vector>

#include "modules/shared/section_item.h"

namespace modules::main {

// What decides which fixed sections exist and which are enabled.
struct FixedSectionSwitches {
  bool homePageEnabled = true;  // a home page section first
  bool marketEnabled = true;    // a market section in place of the swap
  bool walletEnabled = true;    // the wallet and the market or swap are enabled
  bool browserEnabled = true;   // the browser is enabled
};

// The feature flags and the wallet option as configured, and the profile's browser switch.
FixedSectionSwitches configuredFixedSectionSwitches();

// In display order, each as a section that nobody joined, without members or tokens.
std::vector<shared::SectionItem> fixedSections(const FixedSectionSwitches& switches);

// The section to open with: the one shown last, except that nothing, the settings and a home
// page that no longer exists open the wallet.
std::string wantedSectionId(std::string_view savedSectionId, bool homePageEnabled);

}  // namespace modules::main
