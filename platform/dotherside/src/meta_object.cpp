// Run-time meta-objects: built once per program class from its definition arrays, on
// top of one of the four base meta-objects or of another run-time meta-object.
//
// The definition arrays are copied when the class is declared; the meta-object and the
// method tables are made from that copy when the class is first used. A class declared while
// the event loop runs is built at once, with every class still waiting: by then start-up is
// over, and what waits is built before a user's first action needs it. One declared after the
// loop has ended, at shutdown, waits like the others.

#include <QAbstractItemModel>
#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <algorithm>
#include <mutex>
#include <string>

#include "internal.h"
#include "meta_object_data.h"

namespace dos {

// A class's definition arrays as they came, copied flat: every text once, each ended by a NUL,
// in one buffer whose first byte is the empty text. Read when the class is built.
struct ClassDeclaration {
  struct Parameter {
    std::size_t name;
    int32_t metaType;
  };
  struct Method {
    std::size_t name;
    bool isSignal;
    int32_t returnMetaType;
    std::size_t firstParameter;
    int32_t parameterCount;
  };
  struct Property {
    std::size_t name;
    int32_t metaType;
    std::size_t readSlot;
    std::size_t writeSlot;
    std::size_t notifySignal;
  };

  std::string texts = std::string(1, '\0');
  std::size_t className = 0;
  std::vector<Method> methods;  // the signals, then the slots
  std::vector<Parameter> parameters;
  std::vector<Property> properties;

