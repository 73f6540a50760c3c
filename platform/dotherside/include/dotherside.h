/* The C interface of libDOtherSide.so, our bridge over Qt 6.
 *
 * Every handle is opaque. Handles of objects (QObjects, models, timers, the
 * OS-notification object, the single-instance guard, the URL-scheme event object)
 * all point at a QObject, so any of them can be given to dos_qobject_connect_static.
 *
 * Texts are NUL-terminated UTF-8. A text returned by the bridge (char*) belongs to
 * the caller and is released with dos_chararray_delete. Texts given to the bridge
 * are copied when the bridge keeps them.
 *
 * Everything runs on the UI thread except what says "Any thread": dos_signal,
 * dos_qguiapplication_exit, dos_escape_html, dos_save_byte_image_to_file, dos_chararray_delete,
 * and the installed message handler, which Qt calls from any thread.
 */
#ifndef MIRVOK_DOTHERSIDE_H
#define MIRVOK_DOTHERSIDE_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define DOS_API __attribute__((visibility("default")))
#else
#define DOS_API
#endif

typedef void DosQObject;
typedef void DosQMetaObject;
typedef void DosQVariant;
typedef void DosQModelIndex;
typedef void DosQAbstractItemModel;
typedef void DosQAbstractListModel;
typedef void DosQAbstractTableModel;
typedef void DosQHashIntQByteArray;
typedef void DosQUrl;
typedef void DosQQmlApplicationEngine;
typedef void DosQQmlContext;
typedef void DosQQmlNetworkAccessManagerFactory;
typedef void DosQSettings;
typedef void DosQTimer;
typedef void DosOSNotification;
typedef void DosSingleInstance;
typedef void DosEvent;

/* Qt meta-type numbers used in definitions. */
enum DosMetaType {
  DosMetaTypeUnknown = 0,
  DosMetaTypeBool = 1,
  DosMetaTypeInt = 2,
  DosMetaTypeLongLong = 4, /* Qt's 64-bit integer (qlonglong) */
  DosMetaTypeDouble = 6,
  DosMetaTypeQString = 10,
  DosMetaTypeVoidStar = 31,
  DosMetaTypeFloat = 38,
  DosMetaTypeQObjectStar = 39,
  DosMetaTypeQVariant = 41,
  DosMetaTypeVoid = 43
};

/* Qt message types as the message handler receives them. */
enum DosMessageType {
  DosMessageDebug = 0,
  DosMessageWarning = 1,
  DosMessageCritical = 2,
  DosMessageFatal = 3,
  DosMessageInfo = 4
};

/* Connection types, Qt's numbers. */
enum DosConnectionType {
  DosAutoConnection = 0,
  DosDirectConnection = 1,
  DosQueuedConnection = 2,
  DosBlockingQueuedConnection = 3,
  DosUniqueConnection = 0x80
};

/* QSettings formats, Qt's numbers. */
enum DosSettingsFormat { DosSettingsNativeFormat = 0, DosSettingsIniFormat = 1 };
/* QSettings::status(), Qt's numbers. */
enum DosSettingsStatus {
  DosSettingsNoError = 0,
  DosSettingsAccessError = 1,
  DosSettingsFormatError = 2
};

/* ---- meta-object definitions (the arrays live only for the create call) ---- */

typedef struct DosParameterDefinition {
  const char* name;
  int32_t metaType;
} DosParameterDefinition;

typedef struct DosSignalDefinition {
  const char* name;
  int32_t parametersCount;
  const DosParameterDefinition* parameters;
} DosSignalDefinition;

typedef struct DosSignalDefinitions {
  int32_t count;
  const DosSignalDefinition* definitions;
} DosSignalDefinitions;

typedef struct DosSlotDefinition {
  const char* name;
  int32_t returnMetaType;
  int32_t parametersCount;
  const DosParameterDefinition* parameters;
} DosSlotDefinition;

typedef struct DosSlotDefinitions {
  int32_t count;
  const DosSlotDefinition* definitions;
} DosSlotDefinitions;

