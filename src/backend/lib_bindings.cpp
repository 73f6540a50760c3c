/*
 * Wraps the C exports of the backend library so that callers deal only in `std::string_view` and
 * `std::string`. Each `lib...` function makes NUL-terminated copies of its arguments, if it has
 * any, with `cText`, calls the export of the matching name and hands the returned pointer straight
 * to `takeLibraryText`, which copies the text and frees the buffer through `LibraryText`. No state
 * is kept here between calls. The returned text is passed on unread, so an error that the library
 * reports inside its reply is left for the caller to find.
 */
#include "backend/lib_bindings.h"

#include "libmirvok.h"
#include "mirvok_quenlet.h"

namespace backend {

namespace {

// Owns the text until the copy is made; `Free` runs even for a null text.
struct LibraryText {
  // Explicit, so that a raw pointer never turns into an owner by an unnoticed conversion and gets
  // freed when that temporary ends.
  explicit LibraryText(char* text) : text(text) {}
  // Runs after the return value of `takeLibraryText` has been built, and also during unwinding if
  // building it throws, so the buffer is released on both paths.
  ~LibraryText() { Free(text); }
  // Two owners of one pointer would call `Free` on it twice, so copying is ruled out; declaring
  // this also keeps the compiler from adding a move constructor.
  LibraryText(const LibraryText&) = delete;
  LibraryText& operator=(const LibraryText&) = delete;
  char* text;
};

// A NUL-terminated copy of an argument; an empty text is an empty string.
std::string cText(std::string_view text) {
  // A `string_view` need not end in a NUL, so its data cannot go to a C function directly. The
  // string returned here lives until the end of the caller's full expression, which covers the
  // library call; keeping its `c_str()` in a variable would leave a dangling pointer after that
  // statement. A NUL inside the text is copied too, but a callee that reads a C string stops
  // there.
  return std::string(text);
}

}  // namespace

// Takes over the buffer: the caller must not use or free `text` afterwards, and must not pass a
// pointer that `Free` cannot release, such as a literal.
std::string takeLibraryText(char* text) {
  LibraryText owner(text);
  // Building a `std::string` from a null pointer is undefined, hence the test. The result is
  // complete before `owner` is destroyed, so the copy reads the buffer while it is still valid. A
  // buffer holding "ab", a NUL and "cd" gives "ab".
  return owner.text == nullptr ? std::string() : std::string(owner.text);
}

std::string libMultiformatSerializePublicKey(std::string_view key, std::string_view base) {
  // Both copies are separate temporaries that last until the whole return expression is done, so
  // the two pointers are valid together during the call.
  return takeLibraryText(MultiformatSerializePublicKey(cText(key).c_str(), cText(base).c_str()));
}

std::string libIsAlias(std::string_view text) {
  return takeLibraryText(IsAlias(cText(text).c_str()));
}

std::string libGenerateAlias(std::string_view publicKey) {
  return takeLibraryText(GenerateAlias(cText(publicKey).c_str()));
}

std::string libMultiformatDeserializePublicKey(std::string_view key) {
  // The base is a literal, already NUL-terminated and valid for the whole run, so it needs no
  // `cText`.
  return takeLibraryText(MultiformatDeserializePublicKey(cText(key).c_str(), "f"));
}

std::string libEmojiHash(std::string_view publicKey) {
  return takeLibraryText(EmojiHash(cText(publicKey).c_str()));
}

std::string libColorID(std::string_view publicKey) {
  return takeLibraryText(ColorID(cText(publicKey).c_str()));
}

std::string libDecompressPublicKey(std::string_view key) {
  return takeLibraryText(DecompressPublicKey(cText(key).c_str()));
}

std::string libCompressPublicKey(std::string_view key) {
  return takeLibraryText(CompressPublicKey(cText(key).c_str()));
}

std::string libCallPrivateRPC(std::string_view request) {
  return takeLibraryText(CallPrivateRPC(cText(request).c_str()));
}

std::string libHashTypedData(std::string_view typedData) {
  return takeLibraryText(HashTypedData(cText(typedData).c_str()));
}

std::string libHashTypedDataV4(std::string_view typedData) {
  return takeLibraryText(HashTypedDataV4(cText(typedData).c_str()));
}

std::string libGetRandomMnemonic() {
  // With no arguments there is nothing to copy in, but the result must still go through
  // `takeLibraryText`, or its buffer would not be freed.
  return takeLibraryText(GetRandomMnemonic());
}

std::string libCreateAccountFromMnemonicAndDeriveAccountsForPaths(std::string_view request) {
  return takeLibraryText(
      CreateAccountFromMnemonicAndDeriveAccountsForPaths(cText(request).c_str()));
}

std::string libDeriveAccountsPublicInfoFromExtendedPublicKeyForPaths(std::string_view request) {
  return takeLibraryText(
      DeriveAccountsPublicInfoFromExtendedPublicKeyForPaths(cText(request).c_str()));
}

std::string libCreateAccountFromPrivateKey(std::string_view request) {
  return takeLibraryText(CreateAccountFromPrivateKey(cText(request).c_str()));
}

std::string libGetConnectionStringForExportingKeypairsKeystores(std::string_view config) {
  return takeLibraryText(GetConnectionStringForExportingKeypairsKeystores(cText(config).c_str()));
}

std::string libValidateConnectionString(std::string_view connectionString) {
  return takeLibraryText(ValidateConnectionString(cText(connectionString).c_str()));
}

std::string libInputConnectionStringForImportingKeypairsKeystores(std::string_view connectionString,
                                                                  std::string_view config) {
  // Connection string first, configuration second. Both are text views, so the compiler accepts
  // them swapped and callers have to keep the order.
  return takeLibraryText(InputConnectionStringForImportingKeypairsKeystores(
      cText(connectionString).c_str(), cText(config).c_str()));
}

std::string libChangeDatabasePasswordV2(std::string_view request) {
  return takeLibraryText(ChangeDatabasePasswordV2(cText(request).c_str()));
}

std::string libGetPasswordStrengthScore(std::string_view request) {
  return takeLibraryText(GetPasswordStrengthScore(cText(request).c_str()));
}

std::string libGetConnectionStringForBootstrappingAnotherDevice(std::string_view config) {
  return takeLibraryText(GetConnectionStringForBootstrappingAnotherDevice(cText(config).c_str()));
}

std::string libInputConnectionStringForBootstrapping(std::string_view connectionString,
                                                     std::string_view config) {
  return takeLibraryText(InputConnectionStringForBootstrapping(cText(connectionString).c_str(),
                                                               cText(config).c_str()));
}

std::string libPerformLocalBackup() {
  return takeLibraryText(PerformLocalBackup());
}

std::string libLoadLocalBackup(std::string_view request) {
  return takeLibraryText(LoadLocalBackup(cText(request).c_str()));
}

std::string libHashMessage(std::string_view message) {
  return takeLibraryText(HashMessage(cText(message).c_str()));
}

std::string libValidateMnemonic(std::string_view mnemonic) {
  return takeLibraryText(ValidateMnemonic(cText(mnemonic).c_str()));
}

std::string libDeriveExtendedPublicKeyAtPath(std::string_view request) {
  return takeLibraryText(DeriveExtendedPublicKeyAtPath(cText(request).c_str()));
}

std::string libConvertToRegularAccount(std::string_view mnemonic, std::string_view currentPassword,
                                       std::string_view newPassword) {
  // The current password goes before the new one; the types do not tell them apart.
  return takeLibraryText(ConvertToRegularAccount(
      cText(mnemonic).c_str(), cText(currentPassword).c_str(), cText(newPassword).c_str()));
}

std::string libConvertToQuenletAccount(std::string_view accountData, std::string_view settings,
                                       std::string_view quenletUid,
                                       std::string_view currentPassword,
                                       std::string_view newPassword) {
  return takeLibraryText(ConvertToQuenletAccount(
      cText(accountData).c_str(), cText(settings).c_str(), cText(quenletUid).c_str(),
      cText(currentPassword).c_str(), cText(newPassword).c_str()));
}

std::string libGetActiveAccount() {
  return takeLibraryText(GetActiveAccount());
}

std::string libGetNodeConfig() {
  return takeLibraryText(GetNodeConfig());
}

std::string libInitializeApplication(std::string_view request) {
  return takeLibraryText(InitializeApplication(cText(request).c_str()));
}

std::string libCreateAccountAndLogin(std::string_view request) {
  return takeLibraryText(CreateAccountAndLogin(cText(request).c_str()));
}

std::string libRestoreAccountAndLogin(std::string_view request) {
  return takeLibraryText(RestoreAccountAndLogin(cText(request).c_str()));
}

std::string libLoginAccount(std::string_view request) {
  return takeLibraryText(LoginAccount(cText(request).c_str()));
}

std::string libLogout() {
  return takeLibraryText(Logout());
}

std::string libDeleteMultiaccount(std::string_view request) {
  return takeLibraryText(DeleteMultiaccount(cText(request).c_str()));
}

std::string libConnectionChange(std::string_view request) {
  return takeLibraryText(ConnectionChange(cText(request).c_str()));
}

std::string libImageServerTLSCert() {
  return takeLibraryText(ImageServerTLSCert());
}

}  // namespace backend
