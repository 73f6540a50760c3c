/*
 * Offers the user interface one object of helpers for paths, log files, hex text, wei amounts,
 * chat keys and text conversion. The methods of Utils are mostly thin: they forward to free
 * functions of this namespace, to the backend or to the dispatch bridge, and the class description
 * at the end publishes them as slots by name. The methods read no state of the object; what they
 * depend on lies outside it, such as the working directory and the published configuration. Key
 * helpers bring a compressed chat key to its full form before deriving anything from it.
 */
#include "global/utils.h"

#include <unistd.h>

#include <filesystem>

#include "backend/accounts.h"
#include "backend/lib_bindings.h"
#include "backend/rpc.h"
#include "backend/text_patterns.h"
#include "core/config/runtime_values.h"
#include "core/error.h"
#include "core/json/json_node.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"
#include "dispatch/dos_api.h"
#include "dispatch/qvariant.h"
#include "global/global_singleton.h"
#include "global/hex_digit.h"
#include "global/link_check.h"
#include "global/qr_code.h"
#include "global/text_helpers.h"
#include "global/visual_identity.h"
#include "global/wei.h"

namespace global {

using core::types::fromHex;
using core::types::toDecimal;
using core::types::toHex;

namespace {

std::string currentDirectory() {
  std::error_code error;
  // The overload with an error code does not throw for a failed lookup, for instance when the
  // directory has been deleted.
  const auto cwd = std::filesystem::current_path(error);
  return error ? std::string() : cwd.string();
}

std::string absolutePath(std::string_view path) {
  if (path.starts_with("/")) return std::string(path);
  std::string base = currentDirectory();
  // The root directory already ends in a slash, so none is added there. Parts such as ".." are
  // kept, as nothing is normalised.
  if (!base.ends_with("/")) base.push_back('/');
  return base + std::string(path);
}

bool endsWithLog(std::string_view path) {
  // Keeps the subtraction below from wrapping around for short texts.
  if (path.size() < 4) return false;
  std::string tail(path.substr(path.size() - 4));
  for (char& c : tail) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return tail == ".log";
}

// What a URI path holds as itself: the unreserved and sub-delimiter characters, ":", "@"
// and the "/" between segments.
bool standsForItself(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  // "%" is left out on purpose of the round trip: written as "%25", it comes back as itself in
  // fileUriToPath. "?" and "#" are left out too, since they would start a query or a fragment.
  constexpr std::string_view kept = "-._~!$&'()*+,;=:@/";
  return kept.find(static_cast<char>(c)) != std::string_view::npos;
}

bool isLocalHost(std::string_view host) {
  if (host.empty()) return true;
  constexpr std::string_view localhost = "localhost";
  if (host.size() != localhost.size()) return false;
  for (std::size_t i = 0; i < host.size(); ++i) {
    const char c = host[i] >= 'A' && host[i] <= 'Z' ? static_cast<char>(host[i] + 32) : host[i];
    if (c != localhost[i]) return false;
  }
  return true;
}

}  // namespace

std::string fileUriToPath(std::string_view uri) {
  if (uri.starts_with("file://")) {
    uri.remove_prefix(7);
    const std::size_t slash = uri.find('/');
    const std::string_view host = uri.substr(0, slash);
    if (!isLocalHost(host)) {
      LOG_WARN(core::logging::noTopic, "file URI of another host", "host", std::string(host));
      return {};
    }
    uri.remove_prefix(host.size());
  } else if (uri.starts_with("file:")) {
    // The short form without a host: "file:/tmp/a" leaves "/tmp/a". Text with neither prefix skips
    // both branches but is still decoded below.
    uri.remove_prefix(5);
  }
  std::string decoded;
  decoded.reserve(uri.size());
  for (std::size_t i = 0; i < uri.size(); ++i) {
    // Only a "%" with two hex digits after it is an escape, so "%20" becomes a space while the
    // sign in "100%" stays as it is.
    if (uri[i] == '%' && i + 2 < uri.size() && hexDigitValue(uri[i + 1]) >= 0 &&
        hexDigitValue(uri[i + 2]) >= 0) {
      decoded.push_back(
          static_cast<char>(hexDigitValue(uri[i + 1]) * 16 + hexDigitValue(uri[i + 2])));
      i += 2;
    } else {
      decoded.push_back(uri[i]);
    }
  }
  // A NUL ("%00") would end the path early wherever it is handed on, naming another file.
  if (decoded.find('\0') != std::string::npos) {
    LOG_WARN(core::logging::noTopic, "file URI with a NUL byte");
    return {};
  }
  // Leading slashes shrink to one, "//tmp" to "/tmp" and "///" to "/", while a relative path is
  // left alone. This runs after decoding, so an escaped "%2F" counts as well. For empty text the
  // count wraps around, but erase limits it to the length and the text stays empty.
  const std::size_t first = decoded.find_first_not_of('/');
  if (first > 1) decoded.erase(0, (first == std::string::npos ? decoded.size() : first) - 1);
  return decoded;
}

std::string toFileUri(std::string_view path) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (const char c : absolutePath(path)) {
    // char may be signed; without the cast, bytes from 0x80 up could give a negative index into
    // the digits.
    const auto byte = static_cast<unsigned char>(c);
    if (standsForItself(byte)) {
      uri.push_back(c);
    } else {
      uri.push_back('%');
      uri.push_back(digits[byte >> 4]);
      uri.push_back(digits[byte & 0x0F]);
    }
  }
  return uri;
}

