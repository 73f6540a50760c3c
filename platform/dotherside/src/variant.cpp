// QVariant handles.

#include "internal.h"

using namespace dos;

extern "C" {

DosQVariant* dos_qvariant_create(void) {
  return new QVariant();
}
DosQVariant* dos_qvariant_create_int(int32_t value) {
  return new QVariant(value);
}
DosQVariant* dos_qvariant_create_longlong(int64_t value) {
  // int64_t may be long, a type distinct from qlonglong; the cast makes the variant a LongLong,
  // which readInteger reads directly.
  return new QVariant(static_cast<qlonglong>(value));
}
DosQVariant* dos_qvariant_create_bool(bool value) {
  return new QVariant(value);
}
DosQVariant* dos_qvariant_create_string(const char* value) {
  // A null pointer still gives a variant of type QString, not an invalid one.
  return new QVariant(QString::fromUtf8(value != nullptr ? value : ""));
}
DosQVariant* dos_qvariant_create_double(double value) {
  return new QVariant(value);
}
DosQVariant* dos_qvariant_create_float(float value) {
  return new QVariant(value);
}
DosQVariant* dos_qvariant_create_qobject(DosQObject* value) {
  QObject* object = toObject(value);
  keepOwnedByProgram(object);
  // The variant holds only the pointer: deleting the variant leaves the object alive, and deleting
  // the object leaves the pointer dangling.
  return new QVariant(QVariant::fromValue<QObject*>(object));
}
DosQVariant* dos_qvariant_create_qvariant(const DosQVariant* other) {
  // A null source gives an invalid variant, the same as dos_qvariant_create.
  return new QVariant(other != nullptr ? *toVariant(other) : QVariant());
}

void dos_qvariant_delete(DosQVariant* variant) {
  delete toVariant(variant);
}

void dos_qvariant_assign(DosQVariant* variant, const DosQVariant* other) {
  // A null target is ignored, while a null source resets the target to an invalid variant.
  if (variant == nullptr) return;
  *toVariant(variant) = other != nullptr ? *toVariant(other) : QVariant();
}

bool dos_qvariant_isnull(const DosQVariant* variant) {
  return variant == nullptr || toVariant(variant)->isNull();
}

int32_t dos_qvariant_userType(const DosQVariant* variant) {
  // 0 is QMetaType::UnknownType, which an invalid variant reports too, so a null handle looks the
  // same as an empty variant.
  return variant != nullptr ? toVariant(variant)->typeId() : 0;
}

// The reads below take a value of their own type, or an integer of another width, straight
// from the variant; Qt's conversion handles every other type.
int32_t dos_qvariant_toInt(const DosQVariant* variant) {
  if (variant == nullptr) return 0;
  qint64 number = 0;
  // The cast keeps the low 32 bits: a LongLong of 4294967301 (2^32 + 5) comes out as 5. A string
  // such as "42" is not read here and goes to toInt below.
  if (readInteger(*toVariant(variant), number)) return static_cast<int32_t>(number);
  return toVariant(variant)->toInt();
}
int64_t dos_qvariant_toLongLong(const DosQVariant* variant) {
  if (variant == nullptr) return 0;
  qint64 number = 0;
  // An unsigned value above the signed range wraps: 18446744073709551615 comes out as -1.
  if (readInteger(*toVariant(variant), number)) return number;
  return toVariant(variant)->toLongLong();
}
bool dos_qvariant_toBool(const DosQVariant* variant) {
  if (variant == nullptr) return false;
  const QVariant& value = *toVariant(variant);
  // The stored bytes may be read as bool only when the type is exactly bool; an Int of 2 goes
  // through toBool and gives true.
  if (value.metaType() == QMetaType::fromType<bool>())
    return *static_cast<const bool*>(value.constData());
  return value.toBool();
}
char* dos_qvariant_toString(const DosQVariant* variant) {
  // A null handle gives a newly allocated empty text, not a null pointer.
  return variant != nullptr ? variantText(*toVariant(variant)) : newText(QStringView());
}
double dos_qvariant_toDouble(const DosQVariant* variant) {
  if (variant == nullptr) return 0.0;
  const QVariant& value = *toVariant(variant);
  if (value.metaType() == QMetaType::fromType<double>())
    return *static_cast<const double*>(value.constData());
  return value.toDouble();
}
float dos_qvariant_toFloat(const DosQVariant* variant) {
  return variant != nullptr ? toVariant(variant)->toFloat() : 0.0f;
}
DosQObject* dos_qvariant_toQObject(const DosQVariant* variant) {
  // A variant that holds no QObject pointer yields null from value.
  return variant != nullptr ? toHandle(toVariant(variant)->value<QObject*>()) : nullptr;
}

void dos_qvariant_setInt(DosQVariant* variant, int32_t value) {
  // setValue replaces the type along with the value: a variant that held a string is an Int
  // afterwards. The other setters work the same way.
  if (variant != nullptr) toVariant(variant)->setValue(value);
}
void dos_qvariant_setLongLong(DosQVariant* variant, int64_t value) {
  if (variant != nullptr) toVariant(variant)->setValue(static_cast<qlonglong>(value));
}
void dos_qvariant_setBool(DosQVariant* variant, bool value) {
  if (variant != nullptr) toVariant(variant)->setValue(value);
}
void dos_qvariant_setString(DosQVariant* variant, const char* value) {
  if (variant != nullptr) toVariant(variant)->setValue(QString::fromUtf8(value ? value : ""));
}
void dos_qvariant_setDouble(DosQVariant* variant, double value) {
  if (variant != nullptr) toVariant(variant)->setValue(value);
}
void dos_qvariant_setFloat(DosQVariant* variant, float value) {
  if (variant != nullptr) toVariant(variant)->setValue(value);
}
void dos_qvariant_setQObject(DosQVariant* variant, DosQObject* value) {
  // Returning first means that a null variant leaves the object's ownership as it was.
  if (variant == nullptr) return;
  keepOwnedByProgram(toObject(value));
  toVariant(variant)->setValue(toObject(value));
}

}  // extern "C"
