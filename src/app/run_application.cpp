/*
 * Builds the client in a fixed order, runs its event loop and takes it down again. The published
 * configuration and the environment feed the folders, the Qt application, the instance guard and
 * the QML context. What must be released is noted in one `RunningClient` as it comes to exist, and
 * `shutDown` works from that record. A second instance leaves before the controller starts; after
 * that point both the normal end and an exception pass through the local `shutdown`.
 */
#include "app/run_application.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>

#include "app/app_controller.h"
#include "app/callbacks.h"
#include "app/components.h"
#include "app/instance_socket.h"
#include "app/language_guard.h"
#include "app/log_setup.h"
#include "app/shutdown.h"
#include "app/startup_values.h"
#include "app/stop_signals.h"
#include "app/warm_up.h"
#include "backend/app_foundation.h"
#include "backend/lib_bindings.h"
#include "backend/signals_manager.h"
#include "backend/urls_manager.h"
#include "core/config/build_info.h"
#include "core/config/runtime_values.h"
#include "core/logging/date_time.h"
#include "core/logging/log.h"
#include "core/tasks/thread_pool.h"
#include "dispatch/application_quit.h"
#include "dispatch/dos_api.h"
#include "dispatch/qvariant.h"
#include "global/feature_flags.h"
#include "global/global_singleton.h"
#include "global/local_app_settings.h"
#include "libmirvok.h"
#include "mirvok_quenlet.h"

