// The send screens' models through the model check (tests/support/model_check.h), over the real
// bridge offscreen, each driven by random operations with small values from a fixed seed: the
// chains a send leaves from and arrives on with the route answers applied to them, the paths of
// a router answer, and the router screen's paths. The bridge is model_check_test.cpp's, in the
// same program.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/main/wallet_section/send/network_route_model.h"
#include "modules/main/wallet_section/send/suggested_route_item.h"
#include "modules/main/wallet_section/send/suggested_route_model.h"
#include "modules/main/wallet_section/send_new/path_item.h"
#include "modules/main/wallet_section/send_new/path_model.h"
#include "services/currency/currency_amount.h"
#include "support/model_check.h"

namespace {

using Lines = std::vector<std::string>;
using test_support::coin;
using test_support::ModelCheck;
using test_support::pick;
using test_support::Random;
using test_support::upTo;

namespace send = modules::main::wallet_section::send;
namespace send_new = modules::main::wallet_section::send_new;

// Puts random calls to three send models and expects ModelCheck to report nothing. The chain list
// gets the widest mix: replaced rows, balances, preferred chains and route answers reach it in
// random order, so a call may meet an empty list or a chain without a row. The two path models are
// replaced whole at every step. Chain ids and amounts come from small shared tables, and route()
// builds the paths for both the chain list and the first path model. A model is released after its
// faults are read.
constexpr int kSteps = 300;
constexpr std::uint32_t kSeed = 20250611;

[[maybe_unused]] const bool covered = test_support::coverModels(
    {&send::NetworkRouteModel::staticClassInfo(), &send::SuggestedRouteModel::staticClassInfo(),
     &send_new::PathModel::staticClassInfo()});

// Few enough that a path often starts and ends on the same chain. The values must also fit an int,
// since setRouteEnabledChain is given them through a cast.
const std::vector<std::int64_t> chainIds{1, 10, 42161};
const std::vector<std::string> amounts{"0", "1", "25"};

// The four fields are drawn independently, so a path need not make sense as a transfer: it can
// send "1" and deliver "25", or stay on chain 10.
std::shared_ptr<send::SuggestedRouteItem> route(Random& r) {
  send::SuggestedRoute path;
  path.fromNetwork = pick(r, chainIds);
  path.toNetwork = pick(r, chainIds);
  path.amountIn = pick(r, amounts);
  path.amountOut = pick(r, amounts);
  return send::newSuggestedRouteItem(std::move(path));
}

TEST(SendModelsCheck, TheChainsOfASend) {
  auto model = dispatch::make<send::NetworkRouteModel>();
  ModelCheck check(*model);
  // Keeps the balances and paths handed to the model until the end. They are released after the
  // model, so none goes away while the model is still being driven and checked.
  std::vector<std::shared_ptr<dispatch::QObjectBase>> made;
  check.drive(
      {{"setItems",
        [&](Random& r) {
          std::vector<send::NetworkRouteItem> rows;
          // Walks the table in order and tosses a coin for each chain, so a chain has at most one
          // row and the ids stay ascending. Heads, tails, heads gives rows for 1 and 42161; a
          // later update for 10 then finds no row, which the model has to bear.
          for (const std::int64_t chainId : chainIds)
            if (coin(r))
              rows.push_back(
                  send::initNetworkRouteItem(chainId, chainId == 1 ? 1 : 2, coin(r), nullptr, ""));
          model->setItems(std::move(rows));
        }},
       {"updateTokenBalanceForChain",
        [&](Random& r) {
          // A new object at every step, even when the drawn amount equals the last one, so a row
          // can be given a different balance object with the same content.
          auto balance = services::currency::newCurrencyAmount(upTo(r, 3), "", "ETH", 2, true);
          made.push_back(balance);
          model->updateTokenBalanceForChain(pick(r, chainIds), balance);
        }},
       {"disableRouteUnpreferredChains", [&](Random&) { model->disableRouteUnpreferredChains(); }},
       {"enableRouteUnpreferredChains", [&](Random&) { model->enableRouteUnpreferredChains(); }},
       {"updateRoutePreferredChains",
        [&](Random& r) {
          // Either the empty string or a single id as text, such as "10"; lists of several ids are
          // not tried here.
          model->updateRoutePreferredChains(coin(r) ? "" : std::to_string(pick(r, chainIds)));
        }},
       {"resetPathData", [&](Random&) { model->resetPathData(); }},
       {"resetPathAmounts", [&](Random&) { model->resetPathAmounts(); }},
       {"updateFromNetworks",
        [&](Random& r) {
          // The model gets the path by reference, while made keeps the object itself alive past
          // this step.
          auto path = route(r);
          made.push_back(path);
          model->updateFromNetworks(*path, coin(r));
        }},
       {"updateToNetworks",
        [&](Random& r) {
          auto path = route(r);
          made.push_back(path);
          model->updateToNetworks(*path);
        }},
       {"setRouteEnabledChain",
        [&](Random& r) { model->setRouteEnabledChain(static_cast<int>(pick(r, chainIds))); }}},
      kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
  // Comes after the model's release on purpose: the model may have been given these objects.
  for (const auto& object : made) object->release();
}

TEST(SendModelsCheck, ThePathsOfARouterAnswer) {
  auto model = send::newSuggestedRouteModel();
  ModelCheck check(*model);
  // With setItems as the one operation, each step swaps the whole list. kSteps / 3 makes that 100
  // replacements instead of 300.
  check.drive({{"setItems",
                [&](Random& r) {
                  std::vector<std::shared_ptr<send::SuggestedRouteItem>> paths;
                  for (int i = upTo(r, 3); i > 0; --i) paths.push_back(route(r));
                  // The vector is moved in and the test keeps no handle on these paths, unlike in
                  // the chains test, so there is nothing to release afterwards but the model.
                  model->setItems(std::move(paths));
                }}},
              kSteps / 3, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

TEST(SendModelsCheck, TheRouterScreensPaths) {
  auto model = dispatch::make<send_new::PathModel>();
  ModelCheck check(*model);
  check.drive({{"setItems",
                [&](Random& r) {
                  std::vector<std::shared_ptr<send_new::PathItem>> paths;
                  for (int i = upTo(r, 3); i > 0; --i) {
                    // Declared inside the loop so that no field carries over from the previous
                    // row; what is not set below keeps its initial value.
                    backend::router::TransactionPathDtoV2 path;
                    path.processorName = coin(r) ? "Paraswap" : "Transfer";
                    path.fromChain.chainId = pick(r, chainIds);
                    path.toChain.chainId = pick(r, chainIds);
                    path.txEstimatedTime = upTo(r, 3);
                    // The cast picks the unsigned 64-bit form for UInt256. It relies on the draw
                    // not being negative, as a negative int would wrap to a huge amount.
                    path.amountIn = core::types::UInt256(static_cast<std::uint64_t>(upTo(r, 9)));
                    paths.push_back(send_new::buildPathItem(path));
                  }
                  model->setItems(std::move(paths));
                }}},
              kSteps / 3, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

}  // namespace
