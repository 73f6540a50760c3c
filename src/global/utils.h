#pragma once

// The global utilities QObject ("globalUtils" in QML): conversions and checks
// without state. Program code calls the same operations directly.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/qobject_base.h"

namespace global {

// The local path of a file URI. A leading "file://" is followed by a host, which
// must be empty or "localhost" (another host gives the empty text and a warning);
// a leading "file:" without one is removed as it stands. %XX is decoded and
// leading slashes collapse to one, so "file:///home/u/x" and
// "file://localhost/home/u/x" are "/home/u/x" and "file:C:/x%41y" is "C:/xAy".
// A path holding a NUL byte ("%00") gives the empty text and a warning.
std::string fileUriToPath(std::string_view uri);
// "file://" + the absolute form of the path (relative paths are joined to the
// current directory), with every byte that a URI path may not hold as itself
// (space, "#", "%", "?", non-ASCII UTF-8 octets, ...) percent-encoded, so that
// fileUriToPath gives the path back.
std::string toFileUri(std::string_view path);

// The absolute paths of at most `limit` ".log" files (any letter case) below
// `dataDir`, walked depth first without following links; none when the folder
// does not exist.
std::vector<std::string> collectLogFiles(std::string_view dataDir, std::size_t limit = 200);
// collectLogFiles of the configured data directory as a compact JSON array.
std::string collectLogFilesJson();

// The bytes hexadecimal text encodes (an optional "0x"/"0X" first); raises
// core::ValueError "hex string must have even length" or
// "<c> is not a hexadecimal character".
std::string hex2Ascii(std::string_view hex);
// "0x" + two upper-case hexadecimal digits per byte.
std::string ascii2Hex(std::string_view text);

// Chat-key conversions that never raise: a failure prints one line on
// standard output and gives the empty text.
std::string compressPubKeySafe(std::string_view key);
std::string decompressPubKeySafe(std::string_view key);
// A chat key in either form: "0x" and 130 hexadecimal digits, or compressed.
bool isChatKey(std::string_view value);

class Utils : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  std::string fromPathUri(std::string_view path) const;
  std::string toFileUri(std::string_view path) const;
  std::string collectLogFilesJson() const;
  bool isAlias(std::string_view value) const;
  std::string generateAlias(std::string_view publicKey) const;
  std::string eth2Hex(double eth) const;
  std::string wei2Eth(std::string_view wei, std::int64_t decimals) const;
  std::string hexToDec(std::string_view hexValue) const;
  std::string hex2Ascii(std::string_view value) const;
  std::string ascii2Hex(std::string_view value) const;
  std::string gwei2Hex(double gwei) const;
  std::string qrCode(std::string_view text) const;
  std::string plainText(std::string_view text) const;
  std::string escapeHtml(std::string_view text) const;
  std::string getEmojiHashAsJson(std::string_view publicKey) const;
  std::int64_t getColorId(std::string_view publicKey) const;
  std::string getCompressedPk(std::string_view publicKey) const;
  std::string getDecompressedPk(std::string_view compressedKey) const;
  std::string decompressCommunityKey(std::string_view publicKey) const;
  std::string compressCommunityKey(std::string_view publicKey) const;
  bool isCompressedPubKey(std::string_view publicKey) const;
  std::string changeCommunityKeyCompression(std::string_view publicKey) const;
  bool isValidURL(std::string_view url) const;
  bool isHexFormat(std::string_view value) const;
  bool isChatKey(std::string_view value) const;
  bool isBase64DataUrl(std::string_view str) const;
};

// The process-wide utilities object, made on first use (UI thread only).
std::shared_ptr<Utils> utilsInstance();

}  // namespace global
