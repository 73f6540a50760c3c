#pragma once

// The all-tokens screen's two small models: the tokens of one token list or token group
// ("TokensModel") and the token lists the backend knows ("TokenListsModel"). Neither copies a
// row: each reads its data source at every count and data request, so the rows always show the
// token service's current caches and no change is announced by the models themselves. A
// "tokens" read makes a new tokens model each time; the owner keeps the latest and the one it
// replaces is released on the next turn of the event loop. UI thread only.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "dispatch/list_model_base.h"
#include "dispatch/release_queue.h"
#include "modules/main/wallet_section/all_tokens/data_sources.h"

namespace modules::main::wallet_section::all_tokens {

class TokensModel : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  explicit TokensModel(TokensModelDataSource delegate) : delegate_(std::move(delegate)) {}

  int getCount() const { return static_cast<int>(rowCount()); }
  std::size_t rowCount() const override;
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
  // The empty reset a new model is handed out with.
  void announceReset();

 private:
  TokensModelDataSource delegate_;
};

std::shared_ptr<TokensModel> newTokensModel(TokensModelDataSource delegate);

// The row's tokens of a sequence held by another model; none once that row is gone.
const std::vector<TokenItemPtr>& noTokens();

// Keeps the last tokens model a model handed out for "tokens" and retires the one before.
class HandedOutTokensModel {
 public:
  // A new model, reset once, kept; the kept one retired.
  std::shared_ptr<TokensModel> handOut(TokensModelDataSource source, bool ownerAlive);
  void release();
  const std::shared_ptr<TokensModel>& current() const { return current_; }

 private:
  std::shared_ptr<TokensModel> current_;
  std::shared_ptr<dispatch::ReleaseQueue> retired_;
};

class TokenListsModel : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  explicit TokenListsModel(TokenListsModelDataSource delegate) : delegate_(std::move(delegate)) {}
  void release() override;

  int getCount() const { return static_cast<int>(rowCount()); }
  std::size_t rowCount() const override;
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
  // An empty reset: QML reads the lists afresh.
  void reset();

  // The tokens of list `row` now; none when the row is gone.
  const std::vector<TokenItemPtr>& tokensOf(std::size_t row) const;
  const std::shared_ptr<TokensModel>& tokensModel() const { return tokensModel_.current(); }

 private:
  TokenListsModelDataSource delegate_;
  mutable HandedOutTokensModel tokensModel_;
};

std::shared_ptr<TokenListsModel> newTokenListsModel(TokenListsModelDataSource delegate);

}  // namespace modules::main::wallet_section::all_tokens
