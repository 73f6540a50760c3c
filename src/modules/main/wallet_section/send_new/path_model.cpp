/*
 * Serves the router's paths to QML as list rows. data answers the row number and the estimated
 * time itself and looks up the other roles in a table of field readers, indexed by the role's
 * distance from "index". The table, PathItem's members and the shared role list must therefore
 * change together. The model owns its items: setItems releases the ones it replaces, and release
 * lets go of those still held.
 */
#include "modules/main/wallet_section/send_new/path_model.h"

#include <algorithm>
#include <array>
#include <utility>

#include "dispatch/class_builder.h"
#include "dispatch/role_tables.h"

namespace modules::main::wallet_section::send_new {

namespace {

constexpr auto& kRoles = dispatch::roles::routerPaths;
// Both roles are looked up at compile time, so data compares plain integers and does no search by
// name.
constexpr int kIndexRole = kRoles.role("index");
constexpr int kEstimatedTimeRole = kRoles.role("estimatedTime");

using FieldReader = dispatch::QVariant (*)(const PathItem&);

// Each member pointer makes its own plain function, which lets strings, numbers and flags sit in
// one table. The QVariant takes its type from the member.
template <auto Member>
dispatch::QVariant field(const PathItem& item) {
  return dispatch::QVariant(item.*Member);
}

// The fields in role order, from the role after "index" to the one before "estimatedTime".
constexpr std::array<FieldReader, 55> kFields = {
    &field<&PathItem::processorName>,
    &field<&PathItem::fromChain>,
    &field<&PathItem::fromChainEIP1559Compliant>,
    &field<&PathItem::fromChainNoBaseFee>,
    &field<&PathItem::fromChainNoPriorityFee>,
    &field<&PathItem::toChain>,
    &field<&PathItem::fromToken>,
    &field<&PathItem::toToken>,
    &field<&PathItem::amountIn>,
    &field<&PathItem::amountInLocked>,
    &field<&PathItem::amountOut>,
    &field<&PathItem::suggestedNonEIP1559GasPrice>,
    &field<&PathItem::suggestedNonEIP1559EstimatedTime>,
    &field<&PathItem::suggestedMaxFeesPerGasLowLevel>,
    &field<&PathItem::suggestedPriorityFeePerGasLowLevel>,
    &field<&PathItem::suggestedEstimatedTimeLowLevel>,
    &field<&PathItem::suggestedMaxFeesPerGasMediumLevel>,
    &field<&PathItem::suggestedPriorityFeePerGasMediumLevel>,
    &field<&PathItem::suggestedEstimatedTimeMediumLevel>,
    &field<&PathItem::suggestedMaxFeesPerGasHighLevel>,
    &field<&PathItem::suggestedPriorityFeePerGasHighLevel>,
    &field<&PathItem::suggestedEstimatedTimeHighLevel>,
    &field<&PathItem::suggestedMinPriorityFee>,
    &field<&PathItem::suggestedMaxPriorityFee>,
    &field<&PathItem::currentBaseFee>,
    &field<&PathItem::suggestedTxNonce>,
    &field<&PathItem::suggestedTxGasAmount>,
    &field<&PathItem::suggestedApprovalTxNonce>,
    &field<&PathItem::suggestedApprovalGasAmount>,
    &field<&PathItem::txNonce>,
    &field<&PathItem::txGasPrice>,
    &field<&PathItem::txGasFeeMode>,
    &field<&PathItem::txMaxFeesPerGas>,
    &field<&PathItem::txBaseFee>,
    &field<&PathItem::txPriorityFee>,
    &field<&PathItem::txGasAmount>,
    &field<&PathItem::txBonderFees>,
    &field<&PathItem::txTokenFees>,
    &field<&PathItem::txEstimatedTime>,
    &field<&PathItem::txFee>,
    &field<&PathItem::txL1Fee>,
    &field<&PathItem::txTotalFee>,
    &field<&PathItem::approvalRequired>,
    &field<&PathItem::approvalAmountRequired>,
    &field<&PathItem::approvalContractAddress>,
    &field<&PathItem::approvalTxNonce>,
    &field<&PathItem::approvalGasPrice>,
    &field<&PathItem::approvalGasFeeMode>,
    &field<&PathItem::approvalMaxFeesPerGas>,
    &field<&PathItem::approvalBaseFee>,
    &field<&PathItem::approvalPriorityFee>,
    &field<&PathItem::approvalGasAmount>,
    &field<&PathItem::approvalEstimatedTime>,
    &field<&PathItem::approvalFee>,
    &field<&PathItem::approvalL1Fee>,
};
// 55 fields plus "index" and "estimatedTime" must make 57 roles. This checks the count only: two
// entries in swapped places still compile, and each then shows under the other's role.
static_assert(kFields.size() + 2 == kRoles.size());

}  // namespace

const dispatch::ClassInfo& PathModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<PathModel>("PathModel").roles(kRoles).build();
  return info;
}

// Covers a model whose owner never called release. After an explicit release this is a further
// call, so release has to bear being repeated.
PathModel::~PathModel() {
  release();
}

void PathModel::release() {
  for (const auto& item : items_)
    if (item) item->release();
  QAbstractListModelBase::release();
}

std::optional<dispatch::QVariant> PathModel::data(const dispatch::ModelIndex& index,
                                                  int role) const {
  // A negative row means there is nothing to answer. Past this check the row is used as an index
  // into items_ without another range test.
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  if (role == kIndexRole) return dispatch::QVariant(row);
  const auto& item = items_[static_cast<std::size_t>(row)];
  // A null item leaves its row in place but without values, except for the row number answered
  // above.
  if (!item) return std::nullopt;
  if (role == kEstimatedTimeRole) return dispatch::QVariant(item->estimatedTime());
  // The role right after "index" gives 0, processorName, and the last one gives 54, approvalL1Fee.
  // The estimated time role would give 55, one past the end, so it has to be handled before this
  // line.
  return kFields[static_cast<std::size_t>(role - kIndexRole - 1)](*item);
}

void PathModel::setItems(std::vector<std::shared_ptr<PathItem>> items) {
  beginResetModel();
  // The swap sits inside the reset, so attached views drop the old rows before they read the new
  // ones.
  auto old = std::exchange(items_, std::move(items));
  endResetModel();
  // Old items are released only after the reset ends, when views no longer show them. An item
  // found in both lists is spared: going from A, B to B, C releases A alone.
  for (const auto& item : old)
    if (item && std::find(items_.begin(), items_.end(), item) == items_.end()) item->release();
}

}  // namespace modules::main::wallet_section::send_new
