#pragma once

// The all-tokens screen's two small models: the tokens of one token list or token group
// ("TokensModel") and the token lists the backend knows ("TokenListsModel"). Neither copies a
// row: each reads its data source at every count and data request, so the rows always show the
// token service's current caches; the owner announces their changes with its reset. A model
// hands out one tokens model per group (per list for the lists) for "tokens": two reads give the
// same object, which follows its own group (modules/shared/handed_out_models.h). UI thread only.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/main/wallet_section/all_tokens/data_sources.h"
#include "modules/shared/handed_out_models.h"
#include "modules/shared/live_list_model.h"

namespace modules::main::wallet_section::all_tokens {

class TokensModel : public shared::LiveListModel {
  MIRVOK_QOBJECT

 public:
  using Items = std::vector<TokenItemPtr>;
  using DataSource = TokensModelDataSource;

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

// The tokens models an owner hands out for "tokens", one per key of its rows (a group's key, a
// list's id).
using HandedOutTokensModels = shared::HandedOutModels<TokensModel>;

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
  const std::vector<TokenItemPtr>& itemsOf(std::size_t row) const;
  // The tokens model handed out for the list of a row, none before its first read.
  std::shared_ptr<TokensModel> tokensModelOf(std::size_t row) const;

 private:
  TokenListsModelDataSource delegate_;
  mutable HandedOutTokensModels tokensModels_;
};

std::shared_ptr<TokenListsModel> newTokenListsModel(TokenListsModelDataSource delegate);

}  // namespace modules::main::wallet_section::all_tokens
