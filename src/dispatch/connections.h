#pragma once

#include <string_view>

#include "dispatch/qobject_base.h"
#include "dotherside.h"

namespace dispatch {

// Connects a signal to a slot by their signature texts, e.g.
// "showTestNotification(QString, QString)" to "onShowTestNotification(QString, QString)".
// False when the bridge refuses (an unknown signature, a released object).
bool connectSignal(const QObjectBase& sender, std::string_view signalSignature,
                   const QObjectBase& receiver, std::string_view slotSignature,
                   DosConnectionType type = DosAutoConnection);

}  // namespace dispatch
