// Any text read as the wallet's records: no crash, no hang, no leak; a failure is an ordinary
// exception, never a program fault (an index or overflow fault, exhausted memory).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "backend/collectibles/collectible_records.h"
#include "backend/router/router_records.h"
#include "backend/transactions.h"
#include "core/error.h"
#include "core/json/reading.h"
#include "core/json/records/tokens.h"
#include "core/json/records/wallet.h"
#include "fuzz/support/fuzz_check.h"
#include "services/accounts/dto/keypair.h"
#include "services/token/token.h"
#include "services/wallet_account/dto/derived_address.h"
#include "services/wallet_account/dto/wallet_account.h"

namespace {

// Runs one reader and accepts a std::exception unless core::isProgramFault names it a fault, in
// which case the check aborts the run. Each reader gets an attempt of its own, so a text that one
// refuses still reaches the next.
template <class Read>
void attempt(Read&& read) {
  try {
    read();
  } catch (const std::exception& error) {
    fuzz::check(!core::isProgramFault(error), "a wallet record fails with a program fault");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A view of the fuzzer's bytes, with no terminating NUL: readers must go by its length.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  using core::json::DecodeSetting;
  namespace records = core::json::records;
  attempt([&] { records::decodeNetworkDtos(text); });
  attempt([&] { services::token::createTokenItems(records::decodeTokenDtoList(text)); });
  attempt(
      [&] { core::json::decode<records::RefreshTokensResponse>(text, DecodeSetting::lenient); });
  attempt([&] {
    const auto lists =
        core::json::decode<records::FetchAllTokenListsResponse>(text, DecodeSetting::lenient);
    // An entry can be empty, so it is tested before it is dereferenced.
    for (const auto& list : lists.allTokenLists)
      if (list) services::token::createWalletTokenListItem(*list);
  });
  // The readers below share this one parsed value. Text that does not parse ends the input here as
  // an ordinary result, after the text readers above have run.
  const auto json = core::json::parseSignalText(text);
  if (!json) return 0;
  attempt([&] { backend::collectibles::toCollectible(*json); });
  attempt([&] { backend::collectibles::toCollectibleOwners(*json); });
  attempt([&] { backend::collectibles::toCommunityTokenMetadata(*json); });
  attempt([&] { backend::router::toTransactionPathDtoV2(*json); });
  attempt([&] {
    const auto details = backend::router::toSendDetailsDto(*json);
    // Community parameters are optional; when present, what was read is also written back as JSON,
    // which tests the writer with values the reader let through.
    if (details->communityParams)
      backend::router::deploymentParametersToJson(details->communityParams->deploymentParameters);
  });
  attempt([&] { backend::toPendingTransactionDto(*json); });
  attempt([&] { services::wallet_account::toWalletAccountDtos(*json); });
  attempt([&] { services::wallet_account::toDerivedAddressDtos(*json); });
  attempt([&] {
    // The whole walk is one attempt, so the first element that throws ends it: for [1, {}], if 1
    // is refused, {} is not read.
    if (!json->is_array()) return;
    for (const auto& keypair : *json) services::accounts::toKeypairDto(keypair);
  });
  return 0;
}
