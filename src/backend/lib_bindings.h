#pragma once

// One binding per export of the backend library: texts in, the returned text
// copied out. Every returned buffer is released with the card library's
// `Free`, exactly once, also when it is null (read as the empty text) or when
// copying it fails. No parsing, no logging, no retries here.

#include <string>
#include <string_view>

namespace backend {

// Copies a text returned by the library (up to its first NUL; null gives the
// empty text) and releases it with `Free`.
std::string takeLibraryText(char* text);

std::string libMultiformatSerializePublicKey(std::string_view key, std::string_view base);
std::string libIsAlias(std::string_view text);
std::string libGenerateAlias(std::string_view publicKey);
// Always decodes into the hexadecimal base "f".
std::string libMultiformatDeserializePublicKey(std::string_view key);
std::string libEmojiHash(std::string_view publicKey);
std::string libColorID(std::string_view publicKey);
std::string libDecompressPublicKey(std::string_view key);
std::string libCompressPublicKey(std::string_view key);
std::string libCallPrivateRPC(std::string_view request);
std::string libHashTypedData(std::string_view typedData);
std::string libHashTypedDataV4(std::string_view typedData);
std::string libGetRandomMnemonic();
std::string libCreateAccountFromMnemonicAndDeriveAccountsForPaths(std::string_view request);
std::string libDeriveAccountsPublicInfoFromExtendedPublicKeyForPaths(std::string_view request);
std::string libCreateAccountFromPrivateKey(std::string_view request);
std::string libGetConnectionStringForExportingKeypairsKeystores(std::string_view config);
std::string libValidateConnectionString(std::string_view connectionString);
std::string libInputConnectionStringForImportingKeypairsKeystores(std::string_view connectionString,
                                                                  std::string_view config);
std::string libChangeDatabasePasswordV2(std::string_view request);
std::string libGetPasswordStrengthScore(std::string_view request);
std::string libGetConnectionStringForBootstrappingAnotherDevice(std::string_view config);
std::string libInputConnectionStringForBootstrapping(std::string_view connectionString,
                                                     std::string_view config);
std::string libPerformLocalBackup();
std::string libLoadLocalBackup(std::string_view request);
std::string libHashMessage(std::string_view message);
std::string libValidateMnemonic(std::string_view mnemonic);
std::string libDeriveExtendedPublicKeyAtPath(std::string_view request);
std::string libConvertToRegularAccount(std::string_view mnemonic, std::string_view currentPassword,
                                       std::string_view newPassword);
std::string libConvertToQuenletAccount(std::string_view accountData, std::string_view settings,
                                       std::string_view quenletUid,
                                       std::string_view currentPassword,
                                       std::string_view newPassword);
std::string libGetActiveAccount();
std::string libGetNodeConfig();
std::string libInitializeApplication(std::string_view request);
std::string libCreateAccountAndLogin(std::string_view request);
std::string libRestoreAccountAndLogin(std::string_view request);
std::string libLoginAccount(std::string_view request);
std::string libLogout();
std::string libDeleteMultiaccount(std::string_view request);
std::string libConnectionChange(std::string_view request);
std::string libImageServerTLSCert();

}  // namespace backend