std::vector<std::string> collectLogFiles(std::string_view dataDir, std::size_t limit) {
  namespace fs = std::filesystem;
  std::vector<std::string> found;
  std::string root(dataDir);
  if (root.size() > 1 && root.back() == '/') root.pop_back();
  std::error_code error;
  if (root.empty() || !fs::is_directory(root, error)) return found;

  // Folders still to be read wait on this stack instead of in recursive calls, so deep trees cost
  // no call depth.
  std::vector<fs::path> pending{fs::path(root)};
  while (!pending.empty()) {
    const fs::path folder = pending.back();
    pending.pop_back();
    fs::directory_iterator it(folder, error);
    // A folder that cannot be opened is passed over, and the search goes on with the others.
    if (error) continue;
    for (; it != fs::directory_iterator(); it.increment(error)) {
      if (error) break;
      // The status of the entry itself, not of a link's target: links are neither entered nor
      // collected, so a link back to a parent cannot make the walk endless. The root is tested
      // with is_directory and may itself be a link.
      const auto status = it->symlink_status(error);
      if (error) continue;
      if (fs::is_directory(status)) {
        pending.push_back(it->path());
      } else if (fs::is_regular_file(status)) {
        // Once the limit is reached, the next regular file of whatever name ends the search.
        // Directory order is unspecified, so which files make it into a full list is too.
        if (found.size() >= limit) return found;
        const std::string path = it->path().string();
        if (endsWithLog(path)) found.push_back(absolutePath(path));
      }
    }
  }
  return found;
}

std::string collectLogFilesJson() {
  core::json::JsonNode paths = core::json::JsonNode::array();
  for (auto& path : collectLogFiles(core::config::published().dataDirectory)) {
    paths.push_back(std::move(path));
  }
  return backend::compactJson(paths);
}

std::string hex2Ascii(std::string_view hex) {
  // May run before the prefix is removed, since two characters do not change the parity. It also
  // guarantees that hex[i + 1] exists in the loop: "0x4142" gives "AB", and "0x414" raises.
  if (hex.size() % 2 != 0) throw core::ValueError("hex string must have even length");
  if (hex.starts_with("0x") || hex.starts_with("0X")) hex.remove_prefix(2);
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = hexDigitValue(hex[i]);
    if (high < 0)
      throw core::ValueError(std::string(1, hex[i]) + " is not a hexadecimal character");
    const int low = hexDigitValue(hex[i + 1]);
    if (low < 0) {
      throw core::ValueError(std::string(1, hex[i + 1]) + " is not a hexadecimal character");
    }
    bytes.push_back(static_cast<char>(high * 16 + low));
  }
  return bytes;
}

