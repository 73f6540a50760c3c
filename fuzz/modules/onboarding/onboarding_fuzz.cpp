// Any text QML hands to `finishOnboardingFlow` or `loginRequested`: no crash, no hang, no leak;
// a refusal is a ValueError whose text never holds the input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/error.h"
#include "fuzz/support/fuzz_check.h"
#include "modules/onboarding/flow_data.h"

namespace {

void checkRefusal(const core::ValueError& error, std::string_view text) {
  const std::string message = error.what();
  // A message may name a member, never quote a value: an input long enough to be told apart
  // from the fixed words never shows in it.
  if (text.size() >= 40) fuzz::check(message.find(text) == std::string::npos, "input quoted");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  try {
    modules::onboarding::FlowData flow;
    modules::onboarding::readFlowData(text, flow);
    fuzz::check(!flow.quenletPayload || flow.quenletPayload->is_object(),
                "the payload is an object");
    if (flow.quenletPayload) {
      try {
        (void)modules::onboarding::optionalText(*flow.quenletPayload, "seedPhrase");
      } catch (const core::ValueError& error) {
        checkRefusal(error, text);
      }
    }
  } catch (const core::ValueError& error) {
    checkRefusal(error, text);
  }
  for (const char* member : {"password", "pin", "mnemonic"}) {
    try {
      (void)modules::onboarding::readLoginSecret(text, member);
    } catch (const core::ValueError& error) {
      checkRefusal(error, text);
    }
  }
  return 0;
}
