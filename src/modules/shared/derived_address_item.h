#pragma once

// One address derived for an account the user may add ("DerivedAddressItem"): where it stands
// in its derivation run, its address, key and path, and what is known of it so far. A popup
// keeps one object and refills it in place (`setItem`), so QML holds the same object
// throughout. Setters emit on every call, also with the stored value. UI thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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

  std::int64_t getOrder() const { return fields_.order; }
  void setOrder(std::int64_t value);
  std::string getAddress() const { return fields_.address; }
  void setAddress(std::string_view value);
  std::string getPublicKey() const { return fields_.publicKey; }
  void setPublicKey(std::string_view value);
  std::string getPath() const { return fields_.path; }
  void setPath(std::string_view value);
  bool getAlreadyCreated() const { return fields_.alreadyCreated; }
  void setAlreadyCreated(bool value);
  bool getHasActivity() const { return fields_.hasActivity; }
  void setHasActivity(bool value);
  bool getAlreadyCreatedChecked() const { return fields_.alreadyCreatedChecked; }
  void setAlreadyCreatedChecked(bool value);
  bool getDetailsLoaded() const { return fields_.detailsLoaded; }
  void setDetailsLoaded(bool value);
  bool getErrorInScanningActivity() const { return fields_.errorInScanningActivity; }
  void setErrorInScanningActivity(bool value);

  const DerivedAddressFields& fields() const { return fields_; }
  // Takes the other's values, each followed by its change signal: nine signals every time,
  // changed or not. This object stays the one QML holds.
  void setItem(const DerivedAddressItem& other) { setFields(other.fields_); }
  void setFields(const DerivedAddressFields& fields);

 private:
  DerivedAddressFields fields_;
};

// The item and its bridge object; the arguments in this order (alreadyCreated first).
std::shared_ptr<DerivedAddressItem> newDerivedAddressItem(
    std::int64_t order = 0, std::string_view address = "", std::string_view publicKey = "",
    std::string_view path = "", bool alreadyCreated = false, bool hasActivity = false,
    bool alreadyCreatedChecked = false, bool detailsLoaded = false,
    bool errorInScanningActivity = false);

}  // namespace modules::shared
