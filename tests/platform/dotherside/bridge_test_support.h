#pragma once

// Helpers for the bridge's integration tests: they reach Qt only through the bridge's
// C interface, loaded from libDOtherSide.so into dispatch::dosApi().

#include <sys/types.h>

#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "dispatch/dos_api.h"

namespace bridge_test {

inline const dispatch::DosApi& api() {
  return dispatch::dosApi();
}

// Loads the bridge (headless unless told otherwise) into dispatch::dosApi(); false, with the
// reason on standard error, when it cannot be loaded.
bool loadBridge(const char* libraryPath);

struct Param {
  std::string name;
  int type;
};
struct SignalSpec {
  std::string name;
  std::vector<Param> params;
};
struct SlotSpec {
  std::string name;
  int returnType;
  std::vector<Param> params;
};
struct PropertySpec {
  std::string name;
  int type;
  std::string read, write, notify;
};

// Builds a run-time meta-object through dos_qmetaobject_create.
void* buildMeta(void* super, const std::string& className, const std::vector<SignalSpec>& signals,
                const std::vector<SlotSpec>& slots,
                const std::vector<PropertySpec>& properties = {});

// Copies a bridge text and releases it.
std::string take(char* text);
std::string variantText(void* variant);

// A program object: every slot call is recorded (name and the parameters as text) and
// handed to the handler, which may write argument 0.
class Probe {
 public:
  using Handler = std::function<void(const std::string& slot, int argc, DosQVariant** argv)>;
  struct Call {
    std::string slot;
    std::vector<std::string> args;
  };

  explicit Probe(void* meta, Handler handler = {});
  Probe(void* meta, const DosQAbstractItemModelCallbacks& callbacks, Handler handler = {});
  ~Probe();
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;

  void* handle() const { return handle_; }
  void release();  // deletes the bridge object now
  std::vector<Call> calls() const;
  std::vector<Call> callsTo(const std::string& slot) const;
  void emitSignal(const std::string& name, const std::vector<void*>& variants = {});

 private:
  static void callback(void* self, DosQVariant* slot, int32_t argc, DosQVariant** argv);
  Handler handler_;
  void* handle_ = nullptr;
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
};

// A program object made, like the client's signals manager, before the application
// object exists (slot "receiveSignal(QString)").
Probe& earlyProbe();
void makeEarlyProbe();
void dropEarlyProbe();

// Runs the event loop until done() holds or timeoutMs passed; answers done().
bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 5000);
// Runs the event loop for about ms milliseconds.
void pumpFor(int ms);

// A helper program of the tests with its standard input on `input` (a descriptor of the
// caller's, such as the read end of a pipe) and its standard output on a pipe of ours.
class HelperProcess {
 public:
  HelperProcess(const std::vector<std::string>& args, int input);
  // The same, its standard input empty.
  explicit HelperProcess(const std::vector<std::string>& args);
  // Ends a helper that is still running (SIGTERM) and waits for it.
  ~HelperProcess();
  HelperProcess(const HelperProcess&) = delete;
  HelperProcess& operator=(const HelperProcess&) = delete;

  // The helper's next line of output, empty at its end.
  std::string nextLine();
  // Waits for the helper to end; its exit code, or -1 when it did not exit normally.
  int wait();

 private:
  void spawn(const std::vector<std::string>& args, int input);
  pid_t pid_ = -1;
  std::FILE* out_ = nullptr;
};

// A fresh folder under the temporary folder, removed when the test program ends.
std::string makeTempDir();

// A QML document of the test resources.
std::string qmlUrl(const std::string& name);
// Loads a QML document into a new engine with the given context properties.
void* loadQml(const std::string& name, const std::vector<std::pair<std::string, void*>>& objects);

}  // namespace bridge_test
