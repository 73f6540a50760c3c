/*
 * Saves the user's identity and showcase and loads the showcase back into the view's models.
 * Identity changes go to the controller one after another until one fails, and end in a single
 * signal. Showcase rows become typed records on save and rows again on load. Both directions share
 * the keys joined with "+", so the key builders and the splitting in the save must change
 * together.
 */
#include "modules/main/profile_section/profile/module.h"

#include <charconv>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/logging/log.h"
#include "global/user_profile.h"
#include "global/utils.h"

namespace modules::main::profile_section::profile {

namespace topics = core::logging::topics;
namespace records = core::json::records;

namespace {

// Also true for an empty text.
bool isBlank(std::string_view text) {
  return text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

// Gives at least one part, and keeps empty ones: "1+0xab+7" gives "1", "0xab" and "7", "1+" gives
// "1" and an empty part, and an empty key gives one empty part. Callers tell the key kinds apart
// by the number of parts.
std::vector<std::string_view> splitAtPlus(std::string_view key) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t plus = key.find('+', start);
    parts.push_back(key.substr(start, plus == std::string_view::npos ? plus : plus - start));
    if (plus == std::string_view::npos) return parts;
    start = plus + 1;
  }
}

// A chain id written in decimal, nothing else.
std::optional<std::int64_t> chainIdOf(std::string_view text) {
  std::int64_t value = 0;
  // `from_chars` stops at the first character that does not fit, so "1a" is caught by the `end`
  // check, and a number too large comes back as an error. A leading minus is accepted, a leading
  // plus or space is not.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Fills what the row-based entries share; the caller adds the fields that come from the key.
template <class Entry>
std::shared_ptr<Entry> entryOf(const ShowcasePreferencesGenericItem& row) {
  auto entry = std::make_shared<Entry>();
  entry->showcaseVisibility = row.showcaseVisibility;
  entry->order = row.showcasePosition;
  return entry;
}

// Chain 1, contract "0xab" and token "7" give "1+0xab+7", which the save splits into the same
// three parts.
std::string collectibleKey(const records::ProfileShowcaseCollectiblePreference& entry) {
  return std::to_string(entry.chainId) + "+" + entry.contractAddress + "+" + entry.tokenId;
}

// Two parts, which on save sets it apart from a verified token's single one.
std::string unverifiedTokenKey(const records::ProfileShowcaseUnverifiedTokenPreference& entry) {
  return std::to_string(entry.chainId) + "+" + entry.contractAddress;
}

// Adds to `rows` without clearing them, so two lists can feed one model; null entries are skipped.
template <class Entry, class Key>
void appendRows(std::vector<ShowcasePreferencesGenericItem>& rows,
                const std::vector<std::shared_ptr<Entry>>& entries, Key key) {
  for (const auto& entry : entries)
    if (entry) rows.push_back({key(*entry), entry->showcaseVisibility, entry->order});
}

}  // namespace

bool Module::saveImage(const IdentityImageChange& image) {
  const auto profile = global::userProfileInstance();
  // A blank source asks for the image to be deleted.
  if (isBlank(image.source)) return controller_.deleteIdentityImage(profile->keyUid);
  const auto stored = controller_.storeIdentityImage(
      profile->keyUid, global::fileUriToPath(image.source), image.aX, image.aY, image.bX, image.bY);
  // One stored size is enough to count as success; both empty means failure.
  return !stored.large.empty() || !stored.thumbnail.empty();
}

// An absent field is skipped, so a request with no changes reports success. If the name is saved
// and the bio then fails, the image is not tried and the failure signal goes out, but the name
// stays saved.
void Module::saveProfileIdentityChanges(const ProfileIdentityChanges& changes) {
  bool ok = true;
  if (changes.displayName) ok = controller_.setDisplayName(*changes.displayName);
  if (ok && changes.bio) ok = controller_.setBio(*changes.bio);
  if (ok && changes.image) ok = saveImage(*changes.image);
  emitViewSignal(ok ? "profileIdentitySaveSucceeded" : "profileIdentitySaveFailed");
}

void Module::saveProfileShowcasePreferences(const ShowcasePreferencesInput& input) {
  records::ProfileShowcasePreferencesDto preferences;
  std::vector<std::string> revealedAddresses;
  for (const auto& row : input.communities) {
    auto entry = entryOf<records::ProfileShowcaseCommunityPreference>(row);
    entry->communityId = row.showcaseKey;
    preferences.communities.push_back(std::move(entry));
  }
  for (const auto& row : input.accounts) {
    auto entry = entryOf<records::ProfileShowcaseAccountPreference>(row);
    entry->address = row.showcaseKey;
    preferences.accounts.push_back(std::move(entry));
    // Only accounts that somebody may see count as revealed.
    if (row.showcaseVisibility != ProfileShowcaseVisibility::ToNoOne)
      revealedAddresses.push_back(row.showcaseKey);
  }
  for (const auto& row : input.collectibles) {
    const auto parts = splitAtPlus(row.showcaseKey);
    // Needs exactly three parts and a numeric chain id. A key such as "1+0xab" drops its own row,
    // and the remaining rows are still saved.
    const auto chainId = parts.size() == 3 ? chainIdOf(parts[0]) : std::nullopt;
    if (!chainId) {
      LOG_ERROR(topics::profileSectionProfileModule, "Wrong collectible combined id provided");
      continue;
    }
    auto entry = entryOf<records::ProfileShowcaseCollectiblePreference>(row);
    entry->chainId = *chainId;
    entry->contractAddress = std::string(parts[1]);
    entry->tokenId = std::string(parts[2]);
    preferences.collectibles.push_back(std::move(entry));
  }
  for (const auto& row : input.assets) {
    const auto parts = splitAtPlus(row.showcaseKey);
    // A key without "+" is a verified token's symbol, whatever its length.
    if (parts.size() == 1) {
      auto entry = entryOf<records::ProfileShowcaseVerifiedTokenPreference>(row);
      entry->symbol = row.showcaseKey;
      preferences.verifiedTokens.push_back(std::move(entry));
      continue;
    }
    // "10+0xcd" gives chain 10 and contract "0xcd"; three parts, or a chain id that is not a
    // number, drop the row.
    const auto chainId = parts.size() == 2 ? chainIdOf(parts[0]) : std::nullopt;
    if (!chainId) {
      LOG_ERROR(topics::profileSectionProfileModule, "Wrong unverified asset combined id provided");
      continue;
    }
    auto entry = entryOf<records::ProfileShowcaseUnverifiedTokenPreference>(row);
    entry->chainId = *chainId;
    entry->contractAddress = std::string(parts[1]);
    preferences.unverifiedTokens.push_back(std::move(entry));
  }
  for (const auto& link : input.socialLinks) {
    // A link is not a generic row, so `entryOf` does not fit and its fields are copied one by one.
    auto entry = std::make_shared<records::ProfileShowcaseSocialLinkPreference>();
    entry->url = link.url;
    entry->text = link.text;
    entry->showcaseVisibility = link.showcaseVisibility;
    entry->order = link.showcasePosition;
    preferences.socialLinks.push_back(std::move(entry));
  }
  // The models are left as they are, and the outcome comes back through the save events.
  controller_.saveProfileShowcasePreferences(preferences, std::move(revealedAddresses));
}

void Module::loadProfileShowcasePreferences(const ProfileShowcasePreferencesDto& preferences) {
  // The event may arrive after the view's release, when there are no models left to fill.
  if (view_.released()) return;
  std::vector<ShowcasePreferencesGenericItem> communities;
  appendRows(communities, preferences.communities,
             [](const auto& entry) { return entry.communityId; });
  // Replaces all rows, so an empty list clears what was shown before.
  view().communitiesModel().setItems(std::move(communities));
  std::vector<ShowcasePreferencesGenericItem> accounts;
  appendRows(accounts, preferences.accounts, [](const auto& entry) { return entry.address; });
  view().accountsModel().setItems(std::move(accounts));
  std::vector<ShowcasePreferencesGenericItem> collectibles;
  appendRows(collectibles, preferences.collectibles, collectibleKey);
  view().collectiblesModel().setItems(std::move(collectibles));
  // Verified tokens first, whatever the positions.
  std::vector<ShowcasePreferencesGenericItem> assets;
  appendRows(assets, preferences.verifiedTokens, [](const auto& entry) { return entry.symbol; });
  appendRows(assets, preferences.unverifiedTokens, unverifiedTokenKey);
  view().assetsModel().setItems(std::move(assets));
  std::vector<ShowcasePreferencesSocialLinkItem> links;
  // A link row has no visibility field, so the entry's visibility is not carried into the model.
  for (const auto& entry : preferences.socialLinks)
    if (entry) links.push_back({entry->url, entry->text, entry->order});
  view().socialLinksModel().setItems(std::move(links));
}

}  // namespace modules::main::profile_section::profile
