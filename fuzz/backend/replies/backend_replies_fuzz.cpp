// Any text as the reply of each backend export the accounts, general and privacy wrappers call
// (the profile list, create, restore, login, the active account, deletion, phrases and their
// check, derivations, key conversions, message hashes, password strength and change), read by
// the wrappers and by the accounts and general services that use them. A wrapper fails only with
// the errors it documents; a service never raises and reports success only for a reply whose
// error is empty. The stand-in answers each export with the text (its reply hook).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "backend/accounts.h"
#include "backend/event_emitter.h"
#include "backend/general.h"
#include "backend/privacy.h"
#include "backend/rpc.h"
#include "core/error.h"
#include "core/json/text_parser.h"
#include "core/tasks/thread_pool.h"
#include "fuzz/support/fuzz_check.h"
#include "libmirvok.h"
#include "services/accounts/service.h"
#include "services/general/service.h"
#include "stub_bridge.h"

namespace {

using core::json::JsonNode;

void setUp() {
  static const bool done = [] {
    fuzz_support::setUpServiceTarget();
    // The key conversions print their failures on standard output.
    return std::freopen("/dev/null", "w", stdout) != nullptr;
  }();
  (void)done;
}

// The next call of the export answers `text`.
void answer(const char* name, const std::string& text) {
  standin_script_reply(name, text.c_str());
}

// The reply as the stand-in hands it over (a C string ends at its first NUL).
std::string asReply(const std::string& text) {
  return std::string(text.c_str());
}

// The reply as the wrappers read it; nothing when it is no JSON.
std::optional<JsonNode> readReply(const std::string& reply) {
  try {
    return backend::readJsonValue(reply);
  } catch (const core::Error&) {
    return std::nullopt;
  }
}

// Whether the reply is a JSON object whose "error" member is empty (or null).
bool emptyError(const std::string& reply) {
  const auto parsed = readReply(reply);
  if (!parsed || !parsed->is_object()) return false;
  const auto error = parsed->find("error");
  return error != parsed->end() &&
         (error->is_null() || (error->is_string() && error->get<std::string>().empty()));
}

// Runs a wrapper that may fail only with the backend bridge's RpcException (or, for a reply that
// is no JSON, the reader's errors): never with a program fault.
template <class Call>
void documentedFailuresOnly(const char* what, Call&& call) {
  try {
    call();
  } catch (const backend::RpcException&) {
  } catch (const core::Error& error) {
    fuzz::check(!backend::isProgramFault(error), what);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  setUp();
  standin_reset();
  const std::string text(fuzz::asText(data, size));
  const std::string reply = asReply(text);
  const auto pool = core::tasks::newThreadPool(1);
  const auto bus = std::make_shared<backend::EventEmitter>();
  const auto accounts = services::accounts::newService(bus, pool);
  const auto general = services::general::newService(bus, pool);

  // The profile list: a reply with an error is a failure naming it.
  answer("InitializeApplication", text);
  try {
    (void)backend::openedAccounts("/nonexistent");
  } catch (const backend::RpcException& error) {
    const auto parsed = readReply(reply);
    if (parsed && parsed->is_object() && parsed->contains("error") &&
        (*parsed)["error"].is_string())
      fuzz::check(error.what() == (*parsed)["error"].get<std::string>(),
                  "the profile list's failure is the reply's error");
  } catch (const core::Error& error) {
    fuzz::check(!backend::isProgramFault(error), "the profile list fails with a fault");
  }
  answer("InitializeApplication", text);
  (void)accounts->openedAccounts();

  // Create, restore and login: success only for an empty error.
  answer("CreateAccountAndLogin", text);
  const std::string created = accounts->createAccountAndLogin("password", {}, false);
  fuzz::check(created.empty() == emptyError(reply), "a create reports what its reply says");
  backend::RestoreAccountRequest restore;
  restore.mnemonic = "alpha beta gamma";
  answer("RestoreAccountAndLogin", text);
  const std::string restored = accounts->restoreAccountAndLogin(restore);
  fuzz::check(restored.empty() == emptyError(reply), "a restore reports what its reply says");
  services::accounts::AccountDto profile;
  profile.keyUid = "0x" + std::string(64, 'a');
  answer("LoginAccount", text);
  accounts->login(profile, "0xhash");
  answer("GetActiveAccount", text);
  (void)accounts->fetchLoggedInAccount();
  answer("DeleteMultiaccount", text);
  const std::string deleted = accounts->deleteMultiaccount(profile.keyUid);
  fuzz::check(deleted.empty() == emptyError(reply), "a deletion reports what its reply says");

  // Phrases, keys and derivations.
  answer("GetRandomMnemonic", text);
  (void)accounts->getRandomMnemonic();
  answer("ValidateMnemonic", text);
  (void)accounts->validateMnemonic("alpha beta gamma");
  const std::vector<std::string> paths{"m/44'/60'/0'/0/0", "m/43'/60'/1581'/0'/0"};
  answer("CreateAccountFromMnemonicAndDeriveAccountsForPaths", text);
  (void)accounts->createAccountFromMnemonicAndDeriveAccountsForPaths("alpha beta", paths);
  answer("CreateAccountFromPrivateKey", text);
  (void)accounts->createAccountFromPrivateKey("0x01");
  answer("DeriveAccountsPublicInfoFromExtendedPublicKeyForPaths", text);
  (void)accounts->deriveAccountsPublicInfoFromExtendedPublicKeyForPaths("xpub", paths);
  answer("DeriveExtendedPublicKeyAtPath", text);
  (void)accounts->deriveExtendedPublicKeyAtPath("alpha beta");
  answer("ConvertToRegularAccount", text);
  documentedFailuresOnly("a conversion to a regular profile fails with a fault", [] {
    (void)backend::convertQuenletProfileKeypairToRegular("alpha beta", "0xold", "0xnew");
  });
  answer("ConvertToQuenletAccount", text);
  documentedFailuresOnly("a conversion to the card fails with a fault", [] {
    (void)backend::convertRegularProfileKeypairToQuenlet(JsonNode::object(), JsonNode::object(),
                                                         "uid", "0xold", "0xnew");
  });

  // Key conversions: a reply that is JSON is the backend's error, any other the key itself.
  const backend::RpcTextResponse converted = backend::conversionResponse(text);
  const bool isJson = core::json::parseJsonText(text).has_value();
  fuzz::check(isJson == (converted.error != nullptr), "a JSON reply is a conversion's error");
  fuzz::check(isJson || converted.result == text, "any other reply is the converted key");
  for (const char* name : {"MultiformatSerializePublicKey", "MultiformatDeserializePublicKey",
                           "CompressPublicKey", "DecompressPublicKey"})
    answer(name, text);
  (void)backend::compressPk("0x04ab");
  (void)backend::decompressPk("zQ3sh");
  (void)backend::compressCommunityKey("0x02ab");
  (void)backend::decompressCommunityKey("zQ3sh");

  // General and privacy.
  answer("HashMessage", text);
  (void)backend::hashMessage("message");
  answer("GetPasswordStrengthScore", text);
  const std::int64_t score = general->getPasswordStrengthScore("password", "user");
  (void)score;
  answer("ChangeDatabasePasswordV2", text);
  documentedFailuresOnly("a password change fails with a fault", [&] {
    (void)backend::changeDatabasePassword(profile.keyUid, "0xold", "0xnew");
  });

  general->release();
  accounts->release();
  core::tasks::teardown(*pool);
  standin_reset();
  return 0;
}
