/*
 * Names each bridge function once and expands that one list into the members of DosApi, into the
 * sum behind dosEntryPointCount and, in loadDosApi, into the lookups that fill a table. A loaded
 * table is returned by value and takes effect once setDosApi copies it into the process-wide one,
 * which dosApi() hands out by const reference. That copy has to come before the first call through
 * dosApi(), because until then the members are null. No lock guards the copy, so replacing the
 * table while another thread calls through it would be a data race.
 */
#pragma once

// The bridge's entry points as one function table. The program reaches Qt only
// through dosApi(); start-up fills it from libDOtherSide.so, unit tests from a fake.

#include <string_view>

#include "dotherside.h"

// Every entry point of the bridge, in header order.
#define MIRVOK_DOS_ENTRY_POINTS(X)                            \
  X(dos_chararray_delete)                                     \
  X(dos_qtwebview_initialize)                                 \
  X(dos_qguiapplication_enable_hdpi)                          \
  X(dos_qguiapplication_try_enable_threaded_renderer)         \
  X(dos_qguiapplication_create)                               \
  X(dos_qguiapplication_delete)                               \
  X(dos_qguiapplication_exec)                                 \
  X(dos_qguiapplication_exit)                                 \
  X(dos_qguiapplication_application_dir_path)                 \
  X(dos_qguiapplication_icon)                                 \
  X(dos_qguiapplication_installEventFilter)                   \
  X(dos_app_is_active)                                        \
  X(dos_app_make_it_active)                                   \
  X(dos_add_self_signed_certificate)                          \
  X(dos_installMessageHandler)                                \
  X(dos_qresource_register)                                   \
  X(dos_qqmlapplicationengine_create)                         \
  X(dos_qqmlapplicationengine_delete)                         \
  X(dos_qqmlapplicationengine_load_url)                       \
  X(dos_qqmlapplicationengine_load_data)                      \
  X(dos_qqmlapplicationengine_add_import_path)                \
  X(dos_qqmlapplicationengine_context)                        \
  X(dos_qqmlapplicationengine_setNetworkAccessManagerFactory) \
  X(dos_qqmlnetworkaccessmanagerfactory_create)               \
  X(dos_qqmlcontext_setcontextproperty)                       \
  X(dos_qurl_create)                                          \
  X(dos_qurl_delete)                                          \
  X(dos_qurl_to_string)                                       \
  X(dos_qobject_qmetaobject)                                  \
  X(dos_qabstractitemmodel_qmetaobject)                       \
  X(dos_qabstractlistmodel_qmetaobject)                       \
  X(dos_qabstracttablemodel_qmetaobject)                      \
  X(dos_qmetaobject_create)                                   \
  X(dos_qmetaobject_delete)                                   \
  X(dos_qobject_create)                                       \
  X(dos_qobject_delete)                                       \
  X(dos_qobject_signal_emit)                                  \
  X(dos_qobject_connect_static)                               \
  X(dos_qobject_disconnect_static)                            \
  X(dos_qobject_objectName)                                   \
  X(dos_qobject_setObjectName)                                \
  X(dos_signal)                                               \
  X(dos_deliver_queued_slot_calls)                            \
  X(dos_qvariant_create)                                      \
  X(dos_qvariant_create_int)                                  \
  X(dos_qvariant_create_longlong)                             \
  X(dos_qvariant_create_bool)                                 \
  X(dos_qvariant_create_string)                               \
  X(dos_qvariant_create_double)                               \
  X(dos_qvariant_create_float)                                \
  X(dos_qvariant_create_qobject)                              \
  X(dos_qvariant_create_qvariant)                             \
  X(dos_qvariant_delete)                                      \
  X(dos_qvariant_assign)                                      \
  X(dos_qvariant_isnull)                                      \
  X(dos_qvariant_userType)                                    \
  X(dos_qvariant_toInt)                                       \
  X(dos_qvariant_toLongLong)                                  \
  X(dos_qvariant_toBool)                                      \
  X(dos_qvariant_toString)                                    \
  X(dos_qvariant_toDouble)                                    \
  X(dos_qvariant_toFloat)                                     \
  X(dos_qvariant_toQObject)                                   \
  X(dos_qvariant_setInt)                                      \
  X(dos_qvariant_setLongLong)                                 \
  X(dos_qvariant_setBool)                                     \
  X(dos_qvariant_setString)                                   \
  X(dos_qvariant_setDouble)                                   \
  X(dos_qvariant_setFloat)                                    \
  X(dos_qvariant_setQObject)                                  \
  X(dos_qmodelindex_create)                                   \
  X(dos_qmodelindex_create_qmodelindex)                       \
  X(dos_qmodelindex_delete)                                   \
  X(dos_qmodelindex_row)                                      \
  X(dos_qmodelindex_column)                                   \
  X(dos_qmodelindex_isValid)                                  \
  X(dos_qmodelindex_data)                                     \
  X(dos_qmodelindex_parent)                                   \
  X(dos_qmodelindex_assign)                                   \
  X(dos_qhash_int_qbytearray_create)                          \
  X(dos_qhash_int_qbytearray_delete)                          \
  X(dos_qhash_int_qbytearray_insert)                          \
  X(dos_qhash_int_qbytearray_value)                           \
  X(dos_qabstractlistmodel_create)                            \
  X(dos_qabstracttablemodel_create)                           \
  X(dos_qabstractlistmodel_columnCount)                       \
  X(dos_qabstractlistmodel_index)                             \
  X(dos_qabstractlistmodel_parent)                            \
  X(dos_qabstracttablemodel_index)                            \
  X(dos_qabstracttablemodel_parent)                           \
  X(dos_qabstractitemmodel_hasChildren)                       \
  X(dos_qabstractitemmodel_canFetchMore)                      \
  X(dos_qabstractitemmodel_fetchMore)                         \
  X(dos_qabstractitemmodel_index)                             \
  X(dos_qabstractitemmodel_createIndex)                       \
  X(dos_qabstractitemmodel_beginInsertRows)                   \
  X(dos_qabstractitemmodel_endInsertRows)                     \
  X(dos_qabstractitemmodel_beginRemoveRows)                   \
  X(dos_qabstractitemmodel_endRemoveRows)                     \
  X(dos_qabstractitemmodel_beginMoveRows)                     \
  X(dos_qabstractitemmodel_endMoveRows)                       \
  X(dos_qabstractitemmodel_beginResetModel)                   \
  X(dos_qabstractitemmodel_endResetModel)                     \
  X(dos_qabstractitemmodel_dataChanged)                       \
  X(dos_qsettings_create)                                     \
  X(dos_qsettings_delete)                                     \
  X(dos_qsettings_value)                                      \
  X(dos_qsettings_set_value)                                  \
  X(dos_qsettings_remove)                                     \
  X(dos_qsettings_begin_group)                                \
  X(dos_qsettings_end_group)                                  \
  X(dos_qsettings_sync)                                       \
  X(dos_qsettings_status)                                     \
  X(dos_qtimer_create)                                        \
  X(dos_qtimer_delete)                                        \
  X(dos_qtimer_set_interval)                                  \
  X(dos_qtimer_interval)                                      \
  X(dos_qtimer_set_single_shot)                               \
  X(dos_qtimer_is_single_shot)                                \
  X(dos_qtimer_start)                                         \
  X(dos_qtimer_stop)                                          \
  X(dos_qtimer_is_active)                                     \
  X(dos_osnotification_create)                                \
  X(dos_osnotification_delete)                                \
  X(dos_osnotification_show_notification)                     \
  X(dos_osnotification_show_badge_notification)               \
  X(dos_singleinstance_set_socket_path)                       \
  X(dos_singleinstance_create)                                \
  X(dos_singleinstance_delete)                                \
  X(dos_singleinstance_isfirst)                               \
  X(dos_event_create_urlSchemeEvent)                          \
  X(dos_event_set_urlSchemeEvent_instance)                    \
  X(dos_event_delete)                                         \
  X(dos_plain_text)                                           \
  X(dos_escape_html)                                          \
  X(dos_save_byte_image_to_file)

