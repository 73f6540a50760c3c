#pragma once

#include <string_view>

// The contacts service's task procedures; each runs on a pool worker with its argument's text,
// touches nothing but the backend, and always finishes (unless the application quits).
namespace services::contacts {

// "tevuext_contacts": {"response": the reply, "error": ""} or {"error": message}.
void asyncFetchContactsTask(std::string_view argEncoded);
// An ENS name, or a key checked without the backend: {"id", "address", "uuid", "reason"}.
void lookupContactTask(std::string_view argEncoded);
// "tevuext_requestContactInfoFromMailserver": {"publicKey", "response", "error": ""} or
// {"publicKey", "error": message}.
void asyncRequestContactInfoTask(std::string_view argEncoded);
// "tevuext_getProfileShowcaseForContact": {"publicKey", "validated", "response", "error": ""}
// or {"publicKey", "validated", "error": message}.
void asyncGetProfileShowcaseForContactTask(std::string_view argEncoded);
// "tevuext_getProfileShowcaseAccountsByAddress": {"response": the result, "error": ""} or
// {"response": "", "error": message}.
void fetchProfileShowcaseAccountsTask(std::string_view argEncoded);

}  // namespace services::contacts
