// Run-time meta-objects: built once per program class from its definition arrays, on
// top of one of the four base meta-objects or of another run-time meta-object.

#include <QtCore/private/qmetaobjectbuilder_p.h>

#include <QAbstractItemModel>
#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <algorithm>

#include "internal.h"

namespace dos {

namespace {

DosMetaObject* baseMeta(const QMetaObject* qt) {
  auto* meta = new DosMetaObject;  // lives for the process, like the Qt class itself
  meta->meta = qt;
  meta->qtBase = qt;
  return meta;
}

QByteArray typeName(int metaType) {
  if (metaType == QMetaType::UnknownType) return "QVariant";
  if (metaType == QMetaType::Void) return "void";
  const char* name = QMetaType(metaType).name();
  return name != nullptr ? QByteArray(name) : QByteArray("QVariant");
}

int knownType(int metaType) {
  return metaType == QMetaType::UnknownType || !QMetaType(metaType).isValid() ? QMetaType::QVariant
                                                                              : metaType;
}

QByteArray text(const char* value) {
  return value != nullptr ? QByteArray(value) : QByteArray();
}

struct Declared {
  QByteArray signature;
  QList<QByteArray> parameterNames;
  QList<int> parameterTypes;
};

Declared declare(const char* name, int32_t count, const DosParameterDefinition* parameters) {
  Declared out;
  out.signature = text(name) + '(';
  for (int32_t i = 0; i < count; ++i) {
    if (i > 0) out.signature += ',';
    const int type = knownType(parameters[i].metaType);
    out.signature += typeName(type);
    out.parameterTypes.push_back(type);
    QByteArray parameterName = text(parameters[i].name);
    out.parameterNames.push_back(parameterName.isEmpty() ? "arg" + QByteArray::number(i)
                                                         : parameterName);
  }
  out.signature += ')';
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

  QMetaObjectBuilder builder;
  builder.setClassName(text(className));
  builder.setSuperClass(super->meta);

  std::vector<MethodInfo> own;
  QHash<QByteArray, int> ownSignals;  // name -> builder index
  if (signalDefinitions != nullptr) {
    for (int32_t i = 0; i < signalDefinitions->count; ++i) {
      const DosSignalDefinition& d = signalDefinitions->definitions[i];
      Declared decl = declare(d.name, d.parametersCount, d.parameters);
      QMetaMethodBuilder method = builder.addSignal(decl.signature);
      method.setParameterNames(decl.parameterNames);
      ownSignals.insert(text(d.name), method.index());
      own.push_back(
          methodInfo(text(d.name), true, QMetaType::Void, decl.parameterTypes, method.index()));
    }
  }
  if (slotDefinitions != nullptr) {
    for (int32_t i = 0; i < slotDefinitions->count; ++i) {
      const DosSlotDefinition& d = slotDefinitions->definitions[i];
      Declared decl = declare(d.name, d.parametersCount, d.parameters);
      const int returnType =
          d.returnMetaType == QMetaType::Void ? QMetaType::Void : knownType(d.returnMetaType);
      QMetaMethodBuilder method = builder.addSlot(decl.signature);
      method.setReturnType(typeName(returnType));
      method.setParameterNames(decl.parameterNames);
      own.push_back(
          methodInfo(text(d.name), false, returnType, decl.parameterTypes, method.index()));
    }
  }
  std::vector<PropertyInfo> ownProperties;
  if (propertyDefinitions != nullptr) {
    for (int32_t i = 0; i < propertyDefinitions->count; ++i) {
      const DosPropertyDefinition& d = propertyDefinitions->definitions[i];
      const int type = knownType(d.propertyMetaType);
      const QByteArray notify = text(d.notifySignal);
      const int notifier = notify.isEmpty() ? -1 : ownSignals.value(notify, -1);
      QMetaPropertyBuilder property =
          builder.addProperty(text(d.name), typeName(type), QMetaType(type), notifier);
      property.setReadable(true);
      property.setWritable(d.writeSlot != nullptr && d.writeSlot[0] != '\0');
      property.setScriptable(true);
      property.setStored(true);
      property.setDesignable(false);
      property.setResettable(false);
      ownProperties.push_back(
          propertyInfo(text(d.name), type, text(d.readSlot), text(d.writeSlot)));
    }
  }

  meta->owned = builder.toMetaObject();
  meta->meta = meta->owned;
  for (MethodInfo& m : own) {
    m.level = meta->meta;
    const int index = static_cast<int>(meta->methods.size());
    if (m.isSignal) {
      meta->signalsByName[m.name].prepend(index);  // the most derived comes first
    } else {
      meta->slotsByName.insert(m.name, index);
    }
    meta->methods.push_back(std::move(m));
  }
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
