/*
 * Owns bridge variants and moves text across the bridge. Constructors and copyOf create a handle,
 * adopt takes one over, and moves leave the source with a null handle, so each handle is deleted
 * once. Text going out passes through bridgeText and text coming back through takeBridgeText,
 * which also frees it.
 */
#include "dispatch/qvariant.h"

#include "dispatch/dos_api.h"
#include "dispatch/qobject_base.h"

namespace dispatch {

QVariant::QVariant() : vptr_(dosApi().dos_qvariant_create()) {}
QVariant::QVariant(bool value) : vptr_(dosApi().dos_qvariant_create_bool(value)) {}
QVariant::QVariant(std::int64_t value) : vptr_(dosApi().dos_qvariant_create_longlong(value)) {}
QVariant::QVariant(double value) : vptr_(dosApi().dos_qvariant_create_double(value)) {}
// The temporary string lives until the create call has returned, so its c_str() stays valid for
// that long.
QVariant::QVariant(std::string_view value)
    : vptr_(dosApi().dos_qvariant_create_string(bridgeText(value).c_str())) {}
QVariant::QVariant(const QObjectBase& object)
    : vptr_(dosApi().dos_qvariant_create_qobject(object.vptr())) {}

QVariant QVariant::copyOf(const DosQVariant* handle) {
  return QVariant(dosApi().dos_qvariant_create_qvariant(handle));
}

QVariant QVariant::adopt(DosQVariant* handle) {
  return QVariant(handle);
}

QVariant::QVariant(QVariant&& other) noexcept : vptr_(other.vptr_) {
  other.vptr_ = nullptr;
}

QVariant& QVariant::operator=(QVariant&& other) noexcept {
  if (this != &other) {
    // The old handle must go before it is overwritten, or it would leak.
    reset();
    vptr_ = other.vptr_;
    other.vptr_ = nullptr;
  }
  return *this;
}

QVariant::~QVariant() {
  reset();
}

void QVariant::reset() {
  if (vptr_ != nullptr) {
    dosApi().dos_qvariant_delete(vptr_);
    vptr_ = nullptr;
  }
}

bool QVariant::isNull() const {
  return dosApi().dos_qvariant_isnull(vptr_);
}

std::string QVariant::toString() const {
  // The bridge allocates the text, and takeBridgeText frees it after copying.
  return takeBridgeText(dosApi().dos_qvariant_toString(vptr_));
}

std::int64_t QVariant::toInt64() const {
  return dosApi().dos_qvariant_toLongLong(vptr_);
}

bool QVariant::toBool() const {
  return dosApi().dos_qvariant_toBool(vptr_);
}

double QVariant::toDouble() const {
  return dosApi().dos_qvariant_toDouble(vptr_);
}

void QVariant::setString(std::string_view value) {
  dosApi().dos_qvariant_setString(vptr_, bridgeText(value).c_str());
}

void QVariant::setInt64(std::int64_t value) {
  dosApi().dos_qvariant_setLongLong(vptr_, value);
}

void QVariant::setBool(bool value) {
  dosApi().dos_qvariant_setBool(vptr_, value);
}

float QVariant::toFloat() const {
  return dosApi().dos_qvariant_toFloat(vptr_);
}

void QVariant::setFloat(float value) {
  dosApi().dos_qvariant_setFloat(vptr_, value);
}

void QVariant::setDouble(double value) {
  dosApi().dos_qvariant_setDouble(vptr_, value);
}

void QVariant::assign(const QVariant& from) {
  dosApi().dos_qvariant_assign(vptr_, from.vptr_);
}

std::string bridgeText(std::string_view text) {
  // Text without a NUL, the common case, is copied unchanged.
  std::size_t nul = text.find('\0');
  if (nul == std::string_view::npos) return std::string(text);
  std::string out;
  // Each replacement turns one byte into three, so the spare 8 bytes cover four NULs before the
  // string has to grow.
  out.reserve(text.size() + 8);
  std::size_t from = 0;
  // For "a", NUL, "b" the loop appends "a" and the three replacement bytes, sets from to 2 and
  // finds no further NUL; "b" follows after the loop, five bytes in all.
  for (; nul != std::string_view::npos; nul = text.find('\0', from)) {
    out.append(text.substr(from, nul - from));
    out += "\xEF\xBF\xBD";  // U+FFFD
    from = nul + 1;
  }
  // When the text ends in a NUL, from equals its size and substr gives an empty tail.
  out.append(text.substr(from));
  return out;
}

std::string convertBridgeText(char* (*convert)(const char*), std::string_view text) {
  return takeBridgeText(convert(bridgeText(text).c_str()));
}

std::string takeBridgeText(char* text) {
  if (text == nullptr) return {};
  std::string out(text);
  // Freed only after the copy above has been made.
  dosApi().dos_chararray_delete(text);
  return out;
}

}  // namespace dispatch
