#pragma once

#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "dispatch/dos_api.h"
#include "support/fake_dos_api.h"

namespace tasks_test {

// A fake-bridge object whose slot calls are recorded with the thread they ran on,
// and a count of dos_signal calls made from any thread.
class SlotRecorder {
 public:
  struct Call {
    std::string slot;
    std::string payload;
    pid_t tid;
  };

  explicit SlotRecorder(test_support::FakeDosApi& fake) : fake_(fake) {
    handle = dispatch::dosApi().dos_qobject_create(this, fake.api().dos_qobject_qmetaobject(),
                                                   &SlotRecorder::slotCallback);
    fake.onCall("dos_signal", [this](const test_support::DosCall&) {
      std::lock_guard guard(lock_);
      ++queued_;
      changed_.notify_all();
    });
  }

  uint64_t vptr() const { return reinterpret_cast<uintptr_t>(handle); }

  void waitForQueued(std::size_t count) {
    std::unique_lock guard(lock_);
    changed_.wait(guard, [&] { return queued_ >= count; });
  }

  // Runs the queued slot calls on the calling thread, as the bridge's UI thread would.
  std::size_t deliver() { return fake_.deliverSignals(); }

  std::vector<Call> calls;
  void* handle = nullptr;

 private:
  static void slotCallback(void* self, DosQVariant* name, int32_t argc, DosQVariant** argv) {
    auto* me = static_cast<SlotRecorder*>(self);
    const auto& api = dispatch::dosApi();
    char* slot = api.dos_qvariant_toString(name);
    std::string payload;
    if (argc > 1) {
      char* text = api.dos_qvariant_toString(argv[1]);
      payload = text;
      api.dos_chararray_delete(text);
    }
    me->calls.push_back({slot, payload, gettid()});
    api.dos_chararray_delete(slot);
  }

  test_support::FakeDosApi& fake_;
  std::mutex lock_;
  std::condition_variable changed_;
  std::size_t queued_ = 0;
};

}  // namespace tasks_test
