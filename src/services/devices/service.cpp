/*
 * Runs the profile's device operations and reports their outcome as events. Loading the list goes
 * through the thread pool and comes back to a slot by name; the other operations here call the
 * backend directly and hold up the caller until it answers. Signals about changed installations
 * and pairing steps arrive through subscriptions made in init() and dropped in release(). Most
 * failures are caught, logged and turned into an event, a returned text or nothing, but
 * syncAllDevices() and advertise() let them reach the caller.
 */
#include "services/devices/service.h"

#include <utility>

#include "backend/backend_calls.h"
#include "backend/guarded.h"
#include "backend/lib_bindings.h"
#include "backend/rpc.h"
#include "backend/signals/signal_event.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "dispatch/class_builder.h"
#include "global/text_helpers.h"
#include "services/devices/async_tasks.h"
#include "services/devices/event_args.h"
#include "services/devices/task_args.h"
#include "services/settings/service.h"

namespace services::devices {

namespace topics = core::logging::topics;
using backend::guarded;
using backend::signals::signalEvent;
using backend::signals::SignalType;
using core::json::JsonNode;

const dispatch::ClassInfo& Service::staticClassInfo() {
  using S = Service;
  // The slot names are matched as text with the name a task's argument carries, so renaming one
  // here means renaming it where the task is started.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<S>("Service")
          .slot("asyncDevicesLoaded", &S::asyncDevicesLoaded, {"response"})
          .slot("inputConnectionStringForBootstrappingFinished",
                &S::inputConnectionStringForBootstrappingFinished, {"responseJson"})
          .slot("inputConnectionStringForImportingKeystoreFinished",
                &S::inputConnectionStringForImportingKeystoreFinished, {"responseJson"})
          .build();
  return info;
}

Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<accounts::Service> accountsService,
                 std::shared_ptr<wallet_account::Service> walletAccountService)
    : events_(events),
      threadpool_(std::move(threadpool)),
      settingsService_(std::move(settingsService)),
      accountsService_(std::move(accountsService)),
      walletAccountService_(std::move(walletAccountService)),
      subscriptions_(std::move(events)) {}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<settings::Service> settingsService,
                                    std::shared_ptr<accounts::Service> accountsService,
                                    std::shared_ptr<wallet_account::Service> walletAccountService) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool),
                                 std::move(settingsService), std::move(accountsService),
                                 std::move(walletAccountService));
}

void Service::init() {
  using backend::signals::LocalPairingSignal;
  using backend::signals::MessageSignal;
  // The handlers hold a bare `this`, so they must not outlive the service; release() clears them
  // for that reason.
  subscriptions_.on(signalEvent<SignalType::MessagesNew>,
                    [this](const MessageSignal& signal) { onUpdateDevice(signal); });
  subscriptions_.on(signalEvent<SignalType::LocalPairing>,
                    [this](const LocalPairingSignal& signal) { onLocalPairingSignal(signal); });
}

void Service::release() {
  // Cleared before the base class lets go, so no signal reaches a service that is being torn down.
  subscriptions_.clear();
  QObjectBase::release();
}

namespace {

// Logs a failed operation the way every device operation does.
template <size_t N>
auto logAs(const char (&message)[N]) {
  // Keeps a reference to the message, not a copy. That holds for string literals, which live as
  // long as the program; a local array passed here would be gone by the time the handler runs.
  return [&message](const std::string&, const std::string& text) {
    LOG_ERROR(topics::devicesService, message, "desription", text);
  };
}

// Calls one installation method with `params`; raises what the call raises.
backend::RpcResponse callInstallations(std::string_view method, const JsonNode& params) {
  return backend::callPrivateRPC(global::tevuextMethod(method), params);
}

}  // namespace

void Service::loadDevices() {
  AsyncLoadDevicesTaskArg arg;
  arg.tptr = &asyncLoadDevicesTask;
  // The task carries the receiver's address as a number and the slot as a name, since its argument
  // travels to the worker as text.
  arg.vptr = reinterpret_cast<std::uintptr_t>(vptr());
  arg.slot = "asyncDevicesLoaded";
  core::tasks::start(*threadpool_, arg);
}

// Turns the task's reply into devicesLoaded or devicesErrorLoading. A reply that cannot be read,
// one without "response" and one with a non-empty error text all take the failing path.
void Service::asyncDevicesLoaded(const std::string& response) {
  auto args = std::make_shared<DevicesArgs>();
  const bool loaded = guarded(
      [&] {
        const JsonNode result = backend::readJsonValue(response);
        // Only a text counts as a failure here: {"error": "no node"} raises, while {"response":
        // [], "error": null} goes on to the list.
        if (const JsonNode* error = core::json::member(result, "error");
            error != nullptr && error->is_string() && !error->get_ref<const std::string&>().empty())
          throw core::ValueError(error->get<std::string>());
        const JsonNode& devices = core::json::required(result, "response");
        // Anything but an array leaves the list empty and still counts as loaded.
        if (devices.is_array())
          for (const JsonNode& device : devices) args->devices.push_back(toInstallationDto(device));
        return true;
      },
      [](const std::string&, const std::string& text) {
        LOG_ERROR(topics::devicesService, "Erorr load devices async", "msg", text);
        return false;
      });
  // Emitted outside the guarded part, so an exception from a listener is not mistaken for a failed
  // load.
  if (loaded) {
    backend::emit(*events_, devicesLoaded, args);
  } else {
    backend::emit(*events_, devicesErrorLoading);
  }
}

