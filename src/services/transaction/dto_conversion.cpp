// The route conversion: the router's paths into the older form the send screens show, the
// route's fee and time summary, and the costs of a community token transaction.
#include <algorithm>
#include <map>
#include <string>

#include "backend/guarded.h"
#include "core/logging/log.h"
#include "global/text_helpers.h"
#include "global/wei.h"
#include "services/currency/currency_amount.h"
#include "services/currency/service.h"
#include "services/settings/service.h"
#include "services/token/service.h"
#include "services/token/token.h"
#include "services/transaction/service.h"

namespace services::transaction {

using backend::GasFeesDto;
using backend::TransactionPathDto;
using core::types::UInt256;

namespace {

// The amount with `decimals` decimals, as a number.
double units(const UInt256& amount, std::int64_t decimals) {
  // Goes through decimal text, so 1500000000 with 9 decimals gives 1.5. A double cannot hold every
  // 256-bit amount exactly, so sums that must be exact are made on UInt256 first. std::stod throws
  // on text it cannot read.
  return std::stod(global::weiToEth(amount, decimals));
}

void fillOldPath(const TransactionPathDtoV2& p, TransactionPathDto& old) {
  old.bridgeName = p.processorName;
  old.fromNetwork = p.fromChain;
  old.toNetwork = p.toChain;
  old.fromToken = p.fromToken;
  old.toToken = p.toToken;
  old.amountIn = p.amountIn;
  old.amountOut = p.amountOut;
  old.gasAmount = static_cast<std::uint64_t>(p.txGasAmount);
  const backend::router::FeeLevelsDto levels = p.suggestedLevelsForMaxFeesPerGas
                                                   ? *p.suggestedLevelsForMaxFeesPerGas
                                                   : backend::router::FeeLevelsDto{};
  auto fees = std::make_shared<GasFeesDto>();
  // Nine decimals turn wei into gwei, the unit gasTimeEstimate expects when it converts these fees
  // back with amountToWei(…, 9). Both places must change together.
  fees->baseFee = units(p.txBaseFee, 9);
  fees->maxPriorityFeePerGas = units(p.txPriorityFee, 9);
  fees->maxFeePerGasL = units(levels.low, 9);
  fees->maxFeePerGasM = units(levels.medium, 9);
  fees->maxFeePerGasH = units(levels.high, 9);
  fees->l1GasFee = units(p.txL1Fee, 9);
  fees->eip1559Enabled = true;
  old.gasFees = std::move(fees);
  // A token without decimals still has its fees read with one.
  const std::int64_t dec = p.fromToken.decimals == 0 ? 1 : p.fromToken.decimals;
  // Both fees are counted in the source token, not in the native coin: with 6 decimals, 1500000
  // and 500000 add up to 2.0.
  old.tokenFees = units(p.txTokenFees, dec) + units(p.txBonderFees, dec);
  old.bonderFees = global::weiToEth(p.txBonderFees, dec);
  old.txBonderFees = p.txBonderFees;
  old.estimatedTime = p.txEstimatedTime;
  // Approval time counts only for Paraswap, and Hop gets one extra unit; for any other processor
  // the time is the transaction's own estimate.
  if (p.processorName == "Paraswap") old.estimatedTime += p.approvalEstimatedTime;
  if (p.processorName == "Hop") old.estimatedTime += 1;
  old.amountInLocked = p.amountInLocked;
  old.approvalRequired = p.approvalRequired;
  // Unlike the gwei fees above, this is in whole native coins, hence 18 decimals: 50000 gas at a
  // medium level of 20 gwei is 50000 × 0.00000002 = 0.001, plus the approval's L1 fee.
  // gasTimeEstimate adds it without converting.
  old.approvalGasFees = static_cast<double>(p.approvalGasAmount) * units(levels.medium, 18) +
                        units(p.approvalL1Fee, 18);
  old.approvalAmountRequired = p.approvalAmountRequired;
  old.approvalContractAddress = p.approvalContractAddress;
}

// A range test on the enumerators' order: the community send types must stay contiguous between
// these two, or a type placed outside gets no costs and an unrelated one placed inside does.
bool isCommunitySendType(SendType type) {
  return type >= SendType::CommunityBurn && type <= SendType::CommunitySetSignerPubKey;
}

// Adds up fees and time over all paths, so the time is that of running them one after another.
// Token fees are summed as plain numbers, each in its own path's token.
std::shared_ptr<backend::FeesDto> gasTimeEstimate(
    const std::vector<std::shared_ptr<TransactionPathDto>>& best) {
  auto fees = std::make_shared<backend::FeesDto>();
  for (const auto& path : best) {
    const GasFeesDto gas = path->gasFees ? *path->gasFees : GasFeesDto{};
    const double price = gas.eip1559Enabled ? gas.maxFeePerGasM : gas.gasPrice;
    // The gwei price becomes wei per gas and is multiplied as an integer: 20 gwei × 21000 gas =
    // 420000000000000 wei, which is 0.00042 of the native coin. The L1 fee is also held in gwei
    // and takes the same way back through wei.
    const UInt256 gasCost = core::types::mul(global::amountToWei(price, 9), path->gasAmount);
    fees->totalFeesInNativeCrypto += units(gasCost, 18);
    fees->totalFeesInNativeCrypto += units(global::amountToWei(gas.l1GasFee, 9), 18);
    fees->totalFeesInNativeCrypto += path->approvalGasFees;
    fees->totalTokenFees += path->tokenFees;
    fees->totalTime += path->estimatedTime;
  }
  return fees;
}

}  // namespace

std::vector<std::shared_ptr<TransactionPathDto>> convertToOldPath(
    const std::vector<std::shared_ptr<TransactionPathDtoV2>>& paths) {
  std::vector<std::shared_ptr<TransactionPathDto>> out;
  for (const auto& path : paths) {
    // Each input path yields one output record, even when it is null or its conversion fails; a
    // failed one keeps the fields filled before the failure and the defaults for the rest.
    auto old = std::make_shared<TransactionPathDto>();
    backend::guarded(
        [&] {
          if (path) fillOldPath(*path, *old);
        },
        [](const std::string& text) {
          LOG_ERROR(core::logging::noTopic, "Error converting to old path", "msg", text);
        });
    out.push_back(std::move(old));
  }
  // Orders by source chain id; the sort is stable, so paths from the same chain keep the router's
  // order.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return a->fromNetwork.chainId < b->fromNetwork.chainId;
  });
  return out;
}

