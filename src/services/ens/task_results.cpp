/*
 * Two independent parts without shared state: the rules that tasks apply to chain data, and the
 * readers that turn a finished task's text into an event record. Every reader goes through
 * taskResult first, so a reported failure throws before a member is read and no half-filled record
 * gets out. Callers have to be ready for exceptions from the readers and from parseHexInt;
 * availabilityStatus reports only through its return value.
 */
#include "services/ens/task_results.h"

#include "backend/rpc.h"
#include "core/error.h"
#include "core/json/reading.h"
#include "global/hex_digit.h"
#include "global/text_helpers.h"

namespace services::ens {

using core::json::JsonNode;

namespace {

// The task's answer as an object; fails with its "error" when it has one.
JsonNode taskResult(std::string_view response) {
  JsonNode answer = backend::readJsonValue(response);
  if (!answer.is_object()) throw core::ValueError("expected response is not a json object");
  // An absent, null or empty-string error means success. Any other value fails: text is thrown as
  // it is, while an object such as {"code":3} is thrown as its JSON dump.
  if (const auto* error = core::json::member(answer, "error"); error && !error->is_null()) {
    const std::string text = core::json::textOf(*error);
    if (!error->is_string() || !text.empty())
      throw core::ValueError(error->is_string() ? text : error->dump());
  }
  return answer;
}

}  // namespace

std::string availabilityStatus(std::string_view owner, std::string_view publicKey,
                               std::string_view myPublicKey,
                               const std::vector<std::string>& myAddresses, bool isMirvok) {
  // Folding the zero address into the empty owner leaves one test for "nobody owns it".
  if (owner == kZeroAddress) owner = {};
  if (owner.empty()) return isMirvok ? "available" : "taken";
  // The tests below ask for exactly one match, not for at least one.
  std::size_t mine = 0;
  for (const auto& address : myAddresses)
    if (global::equalsIgnoringAsciiCase(address, owner)) ++mine;
  // This must come before the key comparison: with no key set on the name, an empty myPublicKey
  // would otherwise match and give "connected".
  if (publicKey.empty() && mine == 1) return "owned";
  // A matching key is enough here, even when the owner is none of the profile's addresses.
  if (publicKey == myPublicKey) return "connected";
  if (mine == 1) return "connected-different-key";
  return "taken";
}

std::int64_t parseHexInt(std::string_view text) {
  std::string_view digits = text;
  // A bare "0x" keeps its prefix, so the loop meets 'x' and throws; a bare "#" becomes empty and
  // is caught by the check after the loop.
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
    digits.remove_prefix(2);
  else if (!digits.empty() && digits[0] == '#')
    digits.remove_prefix(1);
  std::uint64_t value = 0;
  bool any = false;
  for (const char c : digits) {
    if (c == '_') continue;
    const int digit = global::hexDigitValue(c);
    if (digit < 0) throw core::ValueError("invalid hex integer: " + std::string(text));
    // Each digit moves the earlier ones up four bits: "0x1F" goes 0, 1, 31. Unsigned arithmetic
    // lets a seventeenth digit push the first one out without undefined behaviour.
    value = (value << 4) | static_cast<std::uint64_t>(digit);
    any = true;
  }
  if (!any) throw core::ValueError("invalid hex integer: " + std::string(text));
  // Sixteen digits with the top bit set come out negative: "0xffffffffffffffff" gives -1.
  return static_cast<std::int64_t>(value);
}

EnsAvailabilityArgs readAvailabilityResult(std::string_view response) {
  const JsonNode answer = taskResult(response);
  EnsAvailabilityArgs args;
  args.availabilityStatus = core::json::optText(answer, "availability");
  args.ownerAddress = core::json::optText(answer, "ownerAddress");
  args.ensUsername = core::json::optText(answer, "ensUsername");
  args.isMirvok = core::json::optBool(answer, "isMirvok");
  return args;
}

EnsDetailsArgs readDetailsResult(std::string_view response) {
  const JsonNode answer = taskResult(response);
  EnsDetailsArgs args;
  args.chainId = core::json::optInt(answer, "chainId");
  args.ensUsername = core::json::optText(answer, "ensUsername");
  args.address = core::json::optText(answer, "address");
  args.pubkey = core::json::optText(answer, "pubkey");
  args.isMirvok = core::json::optBool(answer, "isMirvok");
  args.expirationTime = core::json::optInt(answer, "expirationTime");
  return args;
}

EnsRegisteredAddressArgs readRegisteredAddressResult(std::string_view response) {
  const JsonNode answer = taskResult(response);
  EnsRegisteredAddressArgs args;
  args.registeredAddress = core::json::optText(answer, "registeredAddress");
  return args;
}

}  // namespace services::ens