void Service::onUpdateDevice(const backend::signals::MessageSignal& signal) {
  // One event for each installation in the message; a message without installations emits nothing.
  for (const auto& installation : signal.installations) {
    auto args = std::make_shared<UpdateInstallationArgs>();
    args->installation = installation;
    backend::emit(*events_, updateDevice, args);
  }
}

void Service::setInstallationName(std::string_view installationId, std::string_view name) {
  // The guarded call yields true only if the backend call raised nothing, so listeners never hear
  // of a name the backend refused.
  const bool named = guarded(
      [&] {
        callInstallations("setInstallationName", JsonNode::array({installationId, name}));
        return true;
      },
      [](const std::string& kind, const std::string& text) {
        logAs("error: ")(kind, text);
        return false;
      });
  if (!named) return;
  auto args = std::make_shared<UpdateInstallationNameArgs>();
  args->installationId = std::string(installationId);
  args->name = std::string(name);
  backend::emit(*events_, installationNameUpdated, args);
}

namespace {

template <size_t N>
std::string changeInstallation(std::string_view method, std::string_view deviceId,
                               const char (&failureMessage)[N]) {
  // Success is the empty string and failure the error's text, which callers get as the return
  // value; no event is emitted either way.
  return guarded(
      [&] {
        callInstallations(method, JsonNode::array({deviceId}));
        return std::string();
      },
      [&](const std::string& kind, const std::string& text) {
        logAs(failureMessage)(kind, text);
        return text;
      });
}

}  // namespace

std::string Service::pairDevice(std::string_view deviceId) {
  return changeInstallation("enableInstallation", deviceId, "error in pairDevice: ");
}

std::string Service::unpairDevice(std::string_view deviceId) {
  return changeInstallation("disableInstallation", deviceId, "error in unpairDevice: ");
}

std::string Service::deleteDevice(std::string_view deviceId) {
  return changeInstallation("deleteInstallation", deviceId, "error in deleteDevice: ");
}

void Service::syncAllDevices() {
  // Without a settings service the preferred name is sent as an empty text.
  const std::string preferredName =
      settingsService_ ? settingsService_->settings.preferredName : "";
  // Not guarded: a failed call raises to whoever asked for the sync.
  callInstallations("syncDevices", JsonNode::array({preferredName, ""}));
}

void Service::advertise() {
  callInstallations("sendPairInstallation", JsonNode::array());
}

void Service::enableInstallationAndSync(std::string_view installationId) {
  guarded(
      [&] {
        // The extra braces make an array holding one object, [{"installationId": "..."}], unlike
        // the calls above that pass the bare id.
        const JsonNode params = JsonNode::array({{{"installationId", installationId}}});
        const backend::RpcResponse response =
            callInstallations("enableInstallationAndSync", params);
        // Passes on the notifications that came with the reply before announcing completion. If
        // the call or this step raises, the error is logged and pairingFallbackCompleted is not
        // emitted.
        backend::checkAndEmitActivityCenterNotifications(
            *events_, core::json::member(response.result, "activityCenterNotifications"));
        backend::emit(*events_, pairingFallbackCompleted);
      },
      logAs("error: "));
}

void Service::finishPairingThroughSeedPhraseProcess(std::string_view installationId) {
  guarded(
      [&] {
        // Takes the same one-object array as enableInstallationAndSync(), but success is silent:
        // the reply is dropped and no event follows.
        callInstallations("enableInstallationAndPair",
                          JsonNode::array({{{"installationId", installationId}}}));
      },
      logAs("error: "));
}

void Service::performLocalBackup() {
  auto args = std::make_shared<LocalBackupArgs>();
  guarded(
      [&] {
        const JsonNode reply = backend::readJsonValue(backend::libPerformLocalBackup());
        const JsonNode* error = core::json::member(reply, "error");
        // The library reports failure inside its reply, so a non-empty error text is raised here
        // to join the path of calls that raise by themselves. A missing or empty "error" means
        // success.
        if (error != nullptr && error->is_string() && !error->get_ref<const std::string&>().empty())
          throw core::ValueError(error->get<std::string>());
      },
      [&](const std::string& kind, const std::string& text) {
        LOG_ERROR(topics::devicesService, "error: ", "procName", "performLocalBackup", "errName",
                  kind, "errDesription", text);
        args->error = text;
      });
  // Reached after success and failure alike, so a listener waiting for the backup to end always
  // gets its answer and reads the error to tell which it was.
  backend::emit(*events_, backupCompleted, args);
}

}  // namespace services::devices
