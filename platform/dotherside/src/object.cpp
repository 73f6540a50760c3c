// Program QObjects: slot calls and property access through the program's callback,
// signals declared at run time, connections by signature text.

#include <QMetaMethod>
#include <QQmlEngine>
#include <QVarLengthArray>
#include <cstdlib>
#include <cstring>

#include "internal.h"

namespace dos {

// The copy comes from malloc, so it must be released with dos_chararray_delete, which calls free.
// One extra byte holds the terminator: "abc" takes 4 bytes. Returns null only when the allocation
// fails; empty text gives a one-byte string.
char* newText(const QByteArray& utf8) {
  char* out = static_cast<char*>(std::malloc(static_cast<size_t>(utf8.size()) + 1));
  if (out == nullptr) return nullptr;
  std::memcpy(out, utf8.constData(), static_cast<size_t>(utf8.size()));
  out[utf8.size()] = '\0';
  return out;
}

// Without this, the QML engine may take ownership of a parentless object handed to JavaScript and
// garbage-collect it while the program still holds its handle.
void keepOwnedByProgram(QObject* object) {
  if (object != nullptr) QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
}

DosObjectBase::DosObjectBase(void* self, const DosMetaObject* meta, DosQObjectCallBack callback)
    : self_(self), meta_(meta), callback_(callback) {}

DosObjectBase::~DosObjectBase() = default;

// Once callback_ is null, callProgram returns early, so later slot calls and property reads yield
// default values. Signals don't go through the callback and can still be emitted.
void DosObjectBase::detachFromProgram() {
  callback_ = nullptr;
  self_ = nullptr;
  unregisterLiveObject(qobject());
}

// args[0] is the result and the parameters follow it. The callback gets pointers to these
// variants, so a result it writes lands directly in the caller's array.
void DosObjectBase::callProgram(const QVariant& slotName, QVariant* args, int count) {
  if (callback_ == nullptr) return;
  // Held while the program runs, so a dos_qobject_delete made from inside the callback defers the
  // deletion instead of freeing this object under the running call.
  Busy busy(*this);
  QVariant name = slotName;  // shares the text; the program may write to its copy
  QVarLengthArray<DosQVariant*, 8> argv(count);
  for (int i = 0; i < count; ++i) argv[i] = &args[i];
  const ProgramCallScope program;
  callback_(self_, &name, count, argv.data());
}

// Returns -1 once the call is handled, otherwise the id less the methods or properties counted
// here: with 3 methods, id 5 comes back as 2.
int DosObjectBase::dosMetacall(QMetaObject::Call call, int id, void** argv) {
  const DosMetaObject& meta = meta_->ready();
  const int methodCount = static_cast<int>(meta.methods.size());
  const int propertyCount = static_cast<int>(meta.properties.size());
  switch (call) {
    case QMetaObject::InvokeMetaMethod: {
      if (id >= methodCount) return id - methodCount;
      const MethodInfo& method = meta.methods[static_cast<size_t>(id)];
      if (method.isSignal) {
        // activate wants the class level that declares the signal and the index within that level,
        // not the id counted over the whole method table.
        QMetaObject::activate(qobject(), method.level, method.localIndex, argv);
        return -1;
      }
      // One more than the parameters, for the result at 0: a slot with two parameters gets 3
      // variants, and parameter i has its type at i - 1.
      const int count = static_cast<int>(method.parameterMetaTypes.size()) + 1;
      QVarLengthArray<QVariant, 8> args(count);
      // The result starts as a default value of the declared type, so a callback that writes
      // nothing still leaves a value of the right type.
      if (method.returnType != QMetaType::Void && method.returnType != QMetaType::QVariant) {
        args[0] = QVariant(method.returnMetaType);
      }
      for (int i = 1; i < count; ++i) {
        args[i] = readValue(method.parameterMetaTypes[i - 1], argv[i]);
      }
      callProgram(method.nameVariant, args.data(), count);
      writeValue(method.returnMetaType, args[0], argv[0]);
      return -1;
    }
    case QMetaObject::RegisterMethodArgumentMetaType:
      if (id >= methodCount) return id - methodCount;
      *static_cast<QMetaType*>(argv[0]) = QMetaType();
      return -1;
    case QMetaObject::ReadProperty:
    case QMetaObject::WriteProperty:
    case QMetaObject::ResetProperty:
    case QMetaObject::BindableProperty:
    case QMetaObject::RegisterPropertyMetaType: {
      if (id >= propertyCount) return id - propertyCount;
      const PropertyInfo& property = meta.properties[static_cast<size_t>(id)];
      if (call == QMetaObject::ReadProperty) {
        QVariant result =
            property.type == QMetaType::QVariant ? QVariant() : QVariant(property.metaType);
        callProgram(property.readSlotName, &result, 1);
        writeValue(property.metaType, result, argv[0]);
      } else if (call == QMetaObject::WriteProperty && !property.writeSlot.isEmpty()) {
        QVariant args[2] = {QVariant(), readValue(property.metaType, argv[0])};
        callProgram(property.writeSlotName, args, 2);
      } else if (call == QMetaObject::RegisterPropertyMetaType) {
        *static_cast<int*>(argv[0]) = -1;
      }
      // Resets, bindable requests and writes to a property without a write slot do nothing, yet
      // count as handled.
      return -1;
    }
    default:
      return id;
  }
}

// Returns false only for an undeclared name. A differing argument count still emits: missing
// arguments become default values and surplus ones are dropped.
bool DosObjectBase::emitSignal(const QByteArray& name, int argc, DosQVariant** argv) {
  const DosMetaObject& meta = meta_->ready();
  auto found = meta.signalsByName.constFind(name);
  if (found == meta.signalsByName.constEnd()) return false;
  // The most derived declaration with this many parameters, else the most derived one.
  const MethodInfo* method = &meta.methods[static_cast<size_t>(found->front())];
  for (int index : *found) {
    const MethodInfo& candidate = meta.methods[static_cast<size_t>(index)];
    if (candidate.parameterTypes.size() == argc) {
      method = &candidate;
      break;
    }
  }
  const int count = static_cast<int>(method->parameterTypes.size());
  QVarLengthArray<QVariant, 8> values(count);
  QVarLengthArray<void*, 9> args(count + 1);
  args[0] = nullptr;
  for (int i = 0; i < count; ++i) {
    const int type = method->parameterTypes[i];
    QVariant* given = (i < argc && argv != nullptr) ? toVariant(argv[i]) : nullptr;
    // A QVariant parameter expects a pointer to the variant itself, while other types need a
    // pointer to the value inside it.
    if (type == QMetaType::QVariant) {
      if (given == nullptr) {
        args[i + 1] = &values[i];
      } else {
        args[i + 1] = given;
      }
      continue;
    }
    // Converting a copy leaves the program's variant untouched. For an int parameter the text "12"
    // becomes 12, while "abc" fails to convert and is sent as 0.
    values[i] = given != nullptr ? *given : QVariant();
    if (values[i].metaType() != QMetaType(type) && !values[i].convert(QMetaType(type))) {
      values[i] = QVariant(QMetaType(type));
    }
    args[i + 1] = values[i].data();
  }
  Busy busy(*this);
  QMetaObject::activate(qobject(), method->level, method->localIndex, args.data());
  return true;
}

}  // namespace dos