  std::size_t keep(const char* text) {
    if (text == nullptr || *text == '\0') return 0;
    const std::size_t at = texts.size();
    texts.append(text);
    texts.push_back('\0');
    return at;
  }
  const char* text(std::size_t at) const { return texts.c_str() + at; }
};

namespace {

// Guards the list of run-time meta-objects and each build (the tables are written once,
// under it, before `built` is set).
std::mutex& metaMutex() {
  static auto* mutex = new std::mutex;  // never destroyed: meta-objects outlive static teardown
  return *mutex;
}

// The run-time meta-objects, in the order they were declared, so that all stay reachable until
// they are deleted; the ones before `firstWaiting` are built.
struct Declared {
  std::vector<DosMetaObject*> all;
  std::size_t firstWaiting = 0;
};
Declared& declared() {
  static auto* list = new Declared;  // never destroyed
  return *list;
}

DosMetaObject* baseMeta(const QMetaObject* qt) {
  auto* meta = new DosMetaObject;  // lives for the process, like the Qt class itself
  meta->meta = qt;
  meta->qtBase = qt;
  meta->built.store(true, std::memory_order_release);
  return meta;
}

int knownType(int metaType) {
  return metaType == QMetaType::UnknownType || !QMetaType(metaType).isValid() ? QMetaType::QVariant
                                                                              : metaType;
}

struct DeclaredProperty {
  QByteArray name;
  int type = QMetaType::QVariant;
  QByteArray readSlot;
  QByteArray writeSlot;
  QByteArray notifySignal;
};

// What building reads of a declaration: unknown types read as QVariant, and an unnamed
// parameter is called after its place.
struct ExpandedClass {
  QByteArray className;
  std::vector<MetaMethodData> methods;
  std::vector<DeclaredProperty> properties;
};

ExpandedClass expand(const ClassDeclaration& declaration) {
  ExpandedClass out;
  out.className = declaration.text(declaration.className);
  out.methods.reserve(declaration.methods.size());
  for (const ClassDeclaration::Method& d : declaration.methods) {
    MetaMethodData m;
    m.name = declaration.text(d.name);
    m.isSignal = d.isSignal;
    m.returnType = d.isSignal || d.returnMetaType == QMetaType::Void ? QMetaType::Void
                                                                     : knownType(d.returnMetaType);
    m.parameterTypes.reserve(d.parameterCount);
    m.parameterNames.reserve(d.parameterCount);
    for (int32_t i = 0; i < d.parameterCount; ++i) {
      const ClassDeclaration::Parameter& parameter =
          declaration.parameters[d.firstParameter + static_cast<std::size_t>(i)];
      m.parameterTypes.push_back(knownType(parameter.metaType));
      m.parameterNames.push_back(parameter.name == 0
                                     ? "arg" + QByteArray::number(i)
                                     : QByteArray(declaration.text(parameter.name)));
    }
    out.methods.push_back(std::move(m));
  }
  out.properties.reserve(declaration.properties.size());
  for (const ClassDeclaration::Property& d : declaration.properties) {
    out.properties.push_back({declaration.text(d.name), knownType(d.metaType),
                              declaration.text(d.readSlot), declaration.text(d.writeSlot),
                              declaration.text(d.notifySignal)});
  }
  return out;
}

void declareMethod(ClassDeclaration& out, const char* name, bool isSignal, int32_t returnMetaType,
                   int32_t count, const DosParameterDefinition* parameters) {
  out.methods.push_back({out.keep(name), isSignal, returnMetaType, out.parameters.size(), count});
  for (int32_t i = 0; i < count; ++i) {
    out.parameters.push_back({out.keep(parameters[i].name), parameters[i].metaType});
  }
}

std::unique_ptr<ClassDeclaration> declareClass(const char* className,
                                               const DosSignalDefinitions* signalDefinitions,
                                               const DosSlotDefinitions* slotDefinitions,
                                               const DosPropertyDefinitions* propertyDefinitions) {
  auto out = std::make_unique<ClassDeclaration>();
  out->className = out->keep(className);
  const int32_t signalCount = signalDefinitions != nullptr ? signalDefinitions->count : 0;
  const int32_t slotCount = slotDefinitions != nullptr ? slotDefinitions->count : 0;
  out->methods.reserve(static_cast<std::size_t>(signalCount + slotCount));
  for (int32_t i = 0; i < signalCount; ++i) {
    const DosSignalDefinition& d = signalDefinitions->definitions[i];
    declareMethod(*out, d.name, true, QMetaType::Void, d.parametersCount, d.parameters);
  }
  for (int32_t i = 0; i < slotCount; ++i) {
    const DosSlotDefinition& d = slotDefinitions->definitions[i];
    declareMethod(*out, d.name, false, d.returnMetaType, d.parametersCount, d.parameters);
  }
  if (propertyDefinitions != nullptr) {
    out->properties.reserve(static_cast<std::size_t>(propertyDefinitions->count));
    for (int32_t i = 0; i < propertyDefinitions->count; ++i) {
      const DosPropertyDefinition& d = propertyDefinitions->definitions[i];
      out->properties.push_back({out->keep(d.name), d.propertyMetaType, out->keep(d.readSlot),
                                 out->keep(d.writeSlot), out->keep(d.notifySignal)});
    }
  }
  return out;
}

// The name as the program's slot callback receives it.
QVariant nameVariant(const QByteArray& name) {
  return QVariant(QString::fromUtf8(name));
}

MethodInfo methodInfo(QByteArray name, bool isSignal, int returnType,
                      const QList<int>& parameterTypes, int localIndex) {
  MethodInfo m;
  m.nameVariant = nameVariant(name);
  m.name = std::move(name);
  m.isSignal = isSignal;
  m.returnType = returnType;
  m.parameterTypes = parameterTypes;
  m.localIndex = localIndex;
  m.returnMetaType = QMetaType(returnType);
  for (int type : parameterTypes) m.parameterMetaTypes.push_back(QMetaType(type));
  return m;
}

PropertyInfo propertyInfo(QByteArray name, int type, QByteArray readSlot, QByteArray writeSlot) {
  PropertyInfo p;
  p.name = std::move(name);
  p.type = type;
  p.metaType = QMetaType(type);
  p.readSlotName = nameVariant(readSlot);
  p.writeSlotName = nameVariant(writeSlot);
  p.readSlot = std::move(readSlot);
  p.writeSlot = std::move(writeSlot);
  return p;
}

// Makes the meta-object and the tables from the declaration, which it consumes; the
// super-class is built.
void build(DosMetaObject& meta) {
  const DosMetaObject& super = *meta.super;
  ExpandedClass declaration = expand(*meta.declaration);
  meta.methods = super.methods;
  meta.properties = super.properties;
  meta.signalsByName = super.signalsByName;
  meta.slotsByName = super.slotsByName;

  QHash<QByteArray, int> ownSignals;  // name -> index among this level's methods
  for (int i = 0; i < static_cast<int>(declaration.methods.size()); ++i) {
    const MetaMethodData& m = declaration.methods[static_cast<std::size_t>(i)];
    if (m.isSignal) ownSignals.insert(m.name, i);
  }
  std::vector<MetaPropertyData> declaredProperties;
  std::vector<PropertyInfo> ownProperties;
  declaredProperties.reserve(declaration.properties.size());
  ownProperties.reserve(declaration.properties.size());
  for (DeclaredProperty& d : declaration.properties) {
    MetaPropertyData property;
    property.name = d.name;
    property.type = d.type;
    property.writable = !d.writeSlot.isEmpty();
    property.notifySignal = d.notifySignal.isEmpty() ? -1 : ownSignals.value(d.notifySignal, -1);
    ownProperties.push_back(
        propertyInfo(std::move(d.name), d.type, std::move(d.readSlot), std::move(d.writeSlot)));
    declaredProperties.push_back(std::move(property));
  }

  meta.owned =
      writeMetaObject(declaration.className, super.meta, declaration.methods, declaredProperties);
  meta.meta = meta.owned;
  meta.methods.reserve(meta.methods.size() + declaration.methods.size());
  for (int local = 0; local < static_cast<int>(declaration.methods.size()); ++local) {
    MetaMethodData& d = declaration.methods[static_cast<std::size_t>(local)];
    MethodInfo m = methodInfo(std::move(d.name), d.isSignal, d.returnType, d.parameterTypes, local);
    m.level = meta.meta;
    const int index = static_cast<int>(meta.methods.size());
    if (m.isSignal) {
      meta.signalsByName[m.name].prepend(index);  // the most derived comes first
    } else {
      meta.slotsByName.insert(m.name, index);
    }
    meta.methods.push_back(std::move(m));
  }
  meta.properties.reserve(meta.properties.size() + ownProperties.size());
  for (PropertyInfo& p : ownProperties) meta.properties.push_back(std::move(p));
  meta.declaration.reset();
}

// Builds every class still waiting, in the order they were declared.
void buildWaiting() {
  for (;;) {
    const DosMetaObject* next = nullptr;
    {
      std::lock_guard lock(metaMutex());
      Declared& list = declared();
      if (list.firstWaiting == list.all.size()) return;
      next = list.all[list.firstWaiting++];
    }
    next->ready();
  }
}

}  // namespace

DosMetaObject::DosMetaObject() = default;
DosMetaObject::~DosMetaObject() = default;

void DosMetaObject::buildMetaObject(const DosMetaObject& meta) {
  meta.super->ready();  // before the lock: a build of the super-class takes it too
  std::lock_guard lock(metaMutex());
  if (meta.built.load(std::memory_order_relaxed)) return;
  // Made with new and never handed out as const: only the handle's users see it so.
  auto& building = const_cast<DosMetaObject&>(meta);
  build(building);
  building.built.store(true, std::memory_order_release);
}

DosMetaObject* toMeta(const void* handle) {
  return static_cast<DosMetaObject*>(const_cast<void*>(handle));
}

}  // namespace dos

