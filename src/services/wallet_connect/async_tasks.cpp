/*
 * Runs three backend estimates and answers each through the task's slot. The tasks share one
 * shape: decode the argument, build an answer holding the topic, the chain and a default result,
 * call the backend inside a guard, then finish. As the default is set first, a failed call is
 * logged and still leaves a complete answer to send. The time estimate also needs a fee, which is
 * parsed from the caller's hexadecimal text or, when that is blank, taken from the suggested fees.
 */
#include "services/wallet_connect/async_tasks.h"

#include <cctype>
#include <string>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/finish.h"
#include "global/text_helpers.h"
#include "services/wallet_connect/task_args.h"

namespace services::wallet_connect {

using core::json::JsonNode;
namespace logging = core::logging;

namespace {

// A fee of the suggested-fees record: its decimal text, 0 when absent, not a text or empty.
double feeMember(const JsonNode& fees, std::string_view key) {
  const auto found = fees.find(key);
  if (found == fees.end() || !found->is_string() || found->get_ref<const std::string&>().empty())
    return 0;
  // std::stod stops at the first character it cannot use and reports how far it got. For "12abc"
  // used is 2 while the size is 5, so the text is refused and not read as 12.
  std::size_t used = 0;
  const std::string& text = found->get_ref<const std::string&>();
  const double value = std::stod(text, &used);
  if (used != text.size()) throw core::ValueError("invalid float: " + text);
  return value;
}

// The medium fee on an EIP-1559 chain, the low one elsewhere.
double suggestedMaxFee(std::int64_t chainId) {
  // Not guarded here: an exception from the call or from feeMember goes up to the guard in
  // asyncGetEstimatedTime.
  const auto response =
      backend::callPrivateRPC("wallet_getSuggestedFees", JsonNode::array({chainId}));
  const JsonNode& fees = response.result;
  if (!fees.is_object()) return 0;
  const bool eip1559 = core::json::optBool(fees, "eip1559Enabled");
  return feeMember(fees, eip1559 ? "maxFeePerGasMedium" : "maxFeePerGasLow");
}

}  // namespace

// Builds the value digit by digit after dropping one prefix: "0x1_f" gives 1, then 1 * 16 + 15 =
// 31. A sign is not a hexadecimal digit, so the result is never negative.
std::optional<std::int64_t> parseHexFee(std::string_view text) {
  if (text.starts_with("0x") || text.starts_with("0X"))
    text.remove_prefix(2);
  else if (text.starts_with("#"))
    text.remove_prefix(1);
  std::uint64_t value = 0;
  bool anyDigit = false;
  for (const char c : text) {
    // Skipped wherever it stands, even first, last or doubled, and without counting as a digit.
    if (c == '_') continue;
    // The cast matters: the character functions are undefined for a negative char, which a
    // non-ASCII byte can be.
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    const int digit = std::isdigit(static_cast<unsigned char>(c))
                          ? c - '0'
                          : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    // Checked before multiplying, so that value * 16 + digit cannot pass INT64_MAX. The text
    // 7fffffffffffffff just fits; 8000000000000000 is refused at its last digit, where value is
    // 0x800000000000000 and the limit 0x7ffffffffffffff.
    if (value > (static_cast<std::uint64_t>(INT64_MAX) - static_cast<std::uint64_t>(digit)) / 16)
      return std::nullopt;
    value = value * 16 + static_cast<std::uint64_t>(digit);
    anyDigit = true;
  }
  // Catches texts such as "", "0x", "#" and "_", which would otherwise read as a fee of 0.
  if (!anyDigit) return std::nullopt;
  return static_cast<std::int64_t>(value);
}

void asyncGetEstimatedTime(std::string_view argEncoded) {
  const auto arg = decodeAsyncGetEstimatedTimeArgs(argEncoded);
  // The topic and the target of the answer are in the argument, so without it nothing can be sent.
  if (!arg) return;
  // The estimate starts as the text "Unknown" and becomes an integer once the backend has
  // answered, so the receiver has to accept both kinds.
  JsonNode answer = {
      {"topic", arg->topic}, {"chainId", arg->chainId}, {"estimatedTime", "Unknown"}};
  double fee = 0;
  if (!global::isBlank(arg->maxFeePerGasHex)) {
    const auto parsed = parseHexFee(arg->maxFeePerGasHex);
    if (!parsed) {
      LOG_ERROR(logging::noTopic, "failed to parse maxFeePerGasHex", "msg", arg->maxFeePerGasHex);
      // Answers before leaving, with "Unknown" still in place; a bare return would leave the
      // requester without a reply.
      core::tasks::finish(*arg, answer);
      return;
    }
    // A double holds integers exactly up to 2^53; a larger fee is rounded here.
    fee = static_cast<double>(*parsed);
  }
  backend::guarded(
      [&] {
        // The fallback fee needs a backend call of its own, so it is fetched inside the guard,
        // where its failure is logged like that of the estimate.
        if (global::isBlank(arg->maxFeePerGasHex)) fee = suggestedMaxFee(arg->chainId);
        const auto response = backend::callPrivateRPC("wallet_getTransactionEstimatedTime",
                                                      JsonNode::array({arg->chainId, fee}));
        // An answer that is not an integer becomes 0, not "Unknown", which is kept for a call that
        // failed.
        answer["estimatedTime"] =
            response.result.is_number_integer() ? response.result.get<std::int64_t>() : 0;
      },
      [&](const std::string& text) {
        LOG_ERROR(logging::noTopic, "asyncGetEstimatedTime failed: ", "msg", text);
      });
  core::tasks::finish(*arg, answer);
}

void asyncSuggestedFees(std::string_view argEncoded) {
  const auto arg = decodeAsyncSuggestedFeesArgs(argEncoded);
  if (!arg) return;
  JsonNode answer = {
      {"topic", arg->topic}, {"chainId", arg->chainId}, {"suggestedFees", JsonNode::object()}};
  backend::guarded(
      [&] {
        const auto response =
            backend::callPrivateRPC("wallet_getSuggestedFees", JsonNode::array({arg->chainId}));
        // Passed on as it came, without a check of its kind; the empty object remains only if the
        // call throws.
        answer["suggestedFees"] = response.result;
      },
      [&](const std::string& text) {
        LOG_ERROR(logging::noTopic, "asyncSuggestedFees failed: ", "msg", text);
      });
  core::tasks::finish(*arg, answer);
}

void asyncGasLimit(std::string_view argEncoded) {
  const auto arg = decodeAsyncEstimateGasArgs(argEncoded);
  if (!arg) return;
  JsonNode answer = {{"topic", arg->topic}, {"chainId", arg->chainId}, {"estimatedGas", ""}};
  backend::guarded(
      [&] {
        // The null test has to come first, because the second test dereferences txJson. The
        // exception leads to the guard's handler, so the slot still gets its answer.
        if (!arg->txJson || !arg->txJson->is_object())
          throw core::ValueError("the transaction is not an object");
        const JsonNode& tx = *arg->txJson;
        JsonNode call = JsonNode::object();
        // Both keys have to be present, but a value that is not text, such as a null "to", is sent
        // as an empty string.
        for (const char* key : {"from", "to"}) {
          const JsonNode& value = core::json::required(tx, key);
          call[key] = value.is_string() ? value : JsonNode("");
        }
        // These two are optional and copied unchanged when present. Other members of the
        // transaction, such as a gas or nonce entry, are not sent.
        for (const char* key : {"data", "value"})
          if (const auto found = tx.find(key); found != tx.end()) call[key] = *found;
        const auto response =
            backend::callPrivateRPC("eth_estimateGas", JsonNode::array({arg->chainId, call}));
        answer["estimatedGas"] = response.result;
      },
      [&](const std::string& text) {
        answer["estimatedGas"] = "";
        LOG_ERROR(logging::noTopic, "asyncGasLimit failed: ", "msg", text);
      });
  core::tasks::finish(*arg, answer);
}

}  // namespace services::wallet_connect
