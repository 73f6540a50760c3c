// Any text as what the dApp connections read from outside: a fees record, a hexadecimal amount,
// a chain-id array, a dApp's relayed message (answered whatever it is), the account a dApp's
// request names (and whether it can be checked), a signature's parts, the sessions and dApps
// that hold accounts and chains, a backend signal, and every task result the WalletConnect and
// connector services' slots take and the controllers read from the result events. Conversions give
// their documented forms or the empty text; readers fail only with an ordinary error; slots emit at
// most their one event; a disconnect's pending URL goes with its answer; nothing else raises,
// crashes, hangs or leaks. QObjects are a stub bridge's handles.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "backend/event_emitter.h"
#include "core/error.h"
#include "core/json/json_node.h"
#include "core/json/text_parser.h"
#include "fuzz/support/fuzz_check.h"
#include "global/text_helpers.h"
#include "modules/main/wallet_section/connector/controller.h"
#include "modules/main/wallet_section/connector/request_accounts.h"
#include "modules/main/wallet_section/wallet_connect/controller.h"
#include "services/connector/service.h"
#include "services/wallet_connect/helpers.h"
#include "services/wallet_connect/service.h"
#include "stub_bridge.h"

namespace {

using core::json::JsonNode;

constexpr std::string_view kResultEvents[] = {"WCPairResult",
                                              "WCApproveSessionResult",
                                              "WCRejectSessionResult",
                                              "WCSessionRequestAnswerResult",
                                              "WCEmitEventResult",
                                              "WCGetActiveSessionsResult",
                                              "WCDisconnectSessionResult"};

void checkFees(const std::string& text) {
  const std::string hex = services::wallet_connect::convertFeesInfoToHex(text);
  if (hex.empty()) return;
  const JsonNode fees = JsonNode::parse(hex);
  fuzz::check(fees.is_object() && fees.size() == 2, "converted fees are the two members");
  for (const auto& [key, value] : fees.items())
    fuzz::check(value.is_string() && value.get<std::string>().starts_with("0x"),
                "each fee is hexadecimal");
}

void checkChainIds(const std::string& text) {
  try {
    const auto ids = services::connector::decodeChainIds(text);
    fuzz::check(ids.size() <= text.size(), "every chain id is read from the text");
  } catch (const core::Error&) {
  }
  try {
    modules::main::wallet_section::connector::parseSingleUInt(text);
  } catch (const core::ValueError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::setUpServiceTarget();
  const std::string text(fuzz::asText(data, size));
  checkFees(text);
  checkChainIds(text);

  const auto bus = std::make_shared<backend::EventEmitter>();
  std::size_t heard = 0;
  backend::Lifetime lifetime;
  const auto id = backend::newUuid();
  for (const auto name : {"estimatedTimeResponse", "suggestedFeesResponse", "estimatedGasResponse",
                          "ConnectorCallRPCResult"})
    bus->on(name, id, lifetime, [&](const backend::ArgsPtr&) { ++heard; });

  auto wcService = services::wallet_connect::newService(bus, nullptr, nullptr, nullptr);
  auto wcController =
      modules::main::wallet_section::wallet_connect::newController(wcService, nullptr, bus);
  wcController->init();
  const std::string decimal = wcController->hexToDecBigString(text);
  fuzz::check(decimal.find_first_not_of("0123456789") == std::string::npos,
              "a hexadecimal amount reads as decimal digits");
  wcController->convertFeesInfoToHex(text);
  wcController->requestGasEstimate("t", 1, text);
  for (const auto slot : {&services::wallet_connect::Service::estimatedTimeResponse,
                          &services::wallet_connect::Service::suggestedFeesResponse,
                          &services::wallet_connect::Service::estimatedGasResponse}) {
    heard = 0;
    ((*wcService).*slot)(text);
    fuzz::check(heard <= 1, "an estimate's answer emits one event at most");
  }

  auto connector = services::connector::newService(bus, nullptr);
  connector->init();
  auto connectorController =
      modules::main::wallet_section::connector::newController(connector, bus);
  heard = 0;
  connector->connectorCallRPC(1, text);  // no pool here: refused or not, answered at once
  fuzz::check(heard == 1, "every relayed call is answered");
  heard = 0;
  connector->onConnectorCallRPCResolved(text);
  fuzz::check(heard <= 1, "a relayed answer emits one event at most");
  namespace cc = modules::main::wallet_section::connector;
  const auto request = cc::readSessionRequest(text);
  fuzz::check(!request.account || request.account->size() <= text.size(),
              "a named account is read from the text");
  fuzz::check(!request.refusal.empty() || core::json::parseJsonText(text).has_value(),
              "a request that cannot be read is refused");
  const auto parts = global::splitSignature(text);
  fuzz::check((parts.r.empty() && parts.s.empty() && parts.v.empty()) ||
                  (parts.r.size() == 64 && parts.s.size() == 64 && parts.v.size() == 2 &&
                   (parts.r + parts.s + parts.v).find_first_not_of("0123456789abcdefABCDEF") ==
                       std::string::npos),
              "a signature splits into hexadecimal parts or none");
  fuzz::check(cc::transactionSender(text).size() <= text.size(), "a sender is read from the text");
  if (const auto parsed = core::json::parseJsonText(text)) {
    cc::sessionHoldsAccount(*parsed, "t", "0xa");
    cc::sessionHoldsChain(*parsed, "t", 1);
    cc::dappSharesAccount(*parsed, "u", "c", "0xa");
  }
  fuzz_support::emitSignalOf(*bus, text);
  for (const auto slot : {&services::connector::Service::onPairWalletConnectResolved,
                          &services::connector::Service::onApproveWCSessionResolved,
                          &services::connector::Service::onGetWCActiveSessionsResolved,
                          &services::connector::Service::onDisconnectWCSessionResolved})
    ((*connector).*slot)(text);
  connectorController->disconnectWCSession("t", "https://d.invalid");
  for (const auto name : kResultEvents) {
    auto args = std::make_shared<services::connector::WCResultArgs>();
    args->requestId = name == std::string_view("WCDisconnectSessionResult")
                          ? "disconnect-1"
                          : connectorController->latestGetActiveSessionsRequestId();
    args->payload = text;
    bus->emit(name, std::move(args));
  }
  fuzz::check(connectorController->pendingDisconnectUrls().empty(),
              "a disconnect's answer takes its pending URL");

  connectorController->release();
  connector->release();
  wcController->release();
  wcService->release();
  return 0;
}