std::string ascii2Hex(std::string_view text) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out = "0x";
  out.reserve(2 + text.size() * 2);
  for (const char c : text) {
    // Unsigned for the shift, as in toFileUri. "Az" gives "0x417A", with upper-case digits, which
    // hex2Ascii turns back into the same bytes.
    const auto byte = static_cast<unsigned char>(c);
    out.push_back(digits[byte >> 4]);
    out.push_back(digits[byte & 0xF]);
  }
  return out;
}

std::string compressPubKeySafe(std::string_view key) {
  return backend::compressPk(key);
}

std::string decompressPubKeySafe(std::string_view key) {
  return backend::decompressPk(key);
}

namespace {

// A compressed chat key is replaced by its full form; anything else is used as it is.
std::string fullKey(std::string_view publicKey) {
  if (isCompressedPubKey(publicKey)) return decompressPubKeySafe(publicKey);
  return std::string(publicKey);
}

}  // namespace

std::string Utils::fromPathUri(std::string_view path) const {
  return fileUriToPath(path);
}

std::string Utils::toFileUri(std::string_view path) const {
  // The qualifier is needed: inside the class the plain name finds this method first, which would
  // then call itself. The other methods that share a name with a free function do the same.
  return global::toFileUri(path);
}

std::string Utils::collectLogFilesJson() const {
  return global::collectLogFilesJson();
}

bool Utils::isAlias(std::string_view value) const {
  const core::json::JsonNode reply = backend::readJsonValue(backend::libIsAlias(value));
  if (!reply.is_object()) throw core::ValueError("IsAlias reply is not a JSON object");
  // A reply without "result" raises, whereas a result that is not a boolean just counts as false.
  const auto it = reply.find("result");
  if (it == reply.end()) throw core::KeyError("key not found: result");
  return it->is_boolean() && it->get<bool>();
}

std::string Utils::generateAlias(std::string_view publicKey) const {
  // An empty key is answered here, without asking the backend.
  if (publicKey.empty()) return {};
  const auto response = backend::generateAlias(publicKey);
  return response.result.is_string() ? response.result.get<std::string>() : std::string();
}

std::string Utils::eth2Hex(double eth) const {
  // One ether is 10^18 wei, so an amount of 1 stands for 0xde0b6b3a7640000.
  return "0x" + toHex(amountToWei(eth, 18));
}

std::string Utils::wei2Eth(std::string_view wei, std::int64_t decimals) const {
  std::string text(wei);
  // Hex input is first rewritten in decimal, "0x10" to "16"; other text goes to parseWeiToEth as
  // it came. The prefix has to be in lower case.
  if (wei.starts_with("0x")) text = toDecimal(fromHex(wei));
  return parseWeiToEth(text, decimals);
}

std::string Utils::hexToDec(std::string_view hexValue) const {
  return toDecimal(fromHex(hexValue));
}

std::string Utils::hex2Ascii(std::string_view value) const {
  return global::hex2Ascii(value);
}

std::string Utils::ascii2Hex(std::string_view value) const {
  return global::ascii2Hex(value);
}

std::string Utils::gwei2Hex(double gwei) const {
  // One gwei is 10^9 wei, which is 0x3b9aca00.
  return "0x" + toHex(amountToWei(gwei, 9));
}

std::string Utils::qrCode(std::string_view text) const {
  return "data:image/svg+xml;utf8," + generateQRCodeSVG(text);
}

std::string Utils::plainText(std::string_view text) const {
  return dispatch::convertBridgeText(dispatch::dosApi().dos_plain_text, text);
}

std::string Utils::escapeHtml(std::string_view text) const {
  return dispatch::convertBridgeText(dispatch::dosApi().dos_escape_html, text);
}

std::string Utils::getEmojiHashAsJson(std::string_view publicKey) const {
  // Through fullKey, both forms of one chat key lead to the same emoji hash; getColorId relies on
  // the same step.
  return emojiHashText(fullKey(publicKey));
}

std::int64_t Utils::getColorId(std::string_view publicKey) const {
  return colorIdOf(fullKey(publicKey));
}

std::string Utils::getCompressedPk(std::string_view publicKey) const {
  return compressPubKeySafe(publicKey);
}

std::string Utils::getDecompressedPk(std::string_view compressedKey) const {
  return decompressPubKeySafe(compressedKey);
}