typedef struct DosPropertyDefinition {
  const char* name;
  int32_t propertyMetaType;
  const char* readSlot;
  const char* writeSlot;    /* may be NULL or empty */
  const char* notifySignal; /* may be NULL or empty */
} DosPropertyDefinition;

typedef struct DosPropertyDefinitions {
  int32_t count;
  const DosPropertyDefinition* definitions;
} DosPropertyDefinitions;

/* ---- callbacks into the program ---- */

/* A slot call: self is the program object given at creation, slotName a QVariant
 * holding the slot's name, argv[0] the return value (write it, do not replace it),
 * argv[1..argc-1] the declared parameters. The handles live for the call only. */
typedef void (*DosQObjectCallBack)(void* self, DosQVariant* slotName, int32_t argc,
                                   DosQVariant** argv);

/* The model callback table, in this order. Results are written through the last
 * argument, which holds Qt's default when the callback is called (leave it to keep
 * the default). Index handles live for the call only. */
typedef void (*DosRowCountCallback)(void* self, const DosQModelIndex* parent, int32_t* result);
typedef void (*DosColumnCountCallback)(void* self, const DosQModelIndex* parent, int32_t* result);
typedef void (*DosDataCallback)(void* self, const DosQModelIndex* index, int32_t role,
                                DosQVariant* result);
typedef void (*DosSetDataCallback)(void* self, const DosQModelIndex* index,
                                   const DosQVariant* value, int32_t role, bool* result);
typedef void (*DosRoleNamesCallback)(void* self, DosQHashIntQByteArray* roles);
typedef void (*DosFlagsCallback)(void* self, const DosQModelIndex* index, int32_t* result);
typedef void (*DosHeaderDataCallback)(void* self, int32_t section, int32_t orientation,
                                      int32_t role, DosQVariant* result);
typedef void (*DosIndexCallback)(void* self, int32_t row, int32_t column,
                                 const DosQModelIndex* parent, DosQModelIndex* result);
typedef void (*DosParentCallback)(void* self, const DosQModelIndex* child, DosQModelIndex* result);
typedef void (*DosHasChildrenCallback)(void* self, const DosQModelIndex* parent, bool* result);
typedef void (*DosCanFetchMoreCallback)(void* self, const DosQModelIndex* parent, bool* result);
typedef void (*DosFetchMoreCallback)(void* self, const DosQModelIndex* parent);

typedef struct DosQAbstractItemModelCallbacks {
  DosRowCountCallback rowCount;
  DosColumnCountCallback columnCount;
  DosDataCallback data;
  DosSetDataCallback setData;
  DosRoleNamesCallback roleNames;
  DosFlagsCallback flags;
  DosHeaderDataCallback headerData;
  DosIndexCallback index;
  DosParentCallback parent;
  DosHasChildrenCallback hasChildren;
  DosCanFetchMoreCallback canFetchMore;
  DosFetchMoreCallback fetchMore;
} DosQAbstractItemModelCallbacks;

/* Qt's message handler: type, message, category, file, function, line. The texts
 * belong to the caller. Called from any thread. */
typedef void (*DosMessageHandler)(int32_t type, const char* message, const char* category,
                                  const char* file, const char* function, int32_t line);

/* ---- texts ---- */
/* Any thread. */
DOS_API void dos_chararray_delete(char* text);

/* ---- application ---- */
DOS_API void dos_qtwebview_initialize(void);
/* Reads the scale factor from the file (a positive number); call before create. */
DOS_API void dos_qguiapplication_enable_hdpi(const char* uiScaleFilePath);
DOS_API void dos_qguiapplication_try_enable_threaded_renderer(void);
DOS_API void dos_qguiapplication_create(void);
DOS_API void dos_qguiapplication_delete(void);
DOS_API int32_t dos_qguiapplication_exec(void);
/* Any thread; also before the loop runs (the loop then ends at once). */
DOS_API void dos_qguiapplication_exit(int32_t returnCode);
DOS_API char* dos_qguiapplication_application_dir_path(void);
DOS_API void dos_qguiapplication_icon(const char* applicationDirPath);
DOS_API void dos_qguiapplication_installEventFilter(DosEvent* filter);
DOS_API bool dos_app_is_active(DosQQmlApplicationEngine* engine);
DOS_API void dos_app_make_it_active(DosQQmlApplicationEngine* engine);
/* Trusts the PEM certificate for TLS connections to this machine's loopback only. */
DOS_API void dos_add_self_signed_certificate(const char* pemCertificate);
DOS_API void dos_installMessageHandler(DosMessageHandler handler);
DOS_API bool dos_qresource_register(const char* rccFilePath);

