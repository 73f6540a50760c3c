#pragma once

// The addresses a test says have on-chain activity (standin_set_address_activity); every other
// address has none. At most a few thousand are kept; a reset forgets them. Any thread.

#include <string_view>

namespace standin {

bool hasAddressActivity(std::string_view address);
// False when the table is full and the address is not in it.
bool setAddressActivity(std::string_view address, bool hasActivity);
void resetAddressActivity();

}  // namespace standin
