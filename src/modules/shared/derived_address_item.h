#pragma once

// One address derived for an account the user may add ("DerivedAddressItem"): where it stands
// in the list, its address, key and path, and what is known of it so far. A popup keeps one
// object and refills it in place (`setItem`), so QML holds the same object throughout; the
// popup's own signal tells QML to read it again. UI thread only.

#include <cstdint>
#include <string>

#include "dispatch/qobject_base.h"

namespace modules::shared {

struct DerivedAddressFields {
  std::int64_t order = 0;
  std::string address;
  std::string publicKey;
  std::string path;
  bool hasActivity = false;
  bool alreadyCreated = false;
  bool alreadyCreatedChecked = false;
  bool detailsLoaded = false;
  bool errorInScanningActivity = false;
};

class DerivedAddressItem : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  DerivedAddressItem() = default;
  explicit DerivedAddressItem(DerivedAddressFields fields) : fields_(std::move(fields)) {}

  int getOrder() const { return static_cast<int>(fields_.order); }
  std::string getAddress() const { return fields_.address; }
  std::string getPublicKey() const { return fields_.publicKey; }
  std::string getPath() const { return fields_.path; }
  bool getHasActivity() const { return fields_.hasActivity; }
  bool getAlreadyCreated() const { return fields_.alreadyCreated; }
  bool getAlreadyCreatedChecked() const { return fields_.alreadyCreatedChecked; }
  bool getDetailsLoaded() const { return fields_.detailsLoaded; }
  bool getErrorInScanningActivity() const { return fields_.errorInScanningActivity; }

  const DerivedAddressFields& fields() const { return fields_; }
  // Takes the other's values; this object stays the one QML holds.
  void setItem(const DerivedAddressItem& other) { fields_ = other.fields_; }
  void setFields(DerivedAddressFields fields) { fields_ = std::move(fields); }

 private:
  DerivedAddressFields fields_;
};

}  // namespace modules::shared