namespace dispatch {

// Holds one function pointer per name, in list order, and nothing else, so a plain assignment
// copies the whole table. A default-built table is all null. loadDosApi returns one only after
// each lookup has succeeded, so a loaded table has no null member. A table filled by hand gives no
// such promise: a member left out stays null, and calling through it is undefined behaviour. To
// add an entry point, declare it in dotherside.h and add its name to the list; the member, the
// count and the lookup follow. A library that does not export the name then makes loadDosApi
// throw.
struct DosApi {
// The address is taken inside decltype, which is not evaluated, so the member gets the exact
// pointer type without the program having to link against the function. The leading :: starts the
// lookup at global scope; a bare name could mean the member being declared. For dos_signal the
// line becomes "decltype(&::dos_signal) dos_signal = nullptr;". A changed declaration in the
// bridge's header therefore changes the member's type too, and calls that no longer fit stop
// compiling. An overloaded function could not be listed, since its address has no single type.
#define MIRVOK_DOS_MEMBER(name) decltype(&::name) name = nullptr;
  // What is passed here is the name of a macro, without arguments; the list applies it to each
  // entry in turn. The member macro carries its own semicolon because the list puts nothing
  // between entries. It is undefined right afterwards so that it does not leak into the files that
  // include this header. A name listed twice would declare the same member twice and fail to
  // compile.
  MIRVOK_DOS_ENTRY_POINTS(MIRVOK_DOS_MEMBER)
#undef MIRVOK_DOS_MEMBER
};

// Number of entry points in the table.
inline constexpr int dosEntryPointCount = 0
#define MIRVOK_DOS_COUNT(name) +1
    MIRVOK_DOS_ENTRY_POINTS(MIRVOK_DOS_COUNT)
#undef MIRVOK_DOS_COUNT
    ;

// Opens the bridge library at path (dlopen) and fetches every entry point by name.
// Throws core::OSError naming the library, or the first missing entry point. The
// library stays loaded for the life of the process.
DosApi loadDosApi(std::string_view path);

// The process-wide table. Filled once at start-up, before any other thread runs;
// only read afterwards.
const DosApi& dosApi();

// Replaces the process-wide table (start-up, and tests installing a fake).
void setDosApi(const DosApi& api);

}  // namespace dispatch
