// Values between Qt's argument storage and QVariants, and the program's reads of a QVariant.
// The common types are read and written directly; Qt's general conversion runs only where
// the types really differ in kind, and then decides the result.

#include <cstdlib>
#include <cstring>

#include "internal.h"

namespace dos {

bool readInteger(const QVariant& value, qint64& out) {
  const void* data = value.constData();
  switch (value.typeId()) {
    case QMetaType::Int:
      out = *static_cast<const int*>(data);
      return true;
    case QMetaType::UInt:
      out = *static_cast<const uint*>(data);
      return true;
    case QMetaType::LongLong:
      out = *static_cast<const qlonglong*>(data);
      return true;
    case QMetaType::ULongLong:
      // Wraps as Qt's own conversion does.
      out = static_cast<qint64>(*static_cast<const qulonglong*>(data));
      return true;
    default:
      return false;
  }
}

namespace {

template <class T>
QVariant copied(const void* storage) {
  return QVariant(*static_cast<const T*>(storage));
}

}  // namespace

QVariant readValue(const QMetaType& type, const void* storage) {
  if (type.id() == QMetaType::QVariant)
    return storage != nullptr ? *static_cast<const QVariant*>(storage) : QVariant();
  if (storage != nullptr) {
    switch (type.id()) {
      case QMetaType::Int:
        return copied<int>(storage);
      case QMetaType::LongLong:
        return copied<qlonglong>(storage);
      case QMetaType::Bool:
        return copied<bool>(storage);
      case QMetaType::Double:
        return copied<double>(storage);
      case QMetaType::QString:
        return copied<QString>(storage);
      default:
        break;
    }
  }
  return QVariant(type, storage);
}

QVariant readValue(int metaType, const void* storage) {
  return readValue(QMetaType(metaType), storage);
}

namespace {

template <class T>
bool storeInteger(const QVariant& value, void* storage) {
  qint64 number = 0;
  if (!readInteger(value, number)) return false;
  *static_cast<T*>(storage) = static_cast<T>(number);
  return true;
}

// Integer to integer of another width or sign: what Qt's conversion gives (the value cast).
bool storeAsInteger(int metaType, const QVariant& value, void* storage) {
  switch (metaType) {
    case QMetaType::Int:
      return storeInteger<int>(value, storage);
    case QMetaType::UInt:
      return storeInteger<uint>(value, storage);
    case QMetaType::LongLong:
      return storeInteger<qlonglong>(value, storage);
    case QMetaType::ULongLong:
      return storeInteger<qulonglong>(value, storage);
    default:
      return false;
  }
}

}  // namespace

void writeValue(const QMetaType& type, const QVariant& value, void* storage) {
  const int metaType = type.id();
  if (storage == nullptr || metaType == QMetaType::Void) return;
  if (metaType == QMetaType::QVariant) {
    *static_cast<QVariant*>(storage) = value;
    return;
  }
  if (value.metaType() == type) {
    type.destruct(storage);
    type.construct(storage, value.constData());
    return;
  }
  if (storeAsInteger(metaType, value, storage)) return;
  QVariant converted = value;
  if (converted.isValid() && converted.convert(type)) {
    type.destruct(storage);
    type.construct(storage, converted.constData());
  }
}

void writeValue(int metaType, const QVariant& value, void* storage) {
  writeValue(QMetaType(metaType), value, storage);
}

char* newText(QStringView text) {
  // The text leaves ended by NUL: a NUL inside becomes U+FFFD, so what follows it is kept.
  if (text.contains(QChar(u'\0'))) {
    QString whole = text.toString();
    whole.replace(QChar(u'\0'), QChar(QChar::ReplacementCharacter));
    return newText(whole.toUtf8());
  }
  // ASCII, the common case, is copied straight into the caller's text; the rest goes through
  // Qt's own encoder (which writes "?" for a lone surrogate).
  if (!QtPrivate::isAscii(text)) return newText(text.toUtf8());
  const auto size = static_cast<size_t>(text.size());
  char* out = static_cast<char*>(std::malloc(size + 1));
  if (out == nullptr) return nullptr;
  const char16_t* in = text.utf16();
  for (size_t i = 0; i < size; ++i) out[i] = static_cast<char>(in[i]);
  out[size] = '\0';
  return out;
}

namespace {

bool decodesUnchanged(const QByteArray& utf8) {
  // Qt's decoding drops a leading byte-order mark and turns invalid bytes into U+FFFD; a NUL
  // would become U+FFFD on the way out.
  return !utf8.startsWith("\xEF\xBB\xBF") && !utf8.contains('\0') && utf8.isValidUtf8();
}

}  // namespace

char* variantText(const QVariant& value) {
  if (value.metaType() == QMetaType::fromType<QString>())
    return newText(QStringView(*static_cast<const QString*>(value.constData())));
  // Bytes (a queued slot call's text among them) that decoding and encoding again would give
  // back as they are are copied as they are, without the round trip through UTF-16.
  if (value.metaType() == QMetaType::fromType<QByteArray>()) {
    const auto& utf8 = *static_cast<const QByteArray*>(value.constData());
    if (decodesUnchanged(utf8)) return newText(utf8);
  }
  return newText(QStringView(value.toString()));
}

}  // namespace dos