/* ---- QML engine and context ---- */
DOS_API DosQQmlApplicationEngine* dos_qqmlapplicationengine_create(void);
DOS_API void dos_qqmlapplicationengine_delete(DosQQmlApplicationEngine* engine);
DOS_API void dos_qqmlapplicationengine_load_url(DosQQmlApplicationEngine* engine, DosQUrl* url);
DOS_API void dos_qqmlapplicationengine_load_data(DosQQmlApplicationEngine* engine, const char* qml);
DOS_API void dos_qqmlapplicationengine_add_import_path(DosQQmlApplicationEngine* engine,
                                                       const char* path);
DOS_API DosQQmlContext* dos_qqmlapplicationengine_context(DosQQmlApplicationEngine* engine);
DOS_API void dos_qqmlapplicationengine_setNetworkAccessManagerFactory(
    DosQQmlApplicationEngine* engine, DosQQmlNetworkAccessManagerFactory* factory);
/* Network access managers with a disk cache in cacheDirectory. */
DOS_API DosQQmlNetworkAccessManagerFactory* dos_qqmlnetworkaccessmanagerfactory_create(
    const char* cacheDirectory);
/* An empty (invalid) QVariant removes what QML sees under the name. */
DOS_API void dos_qqmlcontext_setcontextproperty(DosQQmlContext* context, const char* name,
                                                DosQVariant* value);

/* ---- URLs ---- */
/* parsingMode: 0 tolerant, 1 strict (QUrl::ParsingMode). */
DOS_API DosQUrl* dos_qurl_create(const char* url, int32_t parsingMode);
DOS_API void dos_qurl_delete(DosQUrl* url);
DOS_API char* dos_qurl_to_string(const DosQUrl* url);

/* ---- meta-objects ---- */
DOS_API DosQMetaObject* dos_qobject_qmetaobject(void);
DOS_API DosQMetaObject* dos_qabstractitemmodel_qmetaobject(void);
DOS_API DosQMetaObject* dos_qabstractlistmodel_qmetaobject(void);
DOS_API DosQMetaObject* dos_qabstracttablemodel_qmetaobject(void);
DOS_API DosQMetaObject* dos_qmetaobject_create(DosQMetaObject* superClass, const char* className,
                                               const DosSignalDefinitions* signalDefinitions,
                                               const DosSlotDefinitions* slotDefinitions,
                                               const DosPropertyDefinitions* propertyDefinitions);
DOS_API void dos_qmetaobject_delete(DosQMetaObject* metaObject);

/* ---- QObjects ---- */
DOS_API DosQObject* dos_qobject_create(void* self, DosQMetaObject* metaObject,
                                       DosQObjectCallBack callback);
DOS_API void dos_qobject_delete(DosQObject* object);
DOS_API void dos_qobject_signal_emit(DosQObject* object, const char* signalName, int32_t argc,
                                     DosQVariant** argv);
/* Signature texts as Qt's SIGNAL()/SLOT() give them: "2name(Types)" and "1name(Types)". */
DOS_API bool dos_qobject_connect_static(DosQObject* sender, const char* signal,
                                        DosQObject* receiver, const char* slot,
                                        int32_t connectionType);
DOS_API bool dos_qobject_disconnect_static(DosQObject* sender, const char* signal,
                                           DosQObject* receiver, const char* slot);
DOS_API char* dos_qobject_objectName(const DosQObject* object);
DOS_API void dos_qobject_setObjectName(DosQObject* object, const char* name);
/* Any thread. Copies both texts, then calls the slot with the payload as its one QString
 * argument on the UI thread, in call order; dropped when the receiver is gone by then. */
