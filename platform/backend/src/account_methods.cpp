/*
 * Fills the method table with handlers that check the logged-in profile's password and return its
 * settings; both fail with -32000 when no one is logged in.
 */
#include "methods.h"
#include "store.h"

namespace standin {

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
    auto record = passwordRecord(loggedInKeyUid());
    // A profile with no password record answers false, just like a wrong password; the has_value()
    // test must come first.
    return Json(record.has_value() && passwordMatches(*record, password.get<std::string>()));
  };
}

void addSettingsMethods(MethodTable& table) {
  table["settings_getSettings"] = [](const Json&) { return storedSettings(loggedInKeyUid()); };
}

}  // namespace standin
