/*
 * Turns a signal and a slot signature into the prefixed texts Qt's string-based connect expects
 * and passes them on.
 */
#include "dispatch/connections.h"

#include <string>

#include "dispatch/dos_api.h"

namespace dispatch {

bool connectSignal(const QObjectBase& sender, std::string_view signalSignature,
                   const QObjectBase& receiver, std::string_view slotSignature,
                   DosConnectionType type) {
  // A missing object on either side ends here, before the bridge is called.
  if (sender.vptr() == nullptr || receiver.vptr() == nullptr) return false;
  // The bridge takes the texts Qt's SIGNAL() and SLOT() make: "2..." and "1...".
  std::string signal = "2" + std::string(signalSignature);
  // "onShow(QString)" becomes "1onShow(QString)".
  std::string slot = "1" + std::string(slotSignature);
  return dosApi().dos_qobject_connect_static(sender.vptr(), signal.c_str(), receiver.vptr(),
                                             slot.c_str(), static_cast<int32_t>(type));
}

}  // namespace dispatch