// Builds the answer for a finished request and for a failed one alike: failRequest passes an empty
// route with an error code, which leaves the networks empty and the sums at their initial values.
void Service::prepareSuggestedRoutes(
    std::string_view uuid, const std::vector<std::shared_ptr<TransactionPathDtoV2>>& route,
    std::string_view routeRaw, std::string_view errCode, std::string_view errDescription) {
  auto best = convertToOldPath(route);
  // After the sort this is the path with the lowest source chain id, not necessarily the first one
  // the router listed.
  if (!best.empty()) best.front()->isFirstSimpleTx = true;
  for (const auto& path : best)
    if (path->bridgeName != "Transfer") path->isFirstBridgeTx = true;

  auto args = std::make_shared<SuggestedRoutesArgs>();
  backend::SuggestedRoutesDto& routes = args->suggestedRoutes;
  routes.gasTimeEstimate = gasTimeEstimate(best);
  // Keyed by destination chain, so the networks come out in ascending chain id. Amounts 5 and 7 to
  // chain 10 and 3 to chain 1 give the entries 1: 3 and 10: 12, with 15 to receive in total.
  std::map<std::int64_t, std::shared_ptr<backend::SendToNetwork>> toNetworks;
  for (const auto& path : best) {
    routes.amountToReceive = core::types::add(routes.amountToReceive, path->amountOut);
    auto& entry = toNetworks[path->toNetwork.chainId];
    if (!entry) {
      entry = std::make_shared<backend::SendToNetwork>();
      entry->chainId = path->toNetwork.chainId;
      entry->chainName = path->toNetwork.chainName;
      entry->iconUrl = path->toNetwork.iconUrl;
      entry->amountOut = path->amountOut;
    } else {
      entry->amountOut = core::types::add(entry->amountOut, path->amountOut);
    }
  }
  for (auto& [chainId, entry] : toNetworks) routes.toNetworks.push_back(std::move(entry));
  // `best` is moved away here, so the estimate and the loops that read it have to come before.
  routes.best = std::move(best);
  routes.bestRoute = route;
  routes.rawBest = std::string(routeRaw);

  args->uuid = std::string(uuid);
  // The router's answer is not asked for the type; it is that of the latest request. This holds
  // because failRequest and onSuggestedRoutes compare the uuid before calling.
  args->sendType = lastRequestForSuggestedRoutes_.second;
  args->routes = route;
  args->errCode = std::string(errCode);
  args->errDescription = std::string(errDescription);
  if (isCommunitySendType(args->sendType)) addCommunityCosts(*args, route);
  suggestedRoutesReady(std::move(args));
}

