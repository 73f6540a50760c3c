/*
 * Registers the password check, the message signing and the settings read, each acting on the
 * profile logged in when the call arrives, because loggedInKeyUid runs inside the handlers and not
 * at registration.
 */
#include "crypto.h"
#include "methods.h"
#include "store.h"

namespace standin {

// Throws instead of answering an empty uid, so a handler stops here before it looks up records for
// nobody.
std::string loggedInKeyUid() {
  auto keyUid = activeKeyUid();
  if (!keyUid) throw RpcFailure(-32000, "no account is logged in");
  return *keyUid;
}

void addAccountMethods(MethodTable& table) {
  table["accounts_verifyPassword"] = [](const Json& params) {
    const Json& password = param(params, 0);
    if (!password.is_string())
      throw RpcFailure(-32602, "invalid params: the password must be a string");
    return Json(
        passwordMatches(requiredPasswordRecord(loggedInKeyUid()), password.get<std::string>()));
  };
  // A signature made of digests of the profile, the address and the data: "0x", r, s and v
  // ("00" or "01"), 130 hex digits in all. Only the profile's password signs.
  table["wallet_signMessage"] = [](const Json& params) {
    const Json& data = param(params, 0);
    const Json& address = param(params, 1);
    const Json& password = param(params, 2);
    if (!data.is_string() || !address.is_string() || !password.is_string())
      throw RpcFailure(-32602, "invalid params: data, address and password must be strings");
    const std::string keyUid = loggedInKeyUid();
    if (!passwordMatches(requiredPasswordRecord(keyUid), password.get<std::string>()))
      throw RpcFailure(-32000, "could not decrypt key with given password");
    // Nothing random goes in, so the same profile, address and data give the same signature each
    // time.
    const std::string label = "mirvok-standin-signature\n" + keyUid + "\n" +
                              address.get<std::string>() + "\n" + data.get<std::string>();
    const std::string s = sha256Hex(label + "\ns");
    // The character code of the last digit of s picks v: '7' - '0' is 7, which is odd and gives
    // "01", while '4' gives "00".
    const bool odd = (s.back() - '0') & 1;
    return Json("0x" + sha256Hex(label + "\nr") + s + (odd ? "01" : "00"));
  };
}

void addSettingsMethods(MethodTable& table) {
  table["settings_getSettings"] = [](const Json&) { return storedSettings(loggedInKeyUid()); };
}

}  // namespace standin
