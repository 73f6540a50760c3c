/*
 * Builds the main window's built-in sections from constant tables and a set of switches, and picks
 * the section to open with. The switches are read from the configuration in one place and then
 * passed in, so the list itself depends on its argument alone. Some switches decide whether a
 * section is in the list, others only whether a listed section is enabled.
 */
#include "modules/main/fixed_sections.h"

#include "core/config/feature_flags.h"
#include "core/config/runtime_values.h"
#include "global/local_account_sensitive_settings.h"

namespace modules::main {

using shared::SectionType;

namespace {

struct FixedSection {
  SectionType sectionType;
  std::string_view id;
  std::string_view name;
  std::string_view icon;
  bool active;
  // A pointer to the switch that enables the section, so that the tables stay constant while the
  // answer varies with the switches passed in.
  bool FixedSectionSwitches::*enabledBy;  // none: always enabled
};

constexpr bool FixedSectionSwitches::*always = nullptr;

// The one entry that starts active; without the home page no section in the list is marked active.
constexpr FixedSection kHomePage{
    SectionType::HomePage, "homePage", "Home Page", "home", true, always};
constexpr FixedSection kFixedSections[] = {
    {SectionType::CommunitiesPortal, "communitiesPortal", "Communities Portal", "communities",
     false, always},
    {SectionType::Wallet, "wallet", "Wallet", "wallet", false,
     &FixedSectionSwitches::walletEnabled},
    {SectionType::Browser, "browser", "Browser", "browser", false,
     &FixedSectionSwitches::browserEnabled},
    {SectionType::QrCodeScanner, "qrScannerDialog", "QR Scanner", "qr-scan", false, always},
    {SectionType::ProfileSettings, "profileSettings", "Settings", "settings", false, always},
};
constexpr FixedSection kMarket{
    SectionType::Market, "market", "Market", "market", false, &FixedSectionSwitches::walletEnabled};
constexpr FixedSection kSwap{
    SectionType::Swap, "swap", "Swap", "swap", false, &FixedSectionSwitches::walletEnabled};

shared::SectionItem itemOf(const FixedSection& section, const FixedSectionSwitches& switches) {
  // The null test has to come first, since reading through a null member pointer is undefined.
  const bool enabled = section.enabledBy == always || switches.*section.enabledBy;
  return shared::initSectionItem(
      section.id, section.sectionType, section.name, shared::MemberRole::Owner, false, "", "", "",
      "", "", section.icon, "", "", false, 0, section.active, enabled, false, false, false, false,
      false, false, false, 0, false, false, {}, 0, false, false, false, {}, 0);
}

}  // namespace

FixedSectionSwitches configuredFixedSectionSwitches() {
  const auto& flags = core::config::featureFlagValues();
  FixedSectionSwitches switches;
  switches.homePageEnabled = flags.homePageEnabled;
  switches.marketEnabled = flags.marketEnabled;
  switches.walletEnabled = core::config::published().enableWallet;
  switches.browserEnabled = global::localAccountSensitiveSettingsInstance()->getIsBrowserEnabled();
  return switches;
}

std::vector<shared::SectionItem> fixedSections(const FixedSectionSwitches& switches) {
  std::vector<shared::SectionItem> items;
  if (switches.homePageEnabled) items.push_back(itemOf(kHomePage, switches));
  for (const auto& section : kFixedSections) items.push_back(itemOf(section, switches));
  // Exactly one of the two is added, so the list has seven sections with the home page and six
  // without. Both follow the wallet switch: with the wallet off the last section is still listed,
  // but disabled.
  items.push_back(itemOf(switches.marketEnabled ? kMarket : kSwap, switches));
  return items;
}

std::string wantedSectionId(std::string_view savedSectionId, bool homePageEnabled) {
  // For example, "homePage" stays as it is while that page exists and becomes "wallet" otherwise.
  // Other ids, such as a community's, are returned without checking that the section exists.
  if (savedSectionId.empty() || savedSectionId == "profileSettings" ||
      (savedSectionId == "homePage" && !homePageEnabled))
    return "wallet";
  return std::string(savedSectionId);
}

}  // namespace modules::main