using namespace dos;

namespace {

// Qt's SIGNAL()/SLOT() texts start with a code digit; accept them without it too.
QByteArray signatureText(const char* text, char code) {
  // Null or empty text stays empty, which Qt rejects. Otherwise "changed()" with code '2' becomes
  // "2changed()". A caller connecting signal to signal must give the receiver's '2' itself, since
  // the slot side defaults to '1'.
  QByteArray signature(text != nullptr ? text : "");
  if (signature.isEmpty()) return signature;
  if (signature.at(0) != '0' && signature.at(0) != '1' && signature.at(0) != '2') {
    signature.prepend(code);
  }
  return signature;
}

}  // namespace

extern "C" {

DosQObject* dos_qobject_create(void* self, DosQMetaObject* metaObject,
                               DosQObjectCallBack callback) {
  ensureSignalDispatcher();
  const DosMetaObject* meta =
      metaObject != nullptr ? toMeta(metaObject) : toMeta(dos_qobject_qmetaobject());
  auto* object = newDosObject<DosObject<QObject>>(self, meta, callback);
  keepOwnedByProgram(object);
  return toHandle(object);
}

void dos_qobject_delete(DosQObject* object) {
  QObject* qobject = toObject(object);
  if (qobject == nullptr) return;
  // Inside one of its own calls or emits (a QML handler that closes the view it is handling,
  // say): the program is cut off now and Qt deletes the object once that call has returned.
  if (DosObjectBase* dos = dynamic_cast<DosObjectBase*>(qobject); dos != nullptr && dos->busy()) {
    // Detaching comes first because the deferred deletion runs later from the event loop, and no
    // call may reach the program through self_ in between.
    dos->detachFromProgram();
    qobject->deleteLater();
    return;
  }
  delete qobject;
}

void dos_qobject_signal_emit(DosQObject* object, const char* signalName, int32_t argc,
                             DosQVariant** argv) {
  DosObjectBase* dos = dosObject(object);
  const QByteArray name(signalName != nullptr ? signalName : "");
  if (dos != nullptr && dos->emitSignal(name, argc, argv)) return;
  qWarning("dos_qobject_signal_emit: no signal named %s", name.constData());
}

// Returns false when Qt refuses the connection, which includes a duplicate when the type asks for
// a unique connection.
bool dos_qobject_connect_static(DosQObject* sender, const char* signal, DosQObject* receiver,
                                const char* slot, int32_t connectionType) {
  if (sender == nullptr || receiver == nullptr) return false;
  const QByteArray signalText = signatureText(signal, '2');
  const QByteArray slotText = signatureText(slot, '1');
  const auto connection =
      QObject::connect(toObject(sender), signalText.constData(), toObject(receiver),
                       slotText.constData(), static_cast<Qt::ConnectionType>(connectionType));
  return static_cast<bool>(connection);
}

// A missing text arrives at Qt as an empty string, not as the null pointer it treats as a
// wildcard, so it disconnects nothing.
bool dos_qobject_disconnect_static(DosQObject* sender, const char* signal, DosQObject* receiver,
                                   const char* slot) {
  if (sender == nullptr || receiver == nullptr) return false;
  const QByteArray signalText = signatureText(signal, '2');
  const QByteArray slotText = signatureText(slot, '1');
  return QObject::disconnect(toObject(sender), signalText.constData(), toObject(receiver),
                             slotText.constData());
}

// The caller owns the returned text; a null object gives an empty string.
char* dos_qobject_objectName(const DosQObject* object) {
  return newText(object != nullptr ? toObject(object)->objectName() : QString());
}

void dos_qobject_setObjectName(DosQObject* object, const char* name) {
  if (object != nullptr) toObject(object)->setObjectName(fromUtf8(name));
}

void dos_chararray_delete(char* text) {
  std::free(text);
}

}  // extern "C"