using namespace dos;

extern "C" {

DosQMetaObject* dos_qobject_qmetaobject(void) {
  static DosMetaObject* meta = baseMeta(&QObject::staticMetaObject);
  return meta;
}

DosQMetaObject* dos_qabstractitemmodel_qmetaobject(void) {
  static DosMetaObject* meta = baseMeta(&QAbstractItemModel::staticMetaObject);
  return meta;
}

DosQMetaObject* dos_qabstractlistmodel_qmetaobject(void) {
  static DosMetaObject* meta = baseMeta(&QAbstractListModel::staticMetaObject);
  return meta;
}

DosQMetaObject* dos_qabstracttablemodel_qmetaobject(void) {
  static DosMetaObject* meta = baseMeta(&QAbstractTableModel::staticMetaObject);
  return meta;
}

DosQMetaObject* dos_qmetaobject_create(DosQMetaObject* superClass, const char* className,
                                       const DosSignalDefinitions* signalDefinitions,
                                       const DosSlotDefinitions* slotDefinitions,
                                       const DosPropertyDefinitions* propertyDefinitions) {
  const DosMetaObject* super = superClass != nullptr
                                   ? toMeta(superClass)
                                   : static_cast<DosMetaObject*>(dos_qobject_qmetaobject());
  auto meta = std::make_unique<DosMetaObject>();
  meta->qtBase = super->qtBase;
  meta->super = super;
  meta->declaration =
      declareClass(className, signalDefinitions, slotDefinitions, propertyDefinitions);
  DosMetaObject* handle = meta.get();
  {
    std::lock_guard lock(metaMutex());
    declared().all.push_back(meta.release());
  }
  if (eventLoopRunning()) buildWaiting();
  return handle;
}

void dos_qmetaobject_delete(DosQMetaObject* metaObject) {
  DosMetaObject* meta = toMeta(metaObject);
  if (meta == nullptr || meta->super == nullptr) return;  // the four bases stay
  {
    std::lock_guard lock(metaMutex());
    Declared& list = declared();
    const auto found = std::find(list.all.begin(), list.all.end(), meta);
    if (found != list.all.end()) {
      const auto at = static_cast<std::size_t>(found - list.all.begin());
      list.all.erase(found);
      if (at < list.firstWaiting) --list.firstWaiting;
    }
  }
  free(meta->owned);
  delete meta;
}

}  // extern "C"
