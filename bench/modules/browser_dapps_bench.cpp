// The browser's dApp list over a bridge that does nothing: fetchDapps rebuilds the list from
// 2,000 and 4,000 permission records naming 500 and 1,000 dApps (four records each, with four
// of 200 watch-only wallet accounts). The goal: 4,000 records cost at most 2.2 times 2,000 (a
// record finds its dApp's row through an index, not by a scan of the list built so far).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/event_emitter.h"
#include "bench_fixtures.h"
#include "modules/main/browser_section/dapps/module.h"
#include "services/dapp_permissions/service.h"
#include "services/wallet_account/service.h"

namespace {

namespace bs = modules::main::browser_section;
namespace sd = services::dapp_permissions;

constexpr int kAccounts = 200;
constexpr int kRecordsPerDapp = 4;

class RootDouble : public bs::ModuleInterface {
 public:
  void dappsDidLoad() override {}
};

std::string addressOf(int account) {
  std::string digits = std::to_string(account);
  return "0x" + std::string(40 - digits.size(), 'a') + digits;
}

void BM_FetchDapps(benchmark::State& state) {
  bench_fixtures::installQuietBridge();
  const int records = static_cast<int>(state.range(0));
  const int dapps = records / kRecordsPerDapp;
  auto bus = std::make_shared<backend::EventEmitter>();
  auto walletAccounts = services::wallet_account::newService(bus, nullptr, nullptr, nullptr,
                                                             nullptr, nullptr, nullptr);
  for (int a = 0; a < kAccounts; ++a) {
    auto account = std::make_shared<services::wallet_account::WalletAccountDto>();
    account->address = addressOf(a);
    account->name = "account " + std::to_string(a);
    account->position = a;
    walletAccounts->storeWatchOnlyAccount(account);
  }
  // Record j: dApp j % dapps, its (j / dapps)-th account; names first occur in order.
  std::vector<sd::DappDto> list;
  for (int j = 0; j < records; ++j) {
    const int dapp = j % dapps;
    const int nth = j / dapps;
    list.push_back({"dapp-" + std::to_string(dapp) + ".example",
                    addressOf((dapp + nth * (kAccounts / kRecordsPerDapp)) % kAccounts),
                    {nth == 0 ? sd::DappPermission::Web3 : sd::DappPermission::ContactCode}});
  }
  auto permissions = sd::newService();
  permissions->storeFetched(list);

  modules::main::Services services;
  services.events = bus;
  services.dappPermissionsService = permissions;
  services.walletAccountService = walletAccounts;
  RootDouble root;
  bs::dapps::Module module(root, services);
  module.load();
  for (auto _ : state) {
    module.fetchDapps();
    benchmark::DoNotOptimize(module.view().dappsModel().rowCount());
  }
  state.counters["dapps"] = static_cast<double>(module.view().dappsModel().rowCount());
  state.counters["accounts"] =
      static_cast<double>(module.view().dappsModel().items().at(0).accounts->accounts().size());
  module.release();
  walletAccounts->release();
}
BENCHMARK(BM_FetchDapps)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
