#pragma once

// Shared pieces of the bridge: handle conversions, texts, run-time meta-objects and the
// common base of the objects whose slots reach the program.

#include <QByteArray>
#include <QEvent>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QModelIndex>
#include <QObject>
#include <QString>
#include <QThread>
#include <QVariant>
#include <atomic>
#include <functional>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "dotherside.h"

namespace dos {

// ---- handles ----
// Every object handle is a QObject* passed through void*.
inline QObject* toObject(const void* handle) {
  return static_cast<QObject*>(const_cast<void*>(handle));
}
inline void* toHandle(QObject* object) {
  return static_cast<void*>(object);
}
inline QVariant* toVariant(const void* handle) {
  return static_cast<QVariant*>(const_cast<void*>(handle));
}
inline QModelIndex* toIndex(const void* handle) {
  return static_cast<QModelIndex*>(const_cast<void*>(handle));
}
inline QModelIndex indexOrRoot(const void* handle) {
  return handle != nullptr ? *toIndex(handle) : QModelIndex();
}

// ---- texts ----
char* newText(const QByteArray& utf8);
char* newText(QStringView text);
inline char* newText(const QString& text) {
  return newText(QStringView(text));
}
// The variant's text (a QString read in place, any other type converted by Qt).
char* variantText(const QVariant& value);
inline QString fromUtf8(const char* text) {
  return text != nullptr ? QString::fromUtf8(text) : QString();
}

// ---- values (values.cpp) ----
// Writes value into storage of the given meta-type (as a moc-made slot would write its
// return value or a property read writes its result).
void writeValue(const QMetaType& type, const QVariant& value, void* storage);
void writeValue(int metaType, const QVariant& value, void* storage);
// A QVariant of the given meta-type holding what storage points to.
QVariant readValue(const QMetaType& type, const void* storage);
QVariant readValue(int metaType, const void* storage);
// The value of a variant holding one of Qt's 32- or 64-bit integer types, cast as Qt's own
// conversion casts it; false for every other type.
bool readInteger(const QVariant& value, qint64& out);
// Hands a QObject to QML without QML taking it over.
void keepOwnedByProgram(QObject* object);

// ---- meta-objects ----
struct MethodInfo {
  QByteArray name;
  bool isSignal = false;
  int returnType = QMetaType::Void;
  QList<int> parameterTypes;
  const QMetaObject* level = nullptr;  // the meta-object that declares it
  int localIndex = 0;                  // its index among that level's methods
  // Resolved once when the meta-object is built, so that a call looks nothing up.
  QMetaType returnMetaType;
  QList<QMetaType> parameterMetaTypes;
  QVariant nameVariant;  // the name as the program's callback receives it
};

struct PropertyInfo {
  QByteArray name;
  int type = QMetaType::QVariant;
  QByteArray readSlot;
  QByteArray writeSlot;
  QMetaType metaType;  // of `type`
  QVariant readSlotName;
  QVariant writeSlotName;
};

struct ClassDeclaration;  // a run-time class as declared, until it is built

// What the bridge knows of one meta-object handle: the Qt meta-object, the static Qt
// class at its root, and the run-time methods and properties of every level above that
// root, flattened so that a method's number minus the root's method count indexes them.
//
// A run-time class is built when it is first used (ready()), on whichever thread asks: a
// program declares most of its classes before its first frame and uses few of them by then.
// Only qtBase may be read before ready().
struct DosMetaObject {
  DosMetaObject();
  ~DosMetaObject();
  DosMetaObject(const DosMetaObject&) = delete;
  DosMetaObject& operator=(const DosMetaObject&) = delete;

  const DosMetaObject& ready() const {
    if (!built.load(std::memory_order_acquire)) buildMetaObject(*this);
    return *this;
  }

  const QMetaObject* meta = nullptr;
  const QMetaObject* qtBase = nullptr;
  QMetaObject* owned = nullptr;  // built by us (free()d on delete)
  std::vector<MethodInfo> methods;
  std::vector<PropertyInfo> properties;
  QHash<QByteArray, QList<int>> signalsByName;  // name -> indexes into methods
  QHash<QByteArray, int> slotsByName;           // name -> index into methods (last wins)

  // Its super-class (null for the four bases), and its declaration until it is built.
  const DosMetaObject* super = nullptr;
  std::unique_ptr<ClassDeclaration> declaration;
  std::atomic<bool> built{false};

 private:
  static void buildMetaObject(const DosMetaObject& meta);
};

DosMetaObject* toMeta(const void* handle);

// Base of every QObject that the program creates: slot calls, property reads and writes
// go to its callback; signals declared at run time are emitted through it.
class DosObjectBase {
 public:
  DosObjectBase(void* self, const DosMetaObject* meta, DosQObjectCallBack callback);
  virtual ~DosObjectBase();
  DosObjectBase(const DosObjectBase&) = delete;
  DosObjectBase& operator=(const DosObjectBase&) = delete;

  virtual QObject* qobject() = 0;
  const DosMetaObject& dosMeta() const { return *meta_; }

  // While one lives, the object is inside a call from Qt or an emit of its own: a deletion
  // asked for then is left to the event loop (deleteLater), so that the frames of that call
  // and of Qt's emit never touch a freed object.
  class Busy {
   public:
    explicit Busy(DosObjectBase& object) : object_(object) { ++object_.busy_; }
    ~Busy() { --object_.busy_; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    DosObjectBase& object_;
  };
  bool busy() const { return busy_ > 0; }
  // Cuts the program off before a deferred deletion: no slot call, property access or model
  // callback reaches it any more, and dos_signal drops what is queued for it. The program may
  // destroy its own object as soon as this returns.
  virtual void detachFromProgram();