namespace app {

namespace topics = core::logging::topics;

namespace {

// The shutdown, then the end of a process whose worker is held, or the controller's failure.
void shutdown(RunningClient& running, const RunOptions& options) {
  const ShutdownOutcome outcome = shutDown(running, options.drainBound);
  if (!outcome.poolStopped) {
    // Every record is flushed as it is written; the held worker is left to the process's end.
    LOG_INFO(topics::mirvokApp, "ending without waiting for a held task", "tasksRunning",
             std::int64_t{running.threadpool->pool->runningTasks()});
    // The controller's failure becomes exit code 1 here; raising it would unwind the pool's owners
    // while a worker is still inside its task.
    options.endProcess(outcome.failure ? 1 : 0);
    std::abort();  // endProcess returned, which it must not
  }
  if (outcome.failure) std::rethrow_exception(outcome.failure);
}

}  // namespace

// Needs the configuration published beforehand and a non-null `options.endProcess`, which is
// called unchecked on two paths: a second instance and a held worker.
void runApplication(const RunOptions& options) {
  const auto& api = dispatch::dosApi();
  const auto& config = core::config::published();
  RunningClient running;

  createFolder(config.dataDirectoryPrefix);
  createFolder(config.tmpDir);
  createFolder(config.logsDir);

  const std::string experimental = experimentalFlagText(std::getenv("EXPERIMENTAL"));
  const std::string resourceSuffix(kResourcePathSuffix);
  const std::string startupLink = config.uri;

  backend::AppFoundation foundation;
  foundation.events = std::make_shared<backend::EventEmitter>();
  foundation.threadpool = core::tasks::newThreadPool();
  running.threadpool = foundation.threadpool;
  foundation.signalsManager = backend::newSignalsManager(foundation.events);
  running.signalsManager = foundation.signalsManager;

  // The folder text is joined as it stands, so it must end in "/": "/data/" gives
  // "/data/ui-scale".
  const std::string uiScaleFilePath = config.dataDirectoryPrefix + "ui-scale";
  api.dos_qtwebview_initialize();
  api.dos_qguiapplication_enable_hdpi(uiScaleFilePath.c_str());
  api.dos_qguiapplication_try_enable_threaded_renderer();

  const std::string certificate = backend::libImageServerTLSCert();
  api.dos_add_self_signed_certificate(certificate.c_str());

  api.dos_qguiapplication_create();
  // The record starts with this flag true, so that `shutDown` deletes the application object only
  // when one was created.
  running.applicationDeleted = false;

  guardLanguage(*global::localAppSettingsInstance());

  // The key depends on the data folder's path alone: two runs on "/data/a/" meet at the same
  // guard, while a run on "/data/b/" gets its own key.
  const std::string key = singleInstanceKey(config.dataDirectoryPrefix);
  const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
  // An unset XDG_RUNTIME_DIR is passed as empty text. An empty result means no private folder was
  // found; the warning about it waits for the log file.
  const std::string socketPath =
      instanceSocketPath(key, runtimeDir != nullptr ? runtimeDir : "", config.tmpDir);
  api.dos_singleinstance_set_socket_path(socketPath.c_str());
  running.singleInstance = api.dos_singleinstance_create(key.c_str(), startupLink.c_str());

  DosEvent* urlSchemeEvent = api.dos_event_create_urlSchemeEvent();
  api.dos_event_set_urlSchemeEvent_instance(urlSchemeEvent);
  foundation.urlsManager = backend::newUrlsManager(foundation.events);
  running.urlsManager = foundation.urlsManager;
  // Links reach the manager from two sources: the application's URL events and the guard, through
  // which another instance hands over its link.
  foundation.urlsManager->connectUrlSources(urlSchemeEvent, running.singleInstance);

  running.controller = newAppController(foundation);

  const std::string netcache = config.tmpDir + "netcache";
  DosQQmlNetworkAccessManagerFactory* networkFactory =
      api.dos_qqmlnetworkaccessmanagerfactory_create(netcache.c_str());
  // Kept in the record rather than in the block below because `shutDown` resets these three
  // itself, before it releases the signals manager that `signalsVariant` was made from.
  running.production.emplace(true);
  running.isExperimental.emplace(experimental);
  running.signalsVariant.emplace(*foundation.signalsManager);

  const std::string applicationDir =
      dispatch::takeBridgeText(api.dos_qguiapplication_application_dir_path());
  // With the executable in "/opt/app/bin" this registers
  // "/opt/app/bin/../resources/resources.rcc", ahead of the "qrc:/" import paths given to the
  // engine.
  api.dos_qresource_register((applicationDir + resourceSuffix).c_str());
  api.dos_qguiapplication_icon(applicationDir.c_str());

  prepareLogging();
  api.dos_installMessageHandler(handleQtMessage);
  // Said once the run's log file is open, so that it is in the file too.
  if (socketPath.empty()) {
    LOG_WARN(topics::mirvokApp, "running without the single-instance guard", "reason",
             "no private folder for its socket");
  }

  auto engine = global::engineInstance();
  engine->addImportPath("qrc:/");
  engine->addImportPath("qrc:/./imports");
  engine->addImportPath("qrc:/./app");
  api.dos_qqmlapplicationengine_setNetworkAccessManagerFactory(engine->vptr(), networkFactory);

  {
    dispatch::QVariant uiScale(uiScaleFilePath);
    engine->setRootContextProperty("uiScaleFilePath", uiScale);
    dispatch::QVariant singleInstance =
        dispatch::QVariant::adopt(api.dos_qvariant_create_qobject(running.singleInstance));
    engine->setRootContextProperty("singleInstance", singleInstance);
    engine->setRootContextProperty("isExperimental", *running.isExperimental);
    dispatch::QVariant fleetSelection(config.enableFleetSelection);
    engine->setRootContextProperty("fleetSelectionEnabled", fleetSelection);
    engine->setRootContextProperty("signals", *running.signalsVariant);
    engine->setRootContextProperty("production", *running.production);
    dispatch::QVariant featureFlags(*global::featureFlags());
    engine->setRootContextProperty("featureFlagsRootContextProperty", featureFlags);
  }

  registerComponentTypes(options.componentLibraryPath);
  api.dos_qguiapplication_installEventFilter(urlSchemeEvent);

  // A second instance ends here at once: none of the shutdown runs.
  if (!api.dos_singleinstance_isfirst(running.singleInstance)) {
    // The guard hands nothing over the limit to the first instance.
    if (startupLink.size() > DOS_SINGLE_INSTANCE_MAX_MESSAGE) {
      LOG_WARN(topics::mirvokApp, "link too long for the first instance", "limit",
               std::int64_t{DOS_SINGLE_INSTANCE_MAX_MESSAGE}, "size",
               static_cast<std::int64_t>(startupLink.size()));
    }
    LOG_INFO(topics::mirvokApp, "Terminating the app as the second instance");
    // Code 0, as giving way to the first instance is a normal end. The controller has not started
    // and no backend callback is registered yet.
    options.endProcess(0);
    std::abort();  // endProcess returned, which it must not
  }
  try {
    // Receivers come before the callbacks, and both before the controller starts, so that a signal
    // raised during the start already finds its targets.
    setSignalReceivers(foundation.signalsManager->vptr(),
                       running.controller->quenletServiceV2()->vptr());
    SetSignalEventCallback(signalCallback);
    QuenletSetSignalEventCallback(quenletSignalCallback);

    LOG_INFO(topics::mirvokApp, "app info", "version", core::config::buildVersion(), "commit",
             core::config::buildCommit(), "currentDateTime",
             core::logging::localDateTime(std::chrono::system_clock::now()));
    LOG_INFO(topics::mirvokApp, "starting application controller...");
    running.controller->start();
    // This only sets a timer; the steps run one per turn of the event loop, so they do not hold up
    // the start.
    scheduleWarmUp();
    LOG_INFO(topics::mirvokApp, "starting application...");
    // A quit asked for before the application existed could not end its loop.
    if (!dispatch::quitBegun.load()) api.dos_qguiapplication_exec();
  } catch (...) {
    // Kept because `shutdown` can raise the controller's own release failure, which is dropped in
    // favour of this one.
    std::exception_ptr failure = std::current_exception();
    try {
      shutdown(running, options);
    } catch (...) {
      // The first failure is the one the process ends with.
    }
    std::rethrow_exception(failure);
  }
  // Stands outside the `try`, so a failure raised here is not caught above and the shutdown runs
  // once.
  shutdown(running, options);
}

}  // namespace app
