/*
 * Calls the two signal callbacks as the native libraries would and reads the outcome from the
 * dos_signal calls a fake DOS API records. The fixture registers one receiver object for each
 * callback. The tests cover delivery, silence after the receivers are cleared or quitting has
 * begun, and clearing while other threads are calling.
 */
#include "app/callbacks.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/tasks/app_closing.h"
#include "support/fake_dos_api.h"

namespace app {
namespace {

using test_support::FakeValue;

class CallbacksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    signalsManager =
        fake.api().dos_qobject_create(nullptr, fake.api().dos_qobject_qmetaobject(), nullptr);
    quenletService =
        fake.api().dos_qobject_create(nullptr, fake.api().dos_qobject_qmetaobject(), nullptr);
    setSignalReceivers(signalsManager, quenletService);
    // Drops the calls made by the setup itself, so a test sees only its own.
    fake.clearCalls();
  }
  void TearDown() override {
    // Receivers and the closing flag outlive a test. Left as they are, they would point the next
    // test at this one's objects or silence its signals.
    clearSignalReceivers();
    core::tasks::appClosing.store(false);
  }

  test_support::FakeDosApi fake;
  DosQObject* signalsManager = nullptr;
  DosQObject* quenletService = nullptr;
};

TEST_F(CallbacksTest, SignalsGoUnchangedToTheirReceiversSlots) {
  const std::string backend = R"({"type":"messages.new","event":{"text":"h\u00e9"}})";
  const std::string card = R"({"type":"quenlet.inserted","event":{}})";
  signalCallback(backend.c_str());
  quenletSignalCallback(card.c_str());
  const auto calls = fake.callsTo("dos_signal");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args, (std::vector<FakeValue>{static_cast<const void*>(signalsManager),
                                                   backend, std::string("receiveSignal")}));
  EXPECT_EQ(calls[1].args, (std::vector<FakeValue>{static_cast<const void*>(quenletService), card,
                                                   std::string("receiveQuenletSignalV2")}));
}

TEST_F(CallbacksTest, NothingIsDeliveredAfterTheReceiversAreEmptied) {
  clearSignalReceivers();
  signalCallback("{}");
  quenletSignalCallback("{}");
  EXPECT_EQ(fake.countOf("dos_signal"), 0u);
}

TEST_F(CallbacksTest, NothingIsDeliveredOnceQuitting) {
  // Returns the flag's earlier value: false on this first call, true on the second one below.
  EXPECT_FALSE(core::tasks::setAppClosing());
  signalCallback("{}");
  quenletSignalCallback("{}");
  EXPECT_TRUE(core::tasks::setAppClosing());  // set once; stays set
  EXPECT_TRUE(core::tasks::appClosing.load());
  EXPECT_EQ(fake.countOf("dos_signal"), 0u);
}

TEST_F(CallbacksTest, LibraryThreadsCallWhileTheUiThreadEmptiesTheReceivers) {
  std::vector<std::thread> libraries;
  for (int t = 0; t < 4; ++t) {
    libraries.emplace_back([t] {
      for (int i = 0; i < 2000; ++i) {
        // Threads 0 and 2 use one callback, 1 and 3 the other, 2000 calls each, so both paths race
        // with the clearing.
        if (t % 2 == 0) {
          signalCallback("{}");
        } else {
          quenletSignalCallback("{}");
        }
      }
    });
  }
  clearSignalReceivers();
  // The threads are joined before counting. How many of the 8000 calls got through depends on
  // timing, so the test only asks that a later call adds none.
  for (auto& library : libraries) library.join();
  const std::size_t before = fake.countOf("dos_signal");
  signalCallback("{}");
  EXPECT_EQ(fake.countOf("dos_signal"), before);
}

}  // namespace
}  // namespace app