void Service::addCommunityCosts(SuggestedRoutesArgs& args,
                                const std::vector<std::shared_ptr<TransactionPathDtoV2>>& route) {
  // The first path's chain sets the native coin for all costs, totals included; chain 1 stands in
  // when the route is empty or its first entry is null.
  const std::int64_t chain = !route.empty() && route.front() ? route.front()->fromChain.chainId : 1;
  const auto native = token::createNativeTokenItem(chain);
  const auto formatOf = [&](std::string_view key) {
    return currencyService_ ? currencyService_->getCurrencyFormat(key)
                            : currency::newCurrencyFormatDto(key, key);
  };
  const currency::CurrencyFormatDto nativeFormat = formatOf(native->key);
  const std::string userCurrency = settingsService_ ? settingsService_->getCurrency() : "USD";
  const currency::CurrencyFormatDto fiatFormat = formatOf(userCurrency);
  // Stays 0 when there is no token service or no price for the coin, and the fiat costs then show
  // as 0 while the native ones remain right.
  double price = 0;
  if (tokenService_) {
    const auto& prices = tokenService_->tokenPriceTable();
    if (const auto found = prices.find(native->key); found != prices.end()) price = found->second;
  }
  const auto nativeAmount = [&](double amount) {
    return currency::newCurrencyAmount(amount, native->key, native->symbol,
                                       static_cast<int>(nativeFormat.displayDecimals),
                                       nativeFormat.stripTrailingZeroes);
  };
  // Takes an amount in the native coin, not in fiat: 0.002 at a price of 3000 becomes 6 in the
  // user's currency.
  const auto fiatAmount = [&](double amount) {
    return currency::newCurrencyAmount(amount * price, "", fiatFormat.key,
                                       static_cast<int>(fiatFormat.displayDecimals),
                                       fiatFormat.stripTrailingZeroes);
  };
  UInt256 total;
  for (const auto& path : route) {
    if (!path) continue;
    const double cost = units(path->txTotalFee, 18);
    args.costPerPath.push_back(
        {global::joinWithUnderscore(path->fromChain.chainId, path->usedContractAddress),
         nativeAmount(cost), fiatAmount(cost)});
    // Summed in wei and converted once after the loop, so rounding of the single costs does not
    // add up. With an empty route the list stays empty but both totals are still set.
    total = core::types::add(total, path->txTotalFee);
  }
  const double totalCost = units(total, 18);
  args.totalCostNativeCryptoCurrency = nativeAmount(totalCost);
  args.totalCostFiatCurrency = fiatAmount(totalCost);
}

}  // namespace services::transaction
