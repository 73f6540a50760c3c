/*
 * Gives the bridge tests their shared machinery: it loads the library into the dispatch table,
 * declares run-time classes, records slot calls, turns the event loop, loads QML and runs child
 * programs. Whatever goes through api() needs a loadBridge that succeeded. A Probe hands itself to
 * the bridge as callback data, so slot calls arrive in Probe::callback, which notes them under a
 * mutex and then runs the handler. Tests wait for later events with pumpUntil, which needs the
 * application object to exist.
 */
#include "bridge_test_support.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>

extern char** environ;

namespace bridge_test {

bool loadBridge(const char* libraryPath) {
  // The 0 keeps a value already in the environment, so a run can still choose another platform
  // plugin.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  try {
    dispatch::setDosApi(dispatch::loadDosApi(libraryPath));
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return false;
  }
  return true;
}

void* buildMeta(void* super, const std::string& className, const std::vector<SignalSpec>& signals,
                const std::vector<SlotSpec>& slots, const std::vector<PropertySpec>& properties) {
  // The definitions below hold raw pointers into these inner vectors, so they must live until
  // dos_qmetaobject_create is called. Two signals and one slot make three entries.
  std::vector<std::vector<DosParameterDefinition>> params;
  params.reserve(signals.size() + slots.size());
  auto paramsOf = [&](const std::vector<Param>& list) {
    auto& out = params.emplace_back();
    for (const auto& p : list) out.push_back({p.name.c_str(), p.type});
    return out.empty() ? nullptr : out.data();
  };
  std::vector<DosSignalDefinition> signalDefs;
  for (const auto& s : signals) {
    signalDefs.push_back(
        {s.name.c_str(), static_cast<int32_t>(s.params.size()), paramsOf(s.params)});
  }
  std::vector<DosSlotDefinition> slotDefs;
  for (const auto& s : slots) {
    slotDefs.push_back(
        {s.name.c_str(), s.returnType, static_cast<int32_t>(s.params.size()), paramsOf(s.params)});
  }
  std::vector<DosPropertyDefinition> propertyDefs;
  for (const auto& p : properties) {
    // These pointers borrow the caller's strings. An absent accessor goes over as an empty string,
    // not as null.
    propertyDefs.push_back(
        {p.name.c_str(), p.type, p.read.c_str(), p.write.c_str(), p.notify.c_str()});
  }
  DosSignalDefinitions signalList{static_cast<int32_t>(signalDefs.size()),
                                  signalDefs.empty() ? nullptr : signalDefs.data()};
  DosSlotDefinitions slotList{static_cast<int32_t>(slotDefs.size()),
                              slotDefs.empty() ? nullptr : slotDefs.data()};
  DosPropertyDefinitions propertyList{static_cast<int32_t>(propertyDefs.size()),
                                      propertyDefs.empty() ? nullptr : propertyDefs.data()};
  return api().dos_qmetaobject_create(super, className.c_str(), &signalList, &slotList,
                                      &propertyList);
}

// Null reads as empty text. The copy is made before the delete, so the caller must not touch the
// pointer afterwards.
std::string take(char* text) {
  std::string out = text != nullptr ? text : "";
  api().dos_chararray_delete(text);
  return out;
}

std::string variantText(void* variant) {
  return take(api().dos_qvariant_toString(variant));
}

// The bridge keeps this address as callback data, so a Probe must stay where it was built. The
// handler is set first, ready for the first call.
Probe::Probe(void* meta, Handler handler) : handler_(std::move(handler)) {
  handle_ = api().dos_qobject_create(this, meta, &Probe::callback);
}

Probe::Probe(void* meta, const DosQAbstractItemModelCallbacks& callbacks, Handler handler)
    : handler_(std::move(handler)) {
  handle_ = api().dos_qabstractlistmodel_create(this, meta, &Probe::callback, &callbacks);
}

Probe::~Probe() {
  release();
}

// Clearing the handle makes a second call harmless, so a test may release early and let the
// destructor run later. A handler may also call this during one of the object's own slot calls.
void Probe::release() {
  if (handle_ != nullptr) api().dos_qobject_delete(handle_);
  handle_ = nullptr;
}

std::vector<Probe::Call> Probe::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

// Works on the copy that calls() returns; taking the lock here as well would deadlock, since the
// mutex is not recursive.
std::vector<Probe::Call> Probe::callsTo(const std::string& slot) const {
  std::vector<Call> out;
  for (auto& c : calls()) {
    if (c.slot == slot) out.push_back(c);
  }
  return out;
}

void Probe::emitSignal(const std::string& name, const std::vector<void*>& variants) {
  api().dos_qobject_signal_emit(handle_, name.c_str(), static_cast<int32_t>(variants.size()),
                                variants.empty() ? nullptr : const_cast<void**>(variants.data()));
}

void Probe::callback(void* self, DosQVariant* slot, int32_t argc, DosQVariant** argv) {
  auto* probe = static_cast<Probe*>(self);
  Call call{variantText(slot), {}};
  // Argument 0 is the place for the return value, so a slot with one parameter arrives with argc 2
  // and records one text.
  for (int32_t i = 1; i < argc; ++i) call.args.push_back(variantText(argv[i]));
  {
    std::lock_guard lock(probe->mutex_);
    probe->calls_.push_back(call);
  }
  // Runs after the lock is dropped, so the handler can ask calls() without deadlock and already
  // finds this call in it.
  if (probe->handler_) probe->handler_(call.slot, argc, argv);
}

