#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/args.h"
#include "backend/event.h"
#include "backend/event_emitter.h"
#include "core/json/json_node.h"
#include "core/json/records/wallet.h"
#include "dispatch/qobject_base.h"

namespace core::tasks {
class ThreadPool;
}

namespace services::ramp {

// One on-ramp provider.
struct CryptoRampDto {
  std::string id;
  std::string name;
  std::string description;
  std::string fees;
  std::string logoUrl;
  std::string hostname;
  bool supportsSinglePurchase = false;
  bool supportsRecurrentPurchase = false;
  std::vector<std::int64_t> supportedChainIds;
  std::vector<core::json::records::TokenDto> supportedTokens;
  bool urlsNeedParameters = false;
};

// The parameters of a link request; each optional one is sent only when set.
struct CryptoRampParametersDto {
  bool isRecurrent = false;
  std::optional<std::string> destinationAddress;
  std::optional<std::int64_t> chainID;
  std::optional<std::string> symbol;
};

// {"isRecurrent", then "destAddress", "chainID", "symbol" when set}, and back; reading leaves
// mistyped members unset.
core::json::JsonNode cryptoRampParametersToJson(const CryptoRampParametersDto& parameters);
CryptoRampParametersDto toCryptoRampParametersDto(const core::json::JsonNode& json);
// Reads one provider leniently; a token that cannot be read is left out with an ERROR.
CryptoRampDto toCryptoRampDto(const core::json::JsonNode& json);

struct CryptoRampArgs : backend::Args {
  std::vector<CryptoRampDto> data;
};

struct CryptoRampUrlArgs : backend::Args {
  std::string uuid;
  std::string url;
};

// The buy and sell screen's providers and their links, fetched on the pool; every request is
// answered by one event (an empty one when it fails). A QObject ("Service") whose two slots
// receive the answers; UI thread only.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool);

  void fetchCryptoRampProviders();
  // The uuid comes back with the link, for the screen to match.
  void fetchCryptoRampUrl(std::string_view uuid, std::string_view providerID,
                          const CryptoRampParametersDto& parameters);

  void onFetchCryptoRampProviders(const std::string& response);
  void onFetchCryptoRampURL(const std::string& response);

 private:
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool);

void getCryptoServicesTask(std::string_view argEncoded);
void getCryptoRampUrlTask(std::string_view argEncoded);

// The events, each with the record its emits carry.
inline constexpr backend::Event<"cryptoRampProvidersReady", CryptoRampArgs>
    cryptoRampProvidersReady;
inline constexpr backend::Event<"cryptoRampUrlReady", CryptoRampUrlArgs> cryptoRampUrlReady;

}  // namespace services::ramp