  // The run-time part of qt_metacall: id counts from the first run-time member.
  int dosMetacall(QMetaObject::Call call, int id, void** argv);
  // Calls the program's slot callback with the slot's name (a QString variant) and
  // argument 0 followed by the parameters.
  void callProgram(const QVariant& slotName, QVariant* args, int count);
  bool emitSignal(const QByteArray& name, int argc, DosQVariant** argv);

  // Model operations (no-ops for plain objects).
  virtual void beginInsertRows(const QModelIndex&, int, int) {}
  virtual void endInsertRows() {}
  virtual void beginRemoveRows(const QModelIndex&, int, int) {}
  virtual void endRemoveRows() {}
  virtual bool beginMoveRows(const QModelIndex&, int, int, const QModelIndex&, int) {
    return false;
  }
  virtual void endMoveRows() {}
  virtual void beginResetModel() {}
  virtual void endResetModel() {}
  virtual QModelIndex makeIndex(int, int) const { return {}; }
  virtual bool isListModel() const { return false; }
  virtual bool isTableModel() const { return false; }

 protected:
  void* self_;
  const DosMetaObject* meta_;
  DosQObjectCallBack callback_;
  int busy_ = 0;
};

inline DosObjectBase* dosObject(const void* handle) {
  return handle != nullptr ? dynamic_cast<DosObjectBase*>(toObject(handle)) : nullptr;
}

// The objects that dos_signal may reach, keyed by address with a generation so that a
// new object at a freed address is never mistaken for the old one.
void registerLiveObject(QObject* object);
void unregisterLiveObject(QObject* object);
// Warms the table for an object about to be made at that address (no lock, no effect on it).
void prefetchLiveObject(const void* object);
// Must run on the UI thread before dos_signal is used (the application does it).
void ensureSignalDispatcher();
// Removes the folder of the images dos_save_byte_image_to_file wrote, with them (when the
// application object is deleted).
void removeSavedImages();

// True while the application's event loop runs (application.cpp).
bool eventLoopRunning();

// ---- fonts (fonts.cpp) ----
// Starts setting fontconfig up on a thread of its own (when the application is made).
void startFontSetUp();
// Waits until that is done; called before anything that may need a font (loading QML,
// laying out text), and with `forFonts` false before the application is deleted (Qt's teardown
// reads fontconfig's state).
void awaitFontSetUp(bool forFonts = true);
// After the application is deleted: waits for the set-up too, and releases what it made when
// nothing asked for a font meanwhile.
void endFontSetUp();

// ---- hand-offs between threads (hand_off.cpp) ----
// Posts an event that another thread will read; takes it over like QCoreApplication::postEvent.
void postAcrossThreads(QObject* receiver, QEvent* event);
// Called by the application for each event before it is delivered.
void acceptHandOff(const QEvent* event);
// While it lives, the thread's memory accesses are left out of ThreadSanitizer's view: for a
// call into Qt that hands memory to one of Qt's own threads under Qt's own locks. Only Qt's
// code may run inside, and the program's callbacks, each in a ProgramCallScope.
class QtLockedScope {
 public:
  QtLockedScope();
  ~QtLockedScope();
  QtLockedScope(const QtLockedScope&) = delete;
  QtLockedScope& operator=(const QtLockedScope&) = delete;
};
// While it lives, the program's own code runs (a slot, a property, a model callback): any
// QtLockedScope around it on this thread is suspended, so that the tool sees the program's
// accesses even when Qt calls back from inside such a scope (a QML handler that runs while the
// engine is deleted, say).
class ProgramCallScope {
 public:
  ProgramCallScope();
  ~ProgramCallScope();
  ProgramCallScope(const ProgramCallScope&) = delete;
  ProgramCallScope& operator=(const ProgramCallScope&) = delete;

 private:
  int suspended_ = 0;
};
// Runs `create`, Qt's first call that makes statics of Qt's own, among them a thread of Qt's
// (`threadOf` gives it once `create` has run), which Qt destroys at the process's end after
// stopping the thread under its own locks. That teardown is left out of ThreadSanitizer's
// view, and what the thread did is made to happen before whatever the process destroys
// afterwards. Only the statics that `create` makes are covered, so it must be the first call.
void createQtStatics(const std::function<void()>& create,
                     const std::function<QThread*()>& threadOf);

// Makes a program object like `new T(args...)`, its entry in the live-object table fetched into
// the cache while Qt builds the object (a login makes some ten thousand of them).
template <class T, class... A>
T* newDosObject(A&&... args) {
  void* memory = ::operator new(sizeof(T));
  prefetchLiveObject(memory);
  try {
    return new (memory) T(std::forward<A>(args)...);
  } catch (...) {
    ::operator delete(memory);
    throw;
  }
}

// Template gluing DosObjectBase to a Qt class.
template <class Base>
class DosObject : public Base, public DosObjectBase {
 public:
  DosObject(void* self, const DosMetaObject* meta, DosQObjectCallBack callback)
      : DosObjectBase(self, meta, callback) {
    registerLiveObject(this);
  }
  ~DosObject() override { unregisterLiveObject(this); }

  QObject* qobject() override { return this; }
  const QMetaObject* metaObject() const override { return meta_->ready().meta; }
  void* qt_metacast(const char* name) override {
    if (name == nullptr) return nullptr;
    for (const QMetaObject* m = meta_->ready().meta; m != nullptr && m != meta_->qtBase;
         m = m->superClass()) {
      if (qstrcmp(name, m->className()) == 0) return static_cast<void*>(this);
    }
    return Base::qt_metacast(name);
  }
  int qt_metacall(QMetaObject::Call call, int id, void** argv) override {
    id = Base::qt_metacall(call, id, argv);
    if (id < 0) return id;
    Busy busy(*this);
    return dosMetacall(call, id, argv);
  }
};

}  // namespace dos
