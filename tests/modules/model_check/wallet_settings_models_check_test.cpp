// The wallet settings' accounts model and the networks screen's two models through the model
// check (tests/support/model_check.h), over the real bridge offscreen: first the fault it found
// (a drag onto the row itself began a move Qt refused and then ended it, which crashed), then
// each driven by random operations with small values from a fixed seed. The bridge is
// model_check_test.cpp's, in the same program.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/main/profile_section/wallet/accounts/model.h"
#include "modules/main/wallet_section/networks/models.h"
#include "services/network/network_item.h"
#include "support/model_check.h"

namespace {

using Lines = std::vector<std::string>;
using test_support::coin;
using test_support::ModelCheck;
using test_support::pick;
using test_support::Random;
using test_support::upTo;

namespace accounts = modules::main::profile_section::wallet::accounts;
namespace networks = modules::main::wallet_section::networks;
namespace network = services::network;

constexpr int kSteps = 300;
constexpr std::uint32_t kSeed = 20250611;

[[maybe_unused]] const bool covered = test_support::coverModels(
    {&accounts::Model::staticClassInfo(), &networks::Model::staticClassInfo(),
     &networks::RpcProvidersModel::staticClassInfo()});

const std::vector<std::string> names{"", "x", "y"};

accounts::ItemPtr account(const std::string& address, const std::string& name) {
  return modules::shared::newWalletAccountItem(name, address, "primary", "", "generated",
                                               "m/44'/60'/0'/0/0", "k", false, 0, "fully", false,
                                               false);
}

Lines addressesOf(const accounts::Model& model) {
  Lines out;
  for (const auto& item : model.items()) out.push_back(item->address());
  return out;
}

// ---- the fault it found ----

// Every (from, to) of a three-row list, rows outside it too, with and without a persistent
// index held (a view's current item): the call returns, a move onto the same row or outside
// the rows changes nothing, every other move lands the row at `to`.
TEST(WalletSettingsModelsCheck, EveryMoveOfThreeRowsReturnsAndOnlyRealMovesMove) {
  for (const bool holding : {false, true}) {
    for (int from = -1; from <= 3; ++from) {
      for (int to = -1; to <= 3; ++to) {
        SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to) +
                     (holding ? " holding row 1" : ""));
        auto model = dispatch::make<accounts::Model>();
        model->setRows({account("0xa", "A"), account("0xb", "B"), account("0xc", "C")});
        ModelCheck check(*model);
        if (holding) check.holdRow(1);
        check.run("moveItem", [&] { model->moveItem(from, to); });
        EXPECT_EQ(check.faults(), Lines{});
        Lines expected{"0xa", "0xb", "0xc"};
        if (from >= 0 && from <= 2 && to >= 0 && to <= 2 && from != to) {
          const std::string moved = expected[static_cast<std::size_t>(from)];
          expected.erase(expected.begin() + from);
          expected.insert(expected.begin() + to, moved);
        }
        EXPECT_EQ(addressesOf(*model), expected);
        // The list still works after it.
        check.run("onUpdatedAccount", [&] { model->onUpdatedAccount(*account("0xb", "B2")); });
        EXPECT_EQ(check.faults(), Lines{});
        model->release();
      }
    }
  }
}

// ---- driven at random ----

const std::vector<std::string> addresses{"0xa", "0xb", "0xc", "0xd"};

TEST(WalletSettingsModelsCheck, TheAccounts) {
  auto model = dispatch::make<accounts::Model>();
  ModelCheck check(*model);
  const auto someRow = [&](Random& r) {
    return upTo(r, static_cast<int>(model->items().size()) + 1) - 1;
  };
  check.drive(
      {{"setRows",
        [&](Random& r) {
          std::vector<accounts::ItemPtr> rows;
          for (const auto& address : addresses)
            if (coin(r)) rows.push_back(account(address, pick(r, names)));
          model->setRows(std::move(rows));
        }},
       {"onUpdatedAccount",
        [&](Random& r) { model->onUpdatedAccount(*account(pick(r, addresses), pick(r, names))); }},
       {"moveItem", [&](Random& r) { model->moveItem(someRow(r), someRow(r)); }},
       {"moveItem onto its row",
        [&](Random& r) {
          const int row = someRow(r);
          model->moveItem(row, row);
        }}},
      kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

network::RpcProviderItemPtr provider(Random& r, std::int64_t chainId) {
  network::RpcProviderDto dto;
  dto.id = upTo(r, 9);
  dto.chainId = chainId;
  dto.name = pick(r, names);
  dto.url = "https://rpc.invalid/" + pick(r, names);
  dto.isEnabled = coin(r);
  return network::newRpcProviderItem(dto);
}

network::NetworkItemPtr chain(Random& r) {
  network::NetworkDto dto;
  dto.chainId = pick(r, std::vector<std::int64_t>{1, 10, 42161, 11155111});
  dto.layer = dto.chainId == 1 ? 1 : 2;
  dto.chainName = pick(r, names);
  dto.isTest = dto.chainId == 11155111;
  dto.isEnabled = coin(r);
  dto.isActive = coin(r);
  return network::newNetworkItem(dto);
}

// Both models read the service's lists at every request; a reset tells QML they changed.
TEST(WalletSettingsModelsCheck, TheNetworksAndTheirProviders) {
  std::vector<network::NetworkItemPtr> chains;
  std::vector<network::RpcProviderItemPtr> providers;
  std::vector<std::shared_ptr<dispatch::QObjectBase>> made;
  const networks::NetworksDataSource source{
      [&]() -> const std::vector<network::NetworkItemPtr>& { return chains; },
      [&]() -> const std::vector<network::RpcProviderItemPtr>& { return providers; }};
  auto model = dispatch::make<networks::Model>(source);
  auto rpcModel = dispatch::make<networks::RpcProvidersModel>(source);
  ModelCheck check(*model);
  ModelCheck rpcCheck(*rpcModel);
  const auto refetch = [&](Random& r) {
    chains.clear();
    providers.clear();
    for (int i = upTo(r, 3); i > 0; --i) {
      chains.push_back(chain(r));
      made.push_back(chains.back());
      for (int p = upTo(r, 2); p > 0; --p) {
        providers.push_back(provider(r, chains.back()->chainId()));
        made.push_back(providers.back());
      }
    }
    model->reset();
    rpcModel->reset();
  };
  check.drive({{"networks fetched", refetch}}, kSteps / 3, kSeed);
  rpcCheck.drive({{"networks fetched", refetch}}, kSteps / 3, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  EXPECT_EQ(rpcCheck.faults(), Lines{});
  for (const auto& object : made) object->release();
  model->release();
  rpcModel->release();
}

}  // namespace
