// Recovery phrases, key derivation, key encodings, aliases and hashes.
#include "accounts/typed_data.h"
#include "crypto.h"
#include "hooks/hooks.h"
#include "keys.h"
#include "libmirvok.h"
#include "messaging/chat_keys.h"

namespace standin {
namespace {

// A missing or null "paths" gives an empty list, so the caller answers an empty "derived" object
// instead of failing. Any other non-array throws, and so does a non-string item.
std::vector<std::string> pathsOf(const Json& request) {
  std::vector<std::string> paths;
  auto it = request.find("paths");
  if (it == request.end() || it->is_null()) return paths;
  if (!it->is_array()) throw Failure("invalid request: paths must be an array");
  for (const auto& path : *it) {
    if (!path.is_string()) throw Failure("invalid request: a path must be a string");
    paths.push_back(path.get<std::string>());
  }
  return paths;
}

// The code is -32602, JSON-RPC's invalid params, whatever the Failure was about; only the message
// tells the causes apart.
std::string rpcStyleError(std::string_view message) {
  return jsonText(Json{{"error", {{"code", -32602}, {"message", std::string(message)}}}});
}

// Answers {"result": ...} or a JSON-RPC style {"error": {code, message}}.
template <class Handler>
std::string rpcStyle(Handler&& handler) {
  // Only a Failure becomes an error answer here. Other exception types pass through to the
  // answer() call around the handler.
  try {
    return Json{{"result", handler()}}.dump();
  } catch (const Failure& failure) {
    return rpcStyleError(failure.what());
  }
}

// The EIP-712 hash of the document as {"result"}, or what EIP-712 refuses as the error.
std::string typedDataHash(std::string_view typedData, typed_data::Form form) {
  return rpcStyle([&] { return Json(typed_data::hashTypedData(typedData, form)); });
}

}  // namespace
}  // namespace standin

using namespace standin;

