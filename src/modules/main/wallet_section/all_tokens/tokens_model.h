#pragma once

// The all-tokens screen's two small models: the tokens of one token list or token group
// ("TokensModel") and the token lists the backend knows ("TokenListsModel"). Neither copies a
// row: each reads its data source at every count and data request, so the rows always show the
// token service's current caches; the owner announces their changes with its reset. A model
// hands out one tokens model per group (per list for the lists) for "tokens": two reads give the
// same object, which shows its own group's tokens wherever the group's row moves and lives while
// QML may hold it, until a reset of its owner drops the group (then it goes on the next turn of
// the event loop) or the owner is released. UI thread only.

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/release_queue.h"
#include "modules/main/wallet_section/all_tokens/data_sources.h"
#include "modules/shared/live_list_model.h"

namespace modules::main::wallet_section::all_tokens {

class TokensModel : public shared::LiveListModel {
  MIRVOK_QOBJECT

 public:
  explicit TokensModel(TokensModelDataSource delegate) : delegate_(std::move(delegate)) {
    countAsAnnounced();
  }

  std::size_t rowCount() const override;
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;

 private:
  TokensModelDataSource delegate_;
};

std::shared_ptr<TokensModel> newTokensModel(TokensModelDataSource delegate);

// The row's tokens of a sequence held by another model; none once that row is gone.
const std::vector<TokenItemPtr>& noTokens();

// The tokens models an owner handed out for "tokens", one per key of its rows (a group's key, a
// list's id). `Owner` answers `rowCount()`, `keyOf(row)` (none for a row that holds nothing) and
// `tokensOf(row)`; the model of a key reads the tokens of the row that has the key now.
class HandedOutTokensModels {
 public:
  // The model of the row's key: made, reset once and kept at the first read; the same object
  // after, also from another row with the same key.
  template <class Owner>
  std::shared_ptr<TokensModel> forRow(const Owner& owner, std::size_t row);
  // After the owner's reset: the models of keys it still has announce their own reset, those of
  // keys gone are retired (released on the next turn).
  template <class Owner>
  void afterReset(const Owner& owner, bool ownerAlive);
  void release();
  // The model handed out for a key; none before the first read of a row with it.
  std::shared_ptr<TokensModel> forKey(std::string_view key) const;

 private:
  struct Held {
    std::shared_ptr<TokensModel> model;
    // The row the key was last found at, where the model looks first.
    std::shared_ptr<std::size_t> row;
    bool found = false;  // during `afterReset`
  };
  // The row that has `key` now, looked for at `hint` first; none when no row has it.
  template <class Owner>
  static std::optional<std::size_t> rowOf(const Owner& owner, std::string_view key,
                                          std::size_t hint);

  std::map<std::string, Held, std::less<>> models_;
  std::shared_ptr<dispatch::ReleaseQueue> retired_;
};

template <class Owner>
std::optional<std::size_t> HandedOutTokensModels::rowOf(const Owner& owner, std::string_view key,
                                                        std::size_t hint) {
  if (const std::string* at = owner.keyOf(hint); at != nullptr && *at == key) return hint;
  const std::size_t rows = owner.rowCount();
  for (std::size_t row = 0; row < rows; ++row)
    if (const std::string* at = owner.keyOf(row); at != nullptr && *at == key) return row;
  return std::nullopt;
}

template <class Owner>
std::shared_ptr<TokensModel> HandedOutTokensModels::forRow(const Owner& owner, std::size_t row) {
  const std::string* key = owner.keyOf(row);
  if (key == nullptr) return nullptr;
  auto found = models_.find(*key);
  if (found == models_.end()) {
    Held held{nullptr, std::make_shared<std::size_t>(row)};
    // Reads through the owner at each request: a group gone shows no tokens.
    std::weak_ptr<const Owner> weak =
        std::static_pointer_cast<const Owner>(owner.shared_from_this());
    held.model =
        newTokensModel({[weak, key = *key, at = held.row]() -> const std::vector<TokenItemPtr>& {
          const auto source = weak.lock();
          if (!source) return noTokens();
          const auto now = rowOf(*source, key, *at);
          if (!now) return noTokens();
          *at = *now;
          return source->tokensOf(*now);
        }});
    held.model->announceReset();
    found = models_.emplace(*key, std::move(held)).first;
  }
  return found->second.model;
}

template <class Owner>
void HandedOutTokensModels::afterReset(const Owner& owner, bool ownerAlive) {
  if (models_.empty()) return;
  for (auto& [key, held] : models_) held.found = false;
  const std::size_t rows = owner.rowCount();
  for (std::size_t row = 0; row < rows; ++row) {
    const std::string* key = owner.keyOf(row);
    if (key == nullptr) continue;
    const auto held = models_.find(*key);
    if (held == models_.end() || held->second.found) continue;
    held->second.found = true;
    *held->second.row = row;
  }
  for (auto it = models_.begin(); it != models_.end();) {
    if (it->second.found) {
      it->second.model->announceReset();
      ++it;
      continue;
    }
    dispatch::retireLater(retired_, ownerAlive, std::move(it->second.model));
    it = models_.erase(it);
  }
}

class TokenListsModel : public shared::LiveListModel {
  MIRVOK_QOBJECT

 public:
  explicit TokenListsModel(TokenListsModelDataSource delegate) : delegate_(std::move(delegate)) {
    countAsAnnounced();
  }
  void release() override;

  std::size_t rowCount() const override;
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
  // An empty reset: QML reads the lists afresh; `countChanged` when their count moved.
  void reset();

  // The id and the tokens of list `row` now; none when the row is gone.
  const std::string* keyOf(std::size_t row) const;
  const std::vector<TokenItemPtr>& tokensOf(std::size_t row) const;
  // The tokens model handed out for the list of a row, none before its first read.
  std::shared_ptr<TokensModel> tokensModelOf(std::size_t row) const;

 private:
  TokenListsModelDataSource delegate_;
  mutable HandedOutTokensModels tokensModels_;
};

std::shared_ptr<TokenListsModel> newTokenListsModel(TokenListsModelDataSource delegate);

}  // namespace modules::main::wallet_section::all_tokens