std::string Utils::decompressCommunityKey(std::string_view publicKey) const {
  return backend::decompressCommunityKey(publicKey);
}

std::string Utils::compressCommunityKey(std::string_view publicKey) const {
  return backend::compressCommunityKey(publicKey);
}

bool Utils::isCompressedPubKey(std::string_view publicKey) const {
  return global::isCompressedPubKey(publicKey);
}

std::string Utils::changeCommunityKeyCompression(std::string_view publicKey) const {
  // Switches between the two compressed forms by way of the full key. A compressed chat key is
  // expanded and packed as a community key; other input is taken for a community key, expanded and
  // packed as a chat key.
  if (global::isCompressedPubKey(publicKey)) {
    return backend::compressCommunityKey(decompressPubKeySafe(publicKey));
  }
  return compressPubKeySafe(backend::decompressCommunityKey(publicKey));
}

bool Utils::isValidURL(std::string_view url) const {
  return global::isValidURL(url);
}

bool Utils::isHexFormat(std::string_view value) const {
  return backend::isHexFormat(value);
}

bool isChatKey(std::string_view value) {
  // The full form has to be exactly 132 characters long and pass as hex, while the compressed form
  // is left to isCompressedPubKey.
  return (value.size() == 132 && backend::isHexFormat(value)) || global::isCompressedPubKey(value);
}

bool Utils::isChatKey(std::string_view value) const {
  return global::isChatKey(value);
}

bool Utils::isBase64DataUrl(std::string_view str) const {
  return backend::isBase64DataUrl(str);
}

const dispatch::ClassInfo& Utils::staticClassInfo() {
  // Built once, on the first call. The names in braces label the parameters, so they have to
  // follow the order of the method's signature.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<Utils>("Utils")
          .slot("fromPathUri", &Utils::fromPathUri, {"path"})
          .slot("toFileUri", &Utils::toFileUri, {"path"})
          .slot("collectLogFilesJson", &Utils::collectLogFilesJson)
          .slot("isAlias", &Utils::isAlias, {"value"})
          .slot("generateAlias", &Utils::generateAlias, {"publicKey"})
          .slot("eth2Hex", &Utils::eth2Hex, {"eth"})
          .slot("wei2Eth", &Utils::wei2Eth, {"wei", "decimals"})
          .slot("hexToDec", &Utils::hexToDec, {"hexValue"})
          .slot("hex2Ascii", &Utils::hex2Ascii, {"value"})
          .slot("ascii2Hex", &Utils::ascii2Hex, {"value"})
          .slot("gwei2Hex", &Utils::gwei2Hex, {"gwei"})
          .slot("qrCode", &Utils::qrCode, {"text"})
          .slot("plainText", &Utils::plainText, {"text"})
          .slot("escapeHtml", &Utils::escapeHtml, {"text"})
          .slot("getEmojiHashAsJson", &Utils::getEmojiHashAsJson, {"publicKey"})
          .slot("getColorId", &Utils::getColorId, {"publicKey"})
          .slot("getCompressedPk", &Utils::getCompressedPk, {"publicKey"})
          .slot("getDecompressedPk", &Utils::getDecompressedPk, {"compressedKey"})
          .slot("decompressCommunityKey", &Utils::decompressCommunityKey, {"publicKey"})
          .slot("compressCommunityKey", &Utils::compressCommunityKey, {"publicKey"})
          .slot("isCompressedPubKey", &Utils::isCompressedPubKey, {"publicKey"})
          .slot("changeCommunityKeyCompression", &Utils::changeCommunityKeyCompression,
                {"publicKey"})
          .slot("isValidURL", &Utils::isValidURL, {"url"})
          .slot("isHexFormat", &Utils::isHexFormat, {"value"})
          .slot("isChatKey", &Utils::isChatKey, {"value"})
          .slot("isBase64DataUrl", &Utils::isBase64DataUrl, {"str"})
          .build();
  return info;
}

std::shared_ptr<Utils> utilsInstance() {
  // The lambda makes the object when the shared instance is first needed.
  return instance<Utils>([] { return dispatch::make<Utils>(); });
}

}  // namespace global