DOS_API void dos_signal(DosQObject* receiver, const char* payload, const char* slotName);
/* UI thread. Delivers the slot calls dos_signal has queued so far, and no other posted event
 * (no input, no timer); answers how many reached a slot. The shutdown uses it once the event
 * loop has returned. */
DOS_API int32_t dos_deliver_queued_slot_calls(void);

/* ---- QVariant ---- */
DOS_API DosQVariant* dos_qvariant_create(void);
DOS_API DosQVariant* dos_qvariant_create_int(int32_t value);
DOS_API DosQVariant* dos_qvariant_create_longlong(int64_t value);
DOS_API DosQVariant* dos_qvariant_create_bool(bool value);
DOS_API DosQVariant* dos_qvariant_create_string(const char* value);
DOS_API DosQVariant* dos_qvariant_create_double(double value);
DOS_API DosQVariant* dos_qvariant_create_float(float value);
DOS_API DosQVariant* dos_qvariant_create_qobject(DosQObject* value);
DOS_API DosQVariant* dos_qvariant_create_qvariant(const DosQVariant* other);
DOS_API void dos_qvariant_delete(DosQVariant* variant);
DOS_API void dos_qvariant_assign(DosQVariant* variant, const DosQVariant* other);
DOS_API bool dos_qvariant_isnull(const DosQVariant* variant);
DOS_API int32_t dos_qvariant_userType(const DosQVariant* variant);
DOS_API int32_t dos_qvariant_toInt(const DosQVariant* variant);
DOS_API int64_t dos_qvariant_toLongLong(const DosQVariant* variant);
DOS_API bool dos_qvariant_toBool(const DosQVariant* variant);
DOS_API char* dos_qvariant_toString(const DosQVariant* variant);
DOS_API double dos_qvariant_toDouble(const DosQVariant* variant);
DOS_API float dos_qvariant_toFloat(const DosQVariant* variant);
DOS_API DosQObject* dos_qvariant_toQObject(const DosQVariant* variant);
DOS_API void dos_qvariant_setInt(DosQVariant* variant, int32_t value);
DOS_API void dos_qvariant_setLongLong(DosQVariant* variant, int64_t value);
DOS_API void dos_qvariant_setBool(DosQVariant* variant, bool value);
DOS_API void dos_qvariant_setString(DosQVariant* variant, const char* value);
DOS_API void dos_qvariant_setDouble(DosQVariant* variant, double value);
DOS_API void dos_qvariant_setFloat(DosQVariant* variant, float value);
DOS_API void dos_qvariant_setQObject(DosQVariant* variant, DosQObject* value);

/* ---- model indexes and role hashes ---- */
DOS_API DosQModelIndex* dos_qmodelindex_create(void);
DOS_API DosQModelIndex* dos_qmodelindex_create_qmodelindex(const DosQModelIndex* other);
DOS_API void dos_qmodelindex_delete(DosQModelIndex* index);
DOS_API int32_t dos_qmodelindex_row(const DosQModelIndex* index);
DOS_API int32_t dos_qmodelindex_column(const DosQModelIndex* index);
DOS_API bool dos_qmodelindex_isValid(const DosQModelIndex* index);
DOS_API DosQVariant* dos_qmodelindex_data(const DosQModelIndex* index, int32_t role);
DOS_API DosQModelIndex* dos_qmodelindex_parent(const DosQModelIndex* index);
DOS_API void dos_qmodelindex_assign(DosQModelIndex* index, const DosQModelIndex* other);

DOS_API DosQHashIntQByteArray* dos_qhash_int_qbytearray_create(void);
DOS_API void dos_qhash_int_qbytearray_delete(DosQHashIntQByteArray* hash);
DOS_API void dos_qhash_int_qbytearray_insert(DosQHashIntQByteArray* hash, int32_t key,
                                             const char* value);
DOS_API char* dos_qhash_int_qbytearray_value(const DosQHashIntQByteArray* hash, int32_t key);

