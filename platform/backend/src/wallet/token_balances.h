#pragma once

#include <cstdint>
#include <string_view>

#include "text.h"

// The stand-in's token balances: one table of (address, chain id, contract) -> amount, filled
// by standin_set_token_balance, and the evaluation of a community's token criteria against it
// (ENS criteria against the ENS table). Addresses and contracts compare without ASCII case.
// Bounded; forgotten by standin_reset.
namespace standin {

void setTokenBalance(std::string_view address, std::int64_t chainId, std::string_view contract,
                     std::string_view amount);
// The amount held, 0 when none was set.
long double tokenBalance(std::string_view address, std::int64_t chainId, std::string_view contract);
void resetTokenBalances();

// Whether one of the addresses meets every criterion of the permission (a criterion in the
// backend's form: "type", "contract_addresses", "amount", "ens_pattern").
bool permissionMet(const Json& permission, const Json& addresses);

}  // namespace standin