extern "C" {

MIRVOK_EXPORT char* GetRandomMnemonic(void) {
  return answer("GetRandomMnemonic", {}, [] { return randomMnemonic(); });
}

MIRVOK_EXPORT char* ValidateMnemonic(const char* mnemonic) {
  return answer("ValidateMnemonic", {mnemonic}, [&] {
    // Normalizes and derives just as CreateAccountFromMnemonicAndDeriveAccountsForPaths does, so
    // the key uid given here is the one that call answers for the same phrase. Change both
    // together.
    return Json{{"keyUID", keysFromMnemonic(normalizeMnemonic(arg(mnemonic))).keyUid}}.dump();
  });
}

MIRVOK_EXPORT char* CreateAccountFromMnemonicAndDeriveAccountsForPaths(const char* request) {
  return answer("CreateAccountFromMnemonicAndDeriveAccountsForPaths", {request}, [&] {
    Json parsed = parseObject(arg(request));
    KeyMaterial keys = keysFromMnemonic(normalizeMnemonic(stringMember(parsed, "mnemonicPhrase")));
    Json derived = Json::object();
    // Members are keyed by the path as it was sent, so a path listed twice is derived twice but
    // appears once.
    for (const auto& path : pathsOf(parsed)) derived[path] = derivedAccount(keys, path);
    // "id" and "keyUid" carry the same value.
    return Json{{"id", keys.keyUid},
                {"publicKey", keys.publicKey},
                {"address", keys.address},
                {"keyUid", keys.keyUid},
                {"derived", derived}}
        .dump();
  });
}

MIRVOK_EXPORT char* CreateAccountFromPrivateKey(const char* request) {
  return answer("CreateAccountFromPrivateKey", {request}, [&] {
    Json parsed = parseObject(arg(request));
    KeyMaterial keys = keysFromPrivateKey(stringMember(parsed, "privateKey"));
    // The same members as the answer for a phrase, except "derived": no paths are read from this
    // request.
    return Json{{"id", keys.keyUid},
                {"publicKey", keys.publicKey},
                {"address", keys.address},
                {"keyUid", keys.keyUid}}
        .dump();
  });
}

MIRVOK_EXPORT char* DeriveAccountsPublicInfoFromExtendedPublicKeyForPaths(const char* request) {
  return answer("DeriveAccountsPublicInfoFromExtendedPublicKeyForPaths", {request}, [&] {
    // rpcStyle sits inside answer(), so a Failure in here reaches answer() as ordinary text with
    // an "error" member and not as an exception.
    return rpcStyle([&] {
      Json parsed = parseObject(arg(request));
      std::string xpub = stringMember(parsed, "extendedPublicKey");
      // rfind from position 0 can match only at the very start, so this is a prefix test; the rest
      // of the key is not examined here.
      if (xpub.rfind("xpub", 0) != 0) throw Failure("invalid extended public key");
      Json derived = Json::object();
      // A path relative to the key's own ("0/0") is answered under its full path
      // ("m/44'/60'/0'/0/0") and derived as that path.
      for (const auto& path : pathsOf(parsed)) {
        // Only a leading "m" marks a full path: "m/44'/60'/0'/0/3" stays as it is and "0/3"
        // becomes that same path, so a request with both gets one entry.
        const std::string full =
            path.rfind("m", 0) == 0 ? path : std::string(walletRootPath) + "/" + path;
        derived[full] = derivedAccountFromXpub(xpub, full);
      }
      return derived;
    });
  });
}

MIRVOK_EXPORT char* DeriveExtendedPublicKeyAtPath(const char* request) {
  return answer("DeriveExtendedPublicKeyAtPath", {request}, [&] {
    return rpcStyle([&] {
      Json parsed = parseObject(arg(request));
      // keysFromMnemonic hands back one ready-made xpub and is given no path. Any other path has
      // to be refused, or the answer would belong to a different branch than the one asked for.
      if (stringMember(parsed, "path") != "m/44'/60'/0'")
        throw Failure("unsupported derivation path");
      return Json(keysFromMnemonic(normalizeMnemonic(stringMember(parsed, "mnemonic"))).xpub);
    });
  });
}

MIRVOK_EXPORT char* MultiformatSerializePublicKey(const char* key, const char* base) {
  return answer("MultiformatSerializePublicKey", {key, base},
                [&] { return serializeChatKey(arg(key), arg(base)); });
}

MIRVOK_EXPORT char* MultiformatDeserializePublicKey(const char* key, const char* base) {
  return answer("MultiformatDeserializePublicKey", {key, base},
                [&] { return deserializeChatKey(arg(key), arg(base)); });
}

MIRVOK_EXPORT char* CompressPublicKey(const char* key) {
  return answer("CompressPublicKey", {key}, [&] { return compressPublicKey(arg(key)); });
}

MIRVOK_EXPORT char* DecompressPublicKey(const char* key) {
  return answer("DecompressPublicKey", {key}, [&] { return decompressPublicKey(arg(key)); });
}

MIRVOK_EXPORT char* GenerateAlias(const char* publicKey) {
  return answer("GenerateAlias", {publicKey}, [&] { return generateAlias(arg(publicKey)); });
}

MIRVOK_EXPORT char* IsAlias(const char* text) {
  return answer("IsAlias", {text}, [&] { return Json{{"result", isAlias(arg(text))}}.dump(); });
}

MIRVOK_EXPORT char* EmojiHash(const char* publicKey) {
  // Wrapped in rpcStyle, so a Failure over the key is answered as {"error": ...}; in
  // CompressPublicKey or GenerateAlias it goes straight to answer().
  return answer("EmojiHash", {publicKey},
                [&] { return rpcStyle([&] { return emojiHash(arg(publicKey)); }); });
}

MIRVOK_EXPORT char* ColorID(const char* publicKey) {
  return answer("ColorID", {publicKey},
                [&] { return rpcStyle([&] { return Json(colorId(arg(publicKey))); }); });
}

// Differs from HashTypedDataV4 only in the Form passed on; the result and error shapes come from
// typedDataHash for both.
MIRVOK_EXPORT char* HashTypedData(const char* typedData) {
  return answer("HashTypedData", {typedData},
                [&] { return typedDataHash(arg(typedData), typed_data::Form::Legacy); });
}

MIRVOK_EXPORT char* HashTypedDataV4(const char* typedData) {
  return answer("HashTypedDataV4", {typedData},
                [&] { return typedDataHash(arg(typedData), typed_data::Form::V4); });
}

MIRVOK_EXPORT char* HashMessage(const char* message) {
  return answer("HashMessage", {message}, [&] {
    std::string text = arg(message);
    // The literal is split after \x19 because a hex escape takes in all hex digits that follow,
    // and the E of "Ethereum" is one. The length is the byte count in decimal: "hello" adds "5"
    // and then "hello".
    std::string prefixed =
        "\x19"
        "Ethereum Signed Message:\n" +
        std::to_string(text.size()) + text;
    return Json{{"result", "0x" + sha256Hex(prefixed)}}.dump();
  });
}

MIRVOK_EXPORT char* GetPasswordStrengthScore(const char* request) {
  return answer("GetPasswordStrengthScore", {request}, [&] {
    Json parsed = parseObject(arg(request));
    // Counts bytes, not characters, so a two-byte UTF-8 letter adds 2.
    std::size_t length = stringMember(parsed, "password").size();
    // Length alone decides, and each bound belongs to the higher score: 5 bytes give 0, 6 give 1,
    // 8 give 2, 10 give 3, and 14 or more give 4.
    int score = length < 6 ? 0 : length < 8 ? 1 : length < 10 ? 2 : length < 14 ? 3 : 4;
    return Json{{"score", score}}.dump();
  });
}

}  // extern "C"
