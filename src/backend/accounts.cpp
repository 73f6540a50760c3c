/*
 * Wraps the backend library's account calls: a method builds a JSON request, sends it as compact
 * text, and turns the text that comes back into a response record. Most calls run inside one of
 * two guards, which differ in the failures they log and turn into RpcException; updateAccount and
 * addAccount go through callPrivateRPC without a guard. The public-key conversions work the other
 * way round from the rest, since a reply that parses as JSON means failure there and plain text is
 * the result. The last four of them reduce that to a text that is empty on failure and print the
 * reason to standard output.
 */
#include "backend/accounts.h"

#include <cstdio>
#include <mutex>

#include "backend/lib_bindings.h"
#include "core/config/runtime_values.h"
#include "core/json/text_parser.h"
#include "core/logging/log.h"

namespace backend {

namespace topics = core::logging::topics;

namespace {

// The log message shared by the guarded calls that have no message of their own; the method name
// is logged beside it to tell them apart.
constexpr std::string_view rpcFailed = "error doing rpc request";

JsonNode pathsToJson(const std::vector<std::string>& paths) {
  JsonNode out = JsonNode::array();
  for (const auto& path : paths) out.push_back(path);
  return out;
}

// Sets the result alone. An "error" member inside the backend's reply is therefore not lifted out:
// it stays within the result, and the caller has to look for it there.
RpcResponse withResult(JsonNode result) {
  RpcResponse response;
  response.result = std::move(result);
  return response;
}

// Runs a call whose RpcException is logged and raised again; other failures
// (a reply that is not JSON, say) reach the caller untouched.
template <class Call>
RpcResponse guardRpc(std::string_view operation, std::string_view message, bool withMethod,
                     Call&& call) {
  // The work must happen inside `call` to be covered. Request text built before the guard, as in
  // loginAccount, fails outside it and is not logged here.
  try {
    return call();
  } catch (const RpcException& error) {
    if (withMethod) {
      LOG_ERROR(topics::rpcAccounts, message, "methodName", operation, "exception",
                std::string_view(error.what()));
    } else {
      LOG_ERROR(topics::rpcAccounts, message, "exception", std::string_view(error.what()));
    }
    // A new exception is raised from the message alone, so callers get a plain RpcException
    // whatever more specific type was caught.
    throw RpcException(error.what());
  }
}

// Runs a call of which every failure, program faults included, is logged and
// raised as RpcException.
template <class Call>
RpcResponse guardAll(std::string_view operation, Call&& call) {
  // Used where the reply goes through decodeRpcResponse. A caller of those methods has just
  // RpcException to handle, whereas with guardRpc a parse failure arrives under its own type.
  try {
    return call();
  } catch (const std::exception& error) {
    const std::string text = failureText(error);
    LOG_ERROR(topics::rpcAccounts, rpcFailed, "methodName", operation, "exception", text);
    throw RpcException(text);
  }
}

// The message of a conversion reply that is JSON: its "error" member as text.
std::string conversionError(const JsonNode& reply) {
  // {"error":"bad key"} gives bad key, and {"error":{"code":1}} gives the inner object as compact
  // text. JSON that is no object, or has no "error", falls through to the fixed message.
  if (reply.is_object()) {
    auto found = reply.find("error");
    if (found != reply.end())
      return found->is_string() ? found->get<std::string>() : compactJson(*found);
  }
  return "unexpected reply of the key conversion";
}

// Both ways a conversion can fail, an error in the response and an exception, end in a printed
// line and an empty text. Callers can test for emptiness but cannot learn the reason from the
// return value.
template <class Convert>
std::string convertOrEmpty(std::string_view name, Convert&& convert) {
  try {
    RpcTextResponse response = convert();
    if (response.error) {
      printLine("error " + std::string(name) + ": " + response.error->message);
      return {};
    }
    return response.result;
  } catch (const std::exception& error) {
    printLine("error: `" + std::string(name) + "` " + failureKind(error) +
              "  msg: " + error.what());
    return {};
  }
}

}  // namespace

// The key spellings are mixed ("key-uid" and "public-key", but "colorId") and are what the
// receiver is sent, so they must stay as they are. Many neighbouring parameters share a type, and
// their order differs from that of updateAccount and addAccount: a swapped pair would still
// compile.
JsonNode accountObject(std::string_view address, std::string_view keyUid, bool wallet, bool chat,
                       std::string_view accountType, std::string_view path,
                       std::string_view publicKey, std::string_view name, std::string_view emoji,
                       std::string_view colorId, bool hidden) {
  JsonNode out = JsonNode::object();
  out["address"] = std::string(address);
  out["key-uid"] = std::string(keyUid);
  out["wallet"] = wallet;
  out["chat"] = chat;
  out["type"] = std::string(accountType);
  out["path"] = std::string(path);
  out["public-key"] = std::string(publicKey);
  out["name"] = std::string(name);
  out["emoji"] = std::string(emoji);
  out["colorId"] = std::string(colorId);
  out["hidden"] = hidden;
  return out;
}

// Takes a copy of the published configuration's values, so a later change there does not alter
// options already made. The crash report address goes into sentryDSN.
InitializationOptions initializationOptionsFromConfig() {
  const auto& config = core::config::published();
  InitializationOptions options;
  options.mixpanelAppId = config.mixpanelAppId;
  options.mixpanelToken = config.mixpanelToken;
  options.sentryDSN = config.crashReportAddress;
  options.logLevel = config.logLevel;
  options.apiLoggingEnabled = config.apiLogging;
  options.metricsEnabled = config.metricsEnabled;
  options.metricsAddress = config.metricsAddress;
  options.tevuFleetsConfigFilePath = config.tevuFleetsConfig;
  return options;
}

// Logging is always requested as enabled, whatever the options hold. The level is the configured
// one even if the user never chose it, unlike runtimeLogLevel, which is then empty; "TRACE" goes
// out as "DEBUG".
JsonNode initializationRequestToJson(std::string_view dataDir,
                                     const InitializationOptions& options) {
  JsonNode out = JsonNode::object();
  out["dataDir"] = std::string(dataDir);
  out["mixpanelAppId"] = options.mixpanelAppId;
  out["mixpanelToken"] = options.mixpanelToken;
  out["sentryDSN"] = options.sentryDSN;
  out["logEnabled"] = true;
  out["logDir"] = "";
  out["logLevel"] = backendLogLevel(options.logLevel);
  out["apiLoggingEnabled"] = options.apiLoggingEnabled;
  out["metricsEnabled"] = options.metricsEnabled;
  out["metricsAddress"] = options.metricsAddress;
  out["tevuFleetsConfigFilePath"] = options.tevuFleetsConfigFilePath;
  return out;
}

// The library answers with the alias itself, not with JSON, so the text is stored as a string
// value without parsing.
RpcResponse generateAlias(std::string_view publicKey) {
  return guardRpc("generateAlias", rpcFailed, true,
                  [&] { return withResult(JsonNode(libGenerateAlias(publicKey))); });
}

// The request's key names belong to this call: deriveExtendedPublicKeyAtPath sends the same phrase
// as "mnemonic", not "mnemonicPhrase". The reply is parsed inside the guard, yet a parse failure
// is not an RpcException and passes through unlogged.
RpcResponse createAccountFromMnemonicAndDeriveAccountsForPaths(
    std::string_view mnemonic, const std::vector<std::string>& paths) {
  JsonNode request = JsonNode::object();
  request["mnemonicPhrase"] = std::string(mnemonic);
  request["paths"] = pathsToJson(paths);
  request["Bip39Passphrase"] = "";
  return guardRpc("createAccountFromMnemonicAndDeriveAccountsForPaths", rpcFailed, true, [&] {
    return withResult(
        readJsonValue(libCreateAccountFromMnemonicAndDeriveAccountsForPaths(compactJson(request))));
  });
}

// Works from an extended public key, so no secret is sent. The reply is decoded as a full RPC
// response, so an error it carries need not sit inside the result as it does with withResult.
RpcResponse deriveAccountsPublicInfoFromExtendedPublicKeyForPaths(
    std::string_view extendedPublicKey, const std::vector<std::string>& paths) {
  JsonNode request = JsonNode::object();
  request["extendedPublicKey"] = std::string(extendedPublicKey);
  request["paths"] = pathsToJson(paths);
  return guardAll("deriveAccountsPublicInfoFromExtendedPublicKeyForPaths", [&] {
    return decodeRpcResponse(
        libDeriveAccountsPublicInfoFromExtendedPublicKeyForPaths(compactJson(request)));
  });
}

// The whole parsed reply becomes the result, including an error the backend may have put in it.
RpcResponse createAccountFromPrivateKey(std::string_view privateKey) {
  JsonNode request = JsonNode::object();
  request["privateKey"] = std::string(privateKey);
  return guardRpc("createAccountFromPrivateKey", rpcFailed, true, [&] {
    return withResult(readJsonValue(libCreateAccountFromPrivateKey(compactJson(request))));
  });
}

RpcResponse deriveExtendedPublicKeyAtPath(std::string_view mnemonic) {
  JsonNode request = JsonNode::object();
  request["mnemonic"] = std::string(mnemonic);
  request["passphrase"] = "";
  // The path is fixed: in BIP-44 terms purpose 44, coin type 60 (Ethereum), account 0. Its three
  // levels are hardened, which cannot be derived from a public key, hence the mnemonic as input.
  request["path"] = "m/44'/60'/0'";
  return guardAll("deriveExtendedPublicKeyAtPath", [&] {
    return decodeRpcResponse(libDeriveExtendedPublicKeyAtPath(compactJson(request)));
  });
}

// The three texts are passed as separate arguments, not packed into a JSON request; two of them
// are passwords of the same type, the current one first.
RpcResponse convertQuenletProfileKeypairToRegular(std::string_view mnemonic,
                                                  std::string_view currentPassword,
                                                  std::string_view newPassword) {
  return guardRpc("convertQuenletProfileKeypairToRegular", rpcFailed, true, [&] {
    return withResult(
        readJsonValue(libConvertToRegularAccount(mnemonic, currentPassword, newPassword)));
  });
}

// Mixes both styles: the account data and settings are sent as JSON text, the card's id and the
// passwords as they are.
RpcResponse convertRegularProfileKeypairToQuenlet(const JsonNode& accountData,
                                                  const JsonNode& settings,
                                                  std::string_view quenletUid,
                                                  std::string_view currentPassword,
                                                  std::string_view newPassword) {
  return guardRpc("convertRegularProfileKeypairToQuenlet", rpcFailed, true, [&] {
    return withResult(
        readJsonValue(libConvertToQuenletAccount(compactJson(accountData), compactJson(settings),
                                                 quenletUid, currentPassword, newPassword)));
  });
}

// Logs under its own message and leaves out the method name, which the message already contains.
RpcResponse getActiveAccount() {
  return guardRpc("getActiveAccount", "getActiveAccount failed", false,
                  [] { return withResult(readJsonValue(libGetActiveAccount())); });
}

RpcResponse openedAccounts(std::string_view dataDir) {
  return openedAccounts(dataDir, initializationOptionsFromConfig());
}

// Initializes the backend application with the given data directory and options, and returns its
// reply as the result. Unlike the other guarded calls here, it inspects the reply for an error
// itself.
RpcResponse openedAccounts(std::string_view dataDir, const InitializationOptions& options) {
  const JsonNode request = initializationRequestToJson(dataDir, options);
  return guardRpc("openedAccounts", rpcFailed, true, [&] {
    JsonNode reply = readJsonValue(libInitializeApplication(compactJson(request)));
    if (reply.is_object()) {
      auto error = reply.find("error");
      // {"error":""} counts as success, and so does an "error" that is not text; both stay in the
      // result. A non-empty text is thrown inside the guard, so it is logged like a failure of the
      // call itself.
      if (error != reply.end() && error->is_string() && !error->get<std::string>().empty())
        throw RpcException(error->get<std::string>());
    }
    return withResult(std::move(reply));
  });
}

// The request text, password included, is built before the guard. The guard logs the exception's
// message and the method name, not the request.
RpcResponse createAccountAndLogin(const CreateAccountRequest& request) {
  const std::string text = compactJson(createAccountRequestToJson(request));
  return guardRpc("createAccountAndLogin", rpcFailed, true,
                  [&] { return withResult(readJsonValue(libCreateAccountAndLogin(text))); });
}

// Same course as createAccountAndLogin, with the mnemonic and any card keys added to the request
// by its writer.
RpcResponse restoreAccountAndLogin(const RestoreAccountRequest& request) {
  const std::string text = compactJson(restoreAccountRequestToJson(request));
  return guardRpc("restoreAccountAndLogin", rpcFailed, true,
                  [&] { return withResult(readJsonValue(libRestoreAccountAndLogin(text))); });
}

// Returns the backend's direct reply without judging it: an error reported as JSON is in the
// result for the caller to check.
RpcResponse loginAccount(const LoginAccountRequest& request) {
  const std::string text = compactJson(loginAccountRequestToJson(request));
  return guardRpc("loginAccount", "loginAccount failed", false,
                  [&] { return withResult(readJsonValue(libLoginAccount(text))); });
}

// The id's key is "keyUID" here, while the login request writes "keyUid".
RpcResponse deleteMultiaccount(std::string_view keyUid, std::string_view keyStoreDir) {
  JsonNode request = JsonNode::object();
  request["keyUID"] = std::string(keyUid);
  request["keyStoreDir"] = std::string(keyStoreDir);
  return guardRpc("deleteMultiaccount", rpcFailed, true, [&] {
    return withResult(readJsonValue(libDeleteMultiaccount(compactJson(request))));
  });
}

// The RPC takes a list of positional parameters, so the account object is wrapped in an array even
// though it is the sole one. The arguments are reordered to fit accountObject.
RpcResponse updateAccount(std::string_view name, std::string_view address, std::string_view path,
                          std::string_view publicKey, std::string_view keyUid,
                          std::string_view accountType, std::string_view colorId,
                          std::string_view emoji, bool wallet, bool chat, bool hidden) {
  JsonNode params = JsonNode::array();
  params.push_back(accountObject(address, keyUid, wallet, chat, accountType, path, publicKey, name,
                                 emoji, colorId, hidden));
  return callPrivateRPC("accounts_updateAccount", params);
}

// The password must be the first parameter and the account the second, since they are told apart
// by position. A new account is always sent with wallet and chat false; there is no argument for
// either.
RpcResponse addAccount(std::string_view password, std::string_view name, std::string_view address,
                       std::string_view path, std::string_view publicKey, std::string_view keyUid,
                       std::string_view accountType, std::string_view colorId,
                       std::string_view emoji, bool hidden) {
  JsonNode params = JsonNode::array();
  params.push_back(std::string(password));
  params.push_back(accountObject(address, keyUid, false, false, accountType, path, publicKey, name,
                                 emoji, colorId, hidden));
  return callPrivateRPC("accounts_addAccount", params);
}

// Tells success from failure by whether the reply parses as JSON. A key such as 0x04ab does not
// parse and becomes the result; {"error":"bad key"} does and becomes an error with code 0. Even a
// bare number would count as an error.
RpcTextResponse conversionResponse(const std::string& reply) {
  RpcTextResponse response;
  // The reply is the backend's; read in linear time, however many members it holds.
  const std::optional<JsonNode> parsed = core::json::parseJsonText(reply);
  if (!parsed) {
    response.result = reply;
  } else {
    response.error = std::make_shared<RpcError>(RpcError{0, conversionError(*parsed)});
  }
  return response;
}

// The key's own 0x is dropped so that the prefix can go before its digits: 0x04ab is sent as
// 0xe70104ab. A key without 0x gives the same text.
RpcTextResponse serializeCompressedPk(std::string_view key) {
  if (key.starts_with("0x")) key.remove_prefix(2);
  return conversionResponse(libMultiformatSerializePublicKey("0xe701" + std::string(key), "z"));
}

RpcTextResponse deserializeCompressedPk(std::string_view key) {
  // 132 characters are 0x, the 04 of an uncompressed key and 128 hex digits, so the key is already
  // in the wanted form and the library is not called.
  if (key.starts_with("0x04") && key.size() == 132) {
    RpcTextResponse response;
    response.result = std::string(key);
    return response;
  }
  RpcTextResponse response = conversionResponse(libMultiformatDeserializePublicKey(key));
  if (!response.error) {
    // A view into response.result. It stays valid below because the new text is fully built before
    // it is assigned: fe70104ab loses its first five characters and becomes 0x04ab. A reply
    // without that prefix just gains 0x.
    std::string_view decoded = response.result;
    if (decoded.starts_with("fe701")) decoded.remove_prefix(5);
    response.result = "0x" + std::string(decoded);
  }
  return response;
}

// Passes the key on as it stands, with none of the prefix handling that serializeCompressedPk
// does.
RpcTextResponse compressPublicKey(std::string_view key) {
  return conversionResponse(libCompressPublicKey(key));
}

RpcTextResponse decompressPublicKey(std::string_view key) {
  return conversionResponse(libDecompressPublicKey(key));
}

// The text form of serializeCompressedPk, for callers that need no error details. Community keys
// use compressCommunityKey instead, which takes the other library call, so the two are not
// interchangeable.
std::string compressPk(std::string_view key) {
  return convertOrEmpty("compressPk", [&] { return serializeCompressedPk(key); });
}

std::string decompressPk(std::string_view key) {
  return convertOrEmpty("decompressPk", [&] { return deserializeCompressedPk(key); });
}

std::string compressCommunityKey(std::string_view key) {
  return convertOrEmpty("compressCommunityKey", [&] { return compressPublicKey(key); });
}

std::string decompressCommunityKey(std::string_view key) {
  return convertOrEmpty("decompressCommunityKey", [&] { return decompressPublicKey(key); });
}

// The text, its newline and the flush are separate calls, so the lock, shared by all callers,
// keeps lines from different threads whole. The length is passed because a view need not end in a
// null character, and flushing shows the line at once even when output is buffered.
void printLine(std::string_view line) {
  static std::mutex outputLock;
  std::lock_guard lock(outputLock);
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace backend
