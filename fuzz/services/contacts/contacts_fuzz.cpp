// Any text handed to each of the contacts service's slots that read a task's result: the slot
// logs what it cannot read and goes on; no other exception, crash, hang or leak. Text that is
// not JSON makes each slot log an ERROR, and after any text a good contacts answer still loads.
// The service's QObject is a stub bridge's handle.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "backend/event_emitter.h"
#include "fuzz/support/fuzz_check.h"
#include "global/user_profile.h"
#include "services/contacts/service.h"
#include "stub_bridge.h"

namespace {

using services::contacts::Service;

const std::string kContact = "0x04" + std::string(128, 'b');

void setUp() {
  static const bool done = [] {
    fuzz::countedLogs();
    fuzz_support::installStubBridge();
    // A user is logged in: the own key is compared with every contact read.
    global::userProfileInstance()->pubKey = "0x04" + std::string(128, 'a');
    return true;
  }();
  (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  setUp();
  const std::string text(fuzz::asText(data, size));
  // A fresh service each time: its table would otherwise grow over the run.
  auto service = services::contacts::newService(std::make_shared<backend::EventEmitter>(), nullptr,
                                                nullptr, nullptr);
  fuzz::eachSlotLogsWhatItCannotRead<Service>(
      *service, text,
      {&Service::fetchContactsDone, &Service::ensResolved, &Service::asyncContactInfoLoaded,
       &Service::asyncProfileShowcaseForContactLoaded,
       &Service::onProfileShowcaseAccountsByAddressFetched});
  service->fetchContactsDone(R"({"response":{"result":[{"id":")" + kContact +
                             R"(","displayName":"Bee"}]}})");
  fuzz::check(service->getContactById(kContact).displayName == "Bee",
              "a good answer still loads after any text");
  service->release();
  return 0;
}
