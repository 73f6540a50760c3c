#pragma once

#include <string>
#include <string_view>

#include "core/json/field_table.h"
#include "core/json/json_node.h"
#include "core/tasks/app_closing.h"
#include "core/tasks/task_arg.h"
#include "dotherside.h"

namespace core::tasks {

// The last step of a task procedure: writes the result as compact JSON text and has
// the bridge call the record's slot on its QObject with it, on the UI thread. Nothing
// is sent while the application quits, nor when the record names no QObject.
// Results are compact and carry no "$type"; any record with a field table, or a JSON tree.
template <class Result>
void finish(const QObjectTaskArg& arg, const Result& result) {
  if (appClosing.load(std::memory_order_acquire)) return;
  deliverToSlot(arg, json::encode(result, false));
}

// How a finished text reaches its slot: the bridge's dos_signal, installed with
// the bridge's function table. Safe to read from any thread.
using SlotSender = void (*)(DosQObject* receiver, const char* payload, const char* slot);
void setSlotSender(SlotSender sender) noexcept;

// Hands a finished text to the record's slot (vptr 0: nothing; quitting: nothing).
void deliverToSlot(const QObjectTaskArg& arg, std::string_view payload);

}  // namespace core::tasks
