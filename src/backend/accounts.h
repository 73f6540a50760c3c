#pragma once

// Backend calls about profiles, key pairs and keys: initialising the backend
// and listing the stored profiles, creating, restoring and logging in,
// deriving keys and addresses, moving the profile key pair onto or off the
// smart card, saving wallet accounts, and converting public keys between the
// stored uncompressed form and the compressed form users see.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/account_requests.h"
#include "backend/rpc.h"

namespace backend {

// A reply whose result is a text (the key conversions). An error has code 0
// and the backend's message.
struct RpcTextResponse {
  std::string jsonrpc;
  std::string result;
  std::int64_t id = 0;
  std::shared_ptr<RpcError> error;
};

// The values of the backend's initialisation object besides the data folder.
struct InitializationOptions {
  std::string mixpanelAppId;
  std::string mixpanelToken;
  std::string sentryDSN;
  std::string logLevel;
  bool apiLoggingEnabled = false;
  bool metricsEnabled = false;
  std::string metricsAddress;
  std::string tevuFleetsConfigFilePath;
};

// The published configuration's values.
InitializationOptions initializationOptionsFromConfig();
JsonNode initializationRequestToJson(std::string_view dataDir,
                                     const InitializationOptions& options);

RpcResponse generateAlias(std::string_view publicKey);
RpcResponse createAccountFromMnemonicAndDeriveAccountsForPaths(
    std::string_view mnemonic, const std::vector<std::string>& paths);
RpcResponse deriveAccountsPublicInfoFromExtendedPublicKeyForPaths(
    std::string_view extendedPublicKey, const std::vector<std::string>& paths);
RpcResponse createAccountFromPrivateKey(std::string_view privateKey);
RpcResponse deriveExtendedPublicKeyAtPath(std::string_view mnemonic);
RpcResponse convertQuenletProfileKeypairToRegular(std::string_view mnemonic,
                                                  std::string_view currentPassword,
                                                  std::string_view newPassword);
RpcResponse convertRegularProfileKeypairToQuenlet(const JsonNode& accountData,
                                                  const JsonNode& settings,
                                                  std::string_view quenletUid,
                                                  std::string_view currentPassword,
                                                  std::string_view newPassword);
RpcResponse getActiveAccount();
// Initialises the backend on its data folder; `result` lists the stored
// profiles under "accounts". A non-empty "error" raises RpcException.
RpcResponse openedAccounts(std::string_view dataDir);
RpcResponse openedAccounts(std::string_view dataDir, const InitializationOptions& options);
RpcResponse createAccountAndLogin(const CreateAccountRequest& request);
RpcResponse restoreAccountAndLogin(const RestoreAccountRequest& request);
RpcResponse loginAccount(const LoginAccountRequest& request);
RpcResponse deleteMultiaccount(std::string_view keyUid, std::string_view keyStoreDir);

// The account object the account methods take: eleven members in the backend's order
// ("address", "key-uid", "wallet", "chat", "type", "path", "public-key", "name", "emoji",
// "colorId", "hidden").
JsonNode accountObject(std::string_view address, std::string_view keyUid, bool wallet, bool chat,
                       std::string_view accountType, std::string_view path,
                       std::string_view publicKey, std::string_view name, std::string_view emoji,
                       std::string_view colorId, bool hidden);

RpcResponse updateAccount(std::string_view name, std::string_view address, std::string_view path,
                          std::string_view publicKey, std::string_view keyUid,
                          std::string_view accountType, std::string_view colorId,
                          std::string_view emoji, bool wallet, bool chat, bool hidden);
// `password` is empty when none is needed.
RpcResponse addAccount(std::string_view password, std::string_view name, std::string_view address,
                       std::string_view path, std::string_view publicKey, std::string_view keyUid,
                       std::string_view accountType, std::string_view colorId,
                       std::string_view emoji, bool hidden);

// A key conversion's reply as the backend gives it: JSON is an error object (its "error"
// member the message), any other text is the converted key. Read in linear time.
RpcTextResponse conversionResponse(const std::string& reply);
RpcTextResponse serializeCompressedPk(std::string_view key);
RpcTextResponse deserializeCompressedPk(std::string_view key);
RpcTextResponse compressPublicKey(std::string_view key);
RpcTextResponse decompressPublicKey(std::string_view key);

// Never raise: a failure prints one line on standard output and gives "".
std::string compressPk(std::string_view key);
std::string decompressPk(std::string_view key);
std::string compressCommunityKey(std::string_view key);
std::string decompressCommunityKey(std::string_view key);

// Writes one whole line (ended by a line feed) on standard output under a
// process-wide lock.
void printLine(std::string_view line);

}  // namespace backend
