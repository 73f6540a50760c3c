/*
 * Builds the JSON configurations for the two sides of a local pairing. Each public function fills
 * its side's own part, then wraps it as sender or receiver, which adds the matching connection
 * part. The key-pair variants share one builder and differ only in the name of the list they fill.
 */
#include "services/devices/pairing_config.h"

#include "backend/rpc.h"

namespace services::devices {

namespace {

// Starts as an array, so an empty input gives [] and the key is still present with a list.
JsonNode textList(const std::vector<std::string>& texts) {
  JsonNode out = JsonNode::array();
  for (const auto& text : texts) out.push_back(text);
  return out;
}

JsonNode senderSide(JsonNode config) {
  // The timeout sits one level down: {"serverConfig": {"timeout": 300000}}, beside the sender's
  // part.
  return {{"senderConfig", std::move(config)},
          {"serverConfig", {{"timeout", kPairingServerTimeout}}}};
}

JsonNode receiverSide(JsonNode config) {
  // The client part has no settings but is sent as an explicit empty object.
  return {{"receiverConfig", std::move(config)}, {"clientConfig", JsonNode::object()}};
}

// Either side of a key-pair sync: the key store, the profile, the password and the key pairs.
JsonNode keypairsSide(std::string_view keystorePath, std::string_view loggedInKeyUid,
                      std::string_view password, const char* listKey,
                      const std::vector<std::string>& keyUids) {
  // Both sides use the same four keys except the last, whose name the caller chooses:
  // "keypairsToExport" when sending, "keypairsToImport" when receiving.
  JsonNode config = JsonNode::object();
  config["keystorePath"] = std::string(keystorePath);
  config["loggedInKeyUid"] = std::string(loggedInKeyUid);
  config["password"] = std::string(password);
  config[listKey] = textList(keyUids);
  return config;
}

}  // namespace

JsonNode bootstrapSenderConfig(std::string_view keystorePath, std::string_view keyUid,
                               std::string_view password, std::string_view chatKey,
                               bool messageSyncingEnabled) {
  JsonNode config = JsonNode::object();
  config["keystorePath"] = std::string(keystorePath);
  config["deviceType"] = std::string(kDeviceType);
  // Spelled "keyUID" here, while the key-pair configurations use "loggedInKeyUid"; the two are not
  // interchangeable.
  config["keyUID"] = std::string(keyUid);
  config["password"] = std::string(password);
  config["chatKey"] = std::string(chatKey);
  config["messageSyncingEnabled"] = messageSyncingEnabled;
  return senderSide(std::move(config));
}

JsonNode bootstrapReceiverConfig(const backend::CreateAccountRequest& createAccount) {
  JsonNode config = JsonNode::object();
  // The receiver has no profile yet, so the whole create-account request stands in for the key
  // store, key and password fields that the other configurations carry.
  config["createAccount"] = createAccountRequestToPairingJson(createAccount);
  return receiverSide(std::move(config));
}

JsonNode keypairsSenderConfig(std::string_view keystorePath, std::string_view loggedInKeyUid,
                              std::string_view password, const std::vector<std::string>& keyUids) {
  return senderSide(
      keypairsSide(keystorePath, loggedInKeyUid, password, "keypairsToExport", keyUids));
}

// The folder given here ends up under "keystorePath", just as on the sender's side.
JsonNode keypairsReceiverConfig(std::string_view keystoreDir, std::string_view loggedInKeyUid,
                                std::string_view password,
                                const std::vector<std::string>& keyUids) {
  return receiverSide(
      keypairsSide(keystoreDir, loggedInKeyUid, password, "keypairsToImport", keyUids));
}

JsonNode createAccountRequestToPairingJson(const backend::CreateAccountRequest& request) {
  // Encoded to text by the request's own field description and read back as a node, so that it can
  // be nested in the configuration without listing its fields a second time.
  return backend::readJsonValue(core::json::encode(request, false));
}

}  // namespace services::devices
