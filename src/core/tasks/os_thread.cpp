/*
 * Runs a function on a pthread with a chosen stack size. The started flag marks the one object
 * that still has to join the thread, so a move passes it on and clears it in the source.
 */
#include "core/tasks/os_thread.h"

#include <memory>
#include <utility>

#include "core/tasks/contracts.h"

namespace core::tasks {

namespace {

void* threadBody(void* raw) {
  // Takes over the heap-allocated body, which is freed when this function returns.
  std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(raw));
  (*body)();
  return nullptr;
}

}  // namespace

OsThread::OsThread(std::size_t stackSize, std::function<void()> body) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) {
    throw ResourceExhaustedError("cannot create thread");
  }
  pthread_attr_setstacksize(&attr, stackSize);
  // Owned here until the thread exists, so the throw after a refused creation still frees it.
  auto owned = std::make_unique<std::function<void()>>(std::move(body));
  const int rc = pthread_create(&handle_, &attr, threadBody, owned.get());
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    throw ResourceExhaustedError("cannot create thread");
  }
  owned.release();  // the thread owns its body now
  started_ = true;
}

OsThread::OsThread(OsThread&& other) noexcept
    : handle_(other.handle_), started_(std::exchange(other.started_, false)) {}

OsThread& OsThread::operator=(OsThread&& other) noexcept {
  if (this != &other) {
    // Waits for the old thread to end, since overwriting its handle would leave nobody able to
    // join it.
    if (started_) {
      join();
    }
    handle_ = other.handle_;
    started_ = std::exchange(other.started_, false);
  }
  return *this;
}

OsThread::~OsThread() {
  if (started_) {
    join();
  }
}

void OsThread::join() {
  if (started_) {
    pthread_join(handle_, nullptr);
    started_ = false;
  }
}

}  // namespace core::tasks
