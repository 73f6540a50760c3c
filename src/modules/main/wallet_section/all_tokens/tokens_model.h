#pragma once

// The all-tokens screen's two small models: the tokens of one token list or token group
// ("TokensModel") and the token lists the backend knows ("TokenListsModel"). Neither copies a
// row: each reads its data source at every count and data request, so the rows always show the
// token service's current caches; the owner announces their changes with its reset. A model
// hands out one tokens model per row for "tokens": two reads of a row give the same object,
// which lives while QML may hold it, until a reset of its owner drops the row (then it goes on
// the next turn of the event loop) or the owner is released. UI thread only.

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
  explicit TokensModel(TokensModelDataSource delegate)
      : delegate_(std::move(delegate)), announcedCount_(TokensModel::rowCount()) {}

  int getCount() const { return static_cast<int>(rowCount()); }
  std::size_t rowCount() const override;
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
  // An empty reset, QML reads the tokens afresh; then `countChanged` when the count moved.
  void announceReset();

 private:
  TokensModelDataSource delegate_;
  std::size_t announcedCount_;
};

std::shared_ptr<TokensModel> newTokensModel(TokensModelDataSource delegate);

// The row's tokens of a sequence held by another model; none once that row is gone.
const std::vector<TokenItemPtr>& noTokens();

// The tokens models an owner handed out for "tokens", one per row. `Owner` answers
// `tokensOf(row)`; the model of a row reads it at every request.
class HandedOutTokensModels {
 public:
  // The row's model: made, reset once and kept at the first read; the same object after.
  template <class Owner>
  std::shared_ptr<TokensModel> forRow(const Owner& owner, std::size_t row);
  // After the owner's reset that left it `rows` rows: the models of rows it still has announce
  // their own reset, those of rows gone are retired (released on the next turn).
  void afterReset(std::size_t rows, bool ownerAlive);
  void release();
  // The model handed out for a row; none before the row's first read.
  std::shared_ptr<TokensModel> at(std::size_t row) const;

 private:
  std::vector<std::shared_ptr<TokensModel>> models_;  // by row
  std::shared_ptr<dispatch::ReleaseQueue> retired_;
};

template <class Owner>
std::shared_ptr<TokensModel> HandedOutTokensModels::forRow(const Owner& owner, std::size_t row) {
  if (row >= models_.size()) models_.resize(row + 1);
  std::shared_ptr<TokensModel>& model = models_[row];
  if (!model) {
    // Reads through the owner at each request: a row gone shows no tokens.
    std::weak_ptr<const Owner> weak =
        std::static_pointer_cast<const Owner>(owner.shared_from_this());
    model = newTokensModel({[weak, row]() -> const std::vector<TokenItemPtr>& {
      const auto held = weak.lock();
      return held ? held->tokensOf(row) : noTokens();
    }});
    model->announceReset();
  }
  return model;
}

class TokenListsModel : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  explicit TokenListsModel(TokenListsModelDataSource delegate)
      : delegate_(std::move(delegate)), announcedCount_(TokenListsModel::rowCount()) {}
  void release() override;

  int getCount() const { return static_cast<int>(rowCount()); }
  std::size_t rowCount() const override;
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
  // An empty reset: QML reads the lists afresh; `countChanged` when their count moved.
  void reset();

  // The tokens of list `row` now; none when the row is gone.
  const std::vector<TokenItemPtr>& tokensOf(std::size_t row) const;
  // The tokens model handed out for a row, none before its first read.
  std::shared_ptr<TokensModel> tokensModelOf(std::size_t row) const {
    return tokensModels_.at(row);
  }

 private:
  TokenListsModelDataSource delegate_;
  mutable HandedOutTokensModels tokensModels_;
  std::size_t announcedCount_;
};

std::shared_ptr<TokenListsModel> newTokenListsModel(TokenListsModelDataSource delegate);

}  // namespace modules::main::wallet_section::all_tokens