/* ---- models ---- */
DOS_API DosQAbstractListModel* dos_qabstractlistmodel_create(
    void* self, DosQMetaObject* metaObject, DosQObjectCallBack callback,
    const DosQAbstractItemModelCallbacks* callbacks);
DOS_API DosQAbstractTableModel* dos_qabstracttablemodel_create(
    void* self, DosQMetaObject* metaObject, DosQObjectCallBack callback,
    const DosQAbstractItemModelCallbacks* callbacks);
/* The base classes' own behaviour, for callbacks that want the default. */
DOS_API int32_t dos_qabstractlistmodel_columnCount(DosQAbstractListModel* model,
                                                   const DosQModelIndex* parent);
DOS_API DosQModelIndex* dos_qabstractlistmodel_index(DosQAbstractListModel* model, int32_t row,
                                                     int32_t column, const DosQModelIndex* parent);
DOS_API DosQModelIndex* dos_qabstractlistmodel_parent(DosQAbstractListModel* model,
                                                      const DosQModelIndex* child);
DOS_API DosQModelIndex* dos_qabstracttablemodel_index(DosQAbstractTableModel* model, int32_t row,
                                                      int32_t column, const DosQModelIndex* parent);
DOS_API DosQModelIndex* dos_qabstracttablemodel_parent(DosQAbstractTableModel* model,
                                                       const DosQModelIndex* child);
DOS_API bool dos_qabstractitemmodel_hasChildren(DosQAbstractItemModel* model,
                                                const DosQModelIndex* parent);
DOS_API bool dos_qabstractitemmodel_canFetchMore(DosQAbstractItemModel* model,
                                                 const DosQModelIndex* parent);
DOS_API void dos_qabstractitemmodel_fetchMore(DosQAbstractItemModel* model,
                                              const DosQModelIndex* parent);
/* model->index(row, column, parent), through the model's own index callback. */
DOS_API DosQModelIndex* dos_qabstractitemmodel_index(DosQAbstractItemModel* model, int32_t row,
                                                     int32_t column, const DosQModelIndex* parent);
DOS_API DosQModelIndex* dos_qabstractitemmodel_createIndex(DosQAbstractItemModel* model,
                                                           int32_t row, int32_t column);
DOS_API void dos_qabstractitemmodel_beginInsertRows(DosQAbstractItemModel* model,
                                                    const DosQModelIndex* parent, int32_t first,
                                                    int32_t last);
DOS_API void dos_qabstractitemmodel_endInsertRows(DosQAbstractItemModel* model);
DOS_API void dos_qabstractitemmodel_beginRemoveRows(DosQAbstractItemModel* model,
                                                    const DosQModelIndex* parent, int32_t first,
                                                    int32_t last);
DOS_API void dos_qabstractitemmodel_endRemoveRows(DosQAbstractItemModel* model);
/* False when Qt refuses the move (then do not call endMoveRows). */
DOS_API bool dos_qabstractitemmodel_beginMoveRows(DosQAbstractItemModel* model,
                                                  const DosQModelIndex* sourceParent,
                                                  int32_t sourceFirst, int32_t sourceLast,
                                                  const DosQModelIndex* destinationParent,
                                                  int32_t destinationChild);
DOS_API void dos_qabstractitemmodel_endMoveRows(DosQAbstractItemModel* model);
DOS_API void dos_qabstractitemmodel_beginResetModel(DosQAbstractItemModel* model);
DOS_API void dos_qabstractitemmodel_endResetModel(DosQAbstractItemModel* model);
/* roles may be NULL when rolesCount is 0 (every role changed). */
DOS_API void dos_qabstractitemmodel_dataChanged(DosQAbstractItemModel* model,
                                                const DosQModelIndex* topLeft,
                                                const DosQModelIndex* bottomRight,
                                                const int32_t* roles, int32_t rolesCount);

/* ---- settings ---- */
/* format 1 is an INI file; the file is created readable by its owner only. */
DOS_API DosQSettings* dos_qsettings_create(const char* fileName, int32_t format);
DOS_API void dos_qsettings_delete(DosQSettings* settings);
/* A new QVariant: the stored value, or a copy of defaultValue (which may be NULL). */
DOS_API DosQVariant* dos_qsettings_value(DosQSettings* settings, const char* key,
                                         const DosQVariant* defaultValue);
