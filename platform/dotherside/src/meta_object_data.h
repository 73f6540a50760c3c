#pragma once

// Writes a run-time class's meta-object in the form Qt's moc writes it (revision 10: the
// string table, the int data and the meta-type array), in one block.

#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QMetaType>
#include <vector>

namespace dos {

struct MetaMethodData {
  QByteArray name;
  bool isSignal = false;
  int returnType = QMetaType::Void;
  QList<int> parameterTypes;  // registered meta-type ids
  QList<QByteArray> parameterNames;
};

struct MetaPropertyData {
  QByteArray name;
  int type = QMetaType::QVariant;  // a registered meta-type id
  bool writable = false;
  int notifySignal = -1;  // index among the class's own methods, or -1
};

// The meta-object of a class named `className` derived from `superClass`, with the given
// methods (all signals before all slots) and properties. The methods are public; the
// properties are readable, scriptable and stored. The block is released with free().
QMetaObject* writeMetaObject(const QByteArray& className, const QMetaObject* superClass,
                             const std::vector<MetaMethodData>& methods,
                             const std::vector<MetaPropertyData>& properties);

}  // namespace dos
