#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dotherside.h"

namespace dispatch {

class QObjectBase;

// Owns one bridge QVariant; released with dos_qvariant_delete.
class QVariant {
 public:
  QVariant();  // an invalid (null) variant
  explicit QVariant(bool value);
  explicit QVariant(int value) : QVariant(static_cast<std::int64_t>(value)) {}
  explicit QVariant(std::int64_t value);
  explicit QVariant(double value);
  explicit QVariant(std::string_view value);
  explicit QVariant(const std::string& value) : QVariant(std::string_view(value)) {}
  explicit QVariant(const char* value) : QVariant(std::string_view(value)) {}
  explicit QVariant(const QObjectBase& object);

  // A new variant holding a copy of a bridge variant the caller keeps.
  static QVariant copyOf(const DosQVariant* handle);
  // Takes over a bridge variant (it is deleted with this wrapper).
  static QVariant adopt(DosQVariant* handle);

  QVariant(QVariant&& other) noexcept;
  QVariant& operator=(QVariant&& other) noexcept;
  QVariant(const QVariant&) = delete;
  QVariant& operator=(const QVariant&) = delete;
  ~QVariant();

  QVariant copy() const { return copyOf(vptr_); }

  DosQVariant* vptr() const { return vptr_; }

  bool isNull() const;
  std::string toString() const;  // a null text reads as empty
  std::int64_t toInt64() const;
  bool toBool() const;
  double toDouble() const;
  float toFloat() const;

  void setString(std::string_view value);
  void setInt64(std::int64_t value);
  void setBool(bool value);
  void setDouble(double value);
  void setFloat(float value);
  void assign(const QVariant& from);

 private:
  explicit QVariant(DosQVariant* handle) : vptr_(handle) {}
  void reset();

  DosQVariant* vptr_ = nullptr;
};

// Copies a text the bridge returned and releases it with dos_chararray_delete.
std::string takeBridgeText(char* text);

// A text as the bridge takes it, ended by NUL: each NUL inside becomes U+FFFD, so what follows
// it is kept (the bridge does the same with a NUL in a text from Qt).
std::string bridgeText(std::string_view text);

// A text through one of the bridge's text conversions (dos_plain_text, dos_escape_html), whole:
// a NUL inside crosses as U+FFFD.
std::string convertBridgeText(char* (*convert)(const char*), std::string_view text);

}  // namespace dispatch