DOS_API void dos_qsettings_set_value(DosQSettings* settings, const char* key,
                                     const DosQVariant* value);
DOS_API void dos_qsettings_remove(DosQSettings* settings, const char* key);
DOS_API void dos_qsettings_begin_group(DosQSettings* settings, const char* group);
DOS_API void dos_qsettings_end_group(DosQSettings* settings);
DOS_API void dos_qsettings_sync(DosQSettings* settings);
/* Whether the file could be read and written (a DosSettingsStatus): the first error met
 * since the object was created, as Qt keeps it, so a sync that failed shows here. */
DOS_API int32_t dos_qsettings_status(DosQSettings* settings);

/* ---- timers (QObjects with the signal "timeout()") ---- */
DOS_API DosQTimer* dos_qtimer_create(void);
DOS_API void dos_qtimer_delete(DosQTimer* timer);
DOS_API void dos_qtimer_set_interval(DosQTimer* timer, int32_t milliseconds);
DOS_API int32_t dos_qtimer_interval(DosQTimer* timer);
DOS_API void dos_qtimer_set_single_shot(DosQTimer* timer, bool singleShot);
DOS_API bool dos_qtimer_is_single_shot(DosQTimer* timer);
DOS_API void dos_qtimer_start(DosQTimer* timer);
DOS_API void dos_qtimer_stop(DosQTimer* timer);
DOS_API bool dos_qtimer_is_active(DosQTimer* timer);

/* ---- OS notifications (a QObject with the signal "notificationClicked(QString)") ---- */
DOS_API DosOSNotification* dos_osnotification_create(void);
DOS_API void dos_osnotification_delete(DosOSNotification* notification);
/* identifier comes back in "notificationClicked(QString)" when the user clicks it. */
DOS_API void dos_osnotification_show_notification(DosOSNotification* notification,
                                                  const char* title, const char* message,
                                                  const char* identifier);
DOS_API void dos_osnotification_show_badge_notification(DosOSNotification* notification,
                                                        int32_t count);

/* ---- single instance (a QObject with the signal "eventReceived(QString)") ---- */
/* The guards created from now on listen on the local socket at socketPath, which the
 * caller has placed in a folder only its user can reach. An empty or null path (and
 * the start, before any call) means no guard: every process is the first. UI thread. */
DOS_API void dos_singleinstance_set_socket_path(const char* socketPath);
/* The longest eventText, in bytes, that a guard hands to the first instance. */
#define DOS_SINGLE_INSTANCE_MAX_MESSAGE (64 * 1024)
/* uniqueName is the instance's key (the guard's object name); eventText is sent to the
 * first instance when this one is not the first, unless it is longer than
 * DOS_SINGLE_INSTANCE_MAX_MESSAGE (then nothing is sent). */
DOS_API DosSingleInstance* dos_singleinstance_create(const char* uniqueName, const char* eventText);
DOS_API void dos_singleinstance_delete(DosSingleInstance* instance);
DOS_API bool dos_singleinstance_isfirst(DosSingleInstance* instance);

/* ---- URL-scheme events (a QObject with the signal "urlActivated(QString)") ---- */
DOS_API DosEvent* dos_event_create_urlSchemeEvent(void);
DOS_API void dos_event_set_urlSchemeEvent_instance(DosEvent* event);
DOS_API void dos_event_delete(DosEvent* event);

/* ---- text helpers ---- */
DOS_API char* dos_plain_text(const char* htmlText);
/* Replaces < > & " with named character references. Any thread. */
DOS_API char* dos_escape_html(const char* text);
/* Any thread. Writes the image of a base64 data URL ("data:image/...;base64,...") into a
 * folder of the bridge's own and returns the file's path, or "" on failure. */
DOS_API char* dos_save_byte_image_to_file(const char* imageDataUrl);

#ifdef __cplusplus
}
#endif

#endif