namespace {
// A pointer, so that the probe can be made after the bridge is loaded and dropped before the
// application is deleted.
std::unique_ptr<Probe> early;
}

Probe& earlyProbe() {
  return *early;
}

void makeEarlyProbe() {
  early = std::make_unique<Probe>(
      buildMeta(api().dos_qobject_qmetaobject(), "SignalsManager", {},
                {{"receiveSignal", DosMetaTypeVoid, {{"signal", DosMetaTypeQString}}}}));
}

void dropEarlyProbe() {
  early.reset();
}

namespace {

// Ends the event loop from a timer tick once the condition holds or time is up.
struct Ticker {
  // May be empty; then the deadline alone ends the loop.
  std::function<bool()> done;
  std::chrono::steady_clock::time_point deadline;
  // Set with the first exit request, so ticks that still arrive neither ask the condition nor
  // request another exit.
  bool stopping = false;
};

void tickCallback(void* self, DosQVariant*, int32_t, DosQVariant**) {
  auto* ticker = static_cast<Ticker*>(self);
  if (ticker->stopping) return;
  if ((ticker->done && ticker->done()) || std::chrono::steady_clock::now() >= ticker->deadline) {
    ticker->stopping = true;
    api().dos_qguiapplication_exit(0);
  }
}

void* tickerMeta() {
  static void* meta =
      buildMeta(api().dos_qobject_qmetaobject(), "Ticker", {}, {{"tick", DosMetaTypeVoid, {}}});
  return meta;
}

}  // namespace

bool pumpUntil(const std::function<bool()>& done, int timeoutMs) {
  if (done && done()) return true;
  Ticker ticker{done, std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs)};
  void* object = api().dos_qobject_create(&ticker, tickerMeta(), &tickCallback);
  void* timer = api().dos_qtimer_create();
  api().dos_qtimer_set_interval(timer, 2);
  // The leading 2 and 1 are the codes that Qt's SIGNAL and SLOT macros put before a signature.
  api().dos_qobject_connect_static(timer, "2timeout()", object, "1tick()", DosAutoConnection);
  api().dos_qtimer_start(timer);
  api().dos_qguiapplication_exec();
  // The timer and the receiver go before the ticker leaves the stack, so no tick can reach a dead
  // ticker.
  api().dos_qtimer_delete(timer);
  api().dos_qobject_delete(object);
  // Asks once more, so a condition that came true just at the deadline still counts. It is asked
  // many times in all and must bear that.
  return !done || done();
}

void pumpFor(int ms) {
  pumpUntil({}, ms);
}

namespace {

// The folders the tests made, removed with their contents when the test program ends.
struct MadeFolders {
  std::vector<std::string> paths;
  ~MadeFolders() {
    std::error_code ignored;
    for (const auto& path : paths) std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

std::string makeTempDir() {
  static MadeFolders made;
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr && *base ? base : "/tmp") + "/dos-test-XXXXXX";
  // mkdtemp replaces the six X in place, so pattern holds the real path from here on.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  made.paths.push_back(pattern);
  return pattern;
}

std::string qmlUrl(const std::string& name) {
  return "qrc:/dotherside_tests/" + name;
}

void* loadQml(const std::string& name, const std::vector<std::pair<std::string, void*>>& objects) {
  void* engine = api().dos_qqmlapplicationengine_create();
  void* context = api().dos_qqmlapplicationengine_context(engine);
  // Properties are set before the load so that the document's first bindings already find them.
  // The caller has to delete the returned engine.
  for (const auto& [property, object] : objects) {
    void* variant = api().dos_qvariant_create_qobject(object);
    api().dos_qqmlcontext_setcontextproperty(context, property.c_str(), variant);
    api().dos_qvariant_delete(variant);
  }
  void* url = api().dos_qurl_create(qmlUrl(name).c_str(), 0);
  api().dos_qqmlapplicationengine_load_url(engine, url);
  api().dos_qurl_delete(url);
  return engine;
}

HelperProcess::HelperProcess(const std::vector<std::string>& args, int input) {
  spawn(args, input);
}

HelperProcess::HelperProcess(const std::vector<std::string>& args) {
  const int empty = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (empty < 0) return;
  spawn(args, empty);
  ::close(empty);
}

void HelperProcess::spawn(const std::vector<std::string>& args, int input) {
  int out[2];
  // Close-on-exec keeps the pipe's own descriptors out of the helper; the copy that dup2 makes as
  // its standard output does not carry the flag.
  if (::pipe2(out, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  std::vector<std::string> text = args;
  std::vector<char*> argv;
  for (auto& t : text) argv.push_back(t.data());
  argv.push_back(nullptr);
  // No PATH search is made, so the first argument must be a path. A failed start leaves -1, which
  // wait() and the destructor check.
  if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  // Our write end is closed by now, so reading meets the end of the output once the helper has
  // closed its own.
  out_ = ::fdopen(out[0], "r");
}

HelperProcess::~HelperProcess() {
  // The check matters: kill with -1 would signal every process this user may signal.
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    wait();
  }
  if (out_ != nullptr) std::fclose(out_);
}

std::string HelperProcess::nextLine() {
  char line[4096] = {};
  // A line of more than 4095 characters comes back in pieces over several calls.
  if (out_ == nullptr || std::fgets(line, sizeof line, out_) == nullptr) return {};
  std::string text(line);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

int HelperProcess::wait() {
  if (pid_ <= 0) return -1;
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  // Once reaped, the number may pass to another process, so it is forgotten; a second wait()
  // answers -1.
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace bridge_test
