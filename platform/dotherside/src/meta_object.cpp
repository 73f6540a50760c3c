// Run-time meta-objects: built once per program class from its definition arrays, on
// top of one of the four base meta-objects or of another run-time meta-object.

#include <QAbstractItemModel>
#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <algorithm>

#include "internal.h"
#include "meta_object_data.h"

namespace dos {

namespace {

DosMetaObject* baseMeta(const QMetaObject* qt) {
  auto* meta = new DosMetaObject;  // lives for the process, like the Qt class itself
  meta->meta = qt;
  meta->qtBase = qt;
  return meta;
}

int knownType(int metaType) {
  return metaType == QMetaType::UnknownType || !QMetaType(metaType).isValid() ? QMetaType::QVariant
                                                                              : metaType;
}

QByteArray text(const char* value) {
  return value != nullptr ? QByteArray(value) : QByteArray();
}

// A method's parameters as the meta-object lists them: unknown types read as QVariant, and an
// unnamed parameter is called after its place.
MetaMethodData declare(const char* name, bool isSignal, int returnType, int32_t count,
                       const DosParameterDefinition* parameters) {
  MetaMethodData out;
  out.name = text(name);
  out.isSignal = isSignal;
  out.returnType = returnType;
  out.parameterTypes.reserve(count);
  out.parameterNames.reserve(count);
  for (int32_t i = 0; i < count; ++i) {
    out.parameterTypes.push_back(knownType(parameters[i].metaType));
    QByteArray parameterName = text(parameters[i].name);
    out.parameterNames.push_back(parameterName.isEmpty() ? "arg" + QByteArray::number(i)
                                                         : std::move(parameterName));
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

}  // namespace

// Every meta-object built, so that all stay reachable until they are deleted.
std::vector<DosMetaObject*>& builtMetaObjects() {
  static auto* built = new std::vector<DosMetaObject*>;  // never destroyed
  return *built;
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
  auto* meta = new DosMetaObject;
  meta->qtBase = super->qtBase;
  meta->methods = super->methods;
  meta->properties = super->properties;
  meta->signalsByName = super->signalsByName;
  meta->slotsByName = super->slotsByName;

  std::vector<MetaMethodData> declared;
  declared.reserve(
      static_cast<std::size_t>((signalDefinitions != nullptr ? signalDefinitions->count : 0) +
                               (slotDefinitions != nullptr ? slotDefinitions->count : 0)));
  QHash<QByteArray, int> ownSignals;  // name -> index among this level's methods
  if (signalDefinitions != nullptr) {
    for (int32_t i = 0; i < signalDefinitions->count; ++i) {
      const DosSignalDefinition& d = signalDefinitions->definitions[i];
      declared.push_back(declare(d.name, true, QMetaType::Void, d.parametersCount, d.parameters));
      ownSignals.insert(declared.back().name, static_cast<int>(declared.size()) - 1);
    }
  }
  if (slotDefinitions != nullptr) {
    for (int32_t i = 0; i < slotDefinitions->count; ++i) {
      const DosSlotDefinition& d = slotDefinitions->definitions[i];
      const int returnType =
          d.returnMetaType == QMetaType::Void ? QMetaType::Void : knownType(d.returnMetaType);
      declared.push_back(declare(d.name, false, returnType, d.parametersCount, d.parameters));
    }
  }
  std::vector<MetaPropertyData> declaredProperties;
  std::vector<PropertyInfo> ownProperties;
  if (propertyDefinitions != nullptr) {
    declaredProperties.reserve(static_cast<std::size_t>(propertyDefinitions->count));
    ownProperties.reserve(static_cast<std::size_t>(propertyDefinitions->count));
    for (int32_t i = 0; i < propertyDefinitions->count; ++i) {
      const DosPropertyDefinition& d = propertyDefinitions->definitions[i];
      const int type = knownType(d.propertyMetaType);
      const QByteArray notify = text(d.notifySignal);
      MetaPropertyData property;
      property.name = text(d.name);
      property.type = type;
      property.writable = d.writeSlot != nullptr && d.writeSlot[0] != '\0';
      property.notifySignal = notify.isEmpty() ? -1 : ownSignals.value(notify, -1);
      ownProperties.push_back(
          propertyInfo(property.name, type, text(d.readSlot), text(d.writeSlot)));
      declaredProperties.push_back(std::move(property));
    }
  }

  meta->owned = writeMetaObject(text(className), super->meta, declared, declaredProperties);
  meta->meta = meta->owned;
  meta->methods.reserve(meta->methods.size() + declared.size());
  for (int local = 0; local < static_cast<int>(declared.size()); ++local) {
    MetaMethodData& d = declared[static_cast<std::size_t>(local)];
    MethodInfo m = methodInfo(std::move(d.name), d.isSignal, d.returnType, d.parameterTypes, local);
    m.level = meta->meta;
    const int index = static_cast<int>(meta->methods.size());
    if (m.isSignal) {
      meta->signalsByName[m.name].prepend(index);  // the most derived comes first
    } else {
      meta->slotsByName.insert(m.name, index);
    }
    meta->methods.push_back(std::move(m));
  }
  meta->properties.reserve(meta->properties.size() + ownProperties.size());
  for (PropertyInfo& p : ownProperties) meta->properties.push_back(std::move(p));
  builtMetaObjects().push_back(meta);
  return meta;
}

void dos_qmetaobject_delete(DosQMetaObject* metaObject) {
  DosMetaObject* meta = toMeta(metaObject);
  if (meta == nullptr || meta->owned == nullptr) return;  // the four bases stay
  auto& built = builtMetaObjects();
  built.erase(std::remove(built.begin(), built.end(), meta), built.end());
  free(meta->owned);
  delete meta;
}

}  // extern "C"
