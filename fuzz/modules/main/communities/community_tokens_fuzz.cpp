// Any text QML hands the community tokens module's fee requests: airdrop lists, recipients,
// remote-destruction lists, image crops and supplies. Each reader takes the text whole or
// refuses it with an ordinary failure; a request without services records a pending action
// only for input its reader takes, and never raises, crashes, hangs or leaks.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "backend/rpc.h"
#include "core/error.h"
#include "fuzz/support/fuzz_check.h"
#include "modules/main/communities/tokens/fee_inputs.h"
#include "modules/main/communities/tokens/module.h"
#include "stub_bridge.h"

namespace {

namespace tokens = modules::main::communities::tokens;

class CommunitiesDouble : public modules::main::communities::ModuleInterface {};

// Whether the reader takes the text; a refusal must be an ordinary failure.
template <class Read>
bool takes(Read&& read) {
  try {
    read();
    return true;
  } catch (const core::Error& error) {
    fuzz::check(!core::isProgramFault(error), "a reader refuses with a fault");
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::setUpServiceTarget();
  const std::string text(fuzz::asText(data, size));
  std::optional<core::json::JsonNode> parsed;
  try {
    parsed = backend::readJsonValue(text);
  } catch (const std::exception&) {
  }
  const bool array = parsed && parsed->is_array();

  std::size_t airdropEntries = 0;
  if (takes([&] { airdropEntries = tokens::readAirdropList(text).size(); }))
    fuzz::check(array && airdropEntries == parsed->size(), "one airdrop entry per element");
  std::size_t wallets = 0;
  if (takes([&] { wallets = tokens::readWalletAddresses(text).size(); }))
    fuzz::check(array && wallets == parsed->size(), "one wallet per element");
  std::size_t burns = 0;
  const bool burnList = takes([&] { burns = tokens::readBurnList(text).size(); });
  if (burnList) fuzz::check(array && burns == parsed->size(), "one burn entry per element");
  if (takes([&] { tokens::readImagePath(text); }))
    fuzz::check(parsed && parsed->is_object(), "a crop is an object");
  takes([&] { tokens::readSupply(text); });

  CommunitiesDouble parent;
  tokens::Module module(parent, modules::main::Services{});
  module.computeAirdropFee("u", text, text, "0xa");
  fuzz::check(module.tempContractAction() == tokens::ContractAction::Unknown,
              "no airdrop without the tokens' service");
  module.computeDeployCollectiblesFee("u", text, "0xa", text, text, text, text, true, true, true,
                                      10, text);
  module.computeDeployTokenOwnerFee("u", text, "0xa", text, text, 10, text);
  fuzz::check(module.tempContractAction() == tokens::ContractAction::Unknown,
              "no deployment without the community's owner and master tokens");
  module.computeSelfDestructFee("u", text, "1_0xc", "0xa");
  fuzz::check((module.tempContractAction() == tokens::ContractAction::SelfDestruct) ==
                  (burnList && burns > 0),
              "a remote destruction is pending only for a list its reader takes");
  module.release();
  return 0;
}
