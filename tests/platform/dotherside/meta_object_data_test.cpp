// The bridge writes its run-time meta-objects itself, in the layout one range of Qt versions
// reads. Each class here is also made with Qt's own builder, set up as the bridge once did it,
// and everything Qt reads back from the two must agree: a Qt whose layout moved fails here.

#include "meta_object_data.h"

#include <QtCore/private/qmetaobjectbuilder_p.h>
#include <gtest/gtest.h>

#include <QAbstractListModel>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// A type known to Qt only by its registration, written by name. Outside the anonymous
// namespace, whose name each compiler spells its own way ("(anonymous namespace)" under clang,
// which Qt cannot read back as a type name).
namespace meta_object_data_test {
struct Registered {
  int value = 0;
};
}  // namespace meta_object_data_test

namespace {

using meta_object_data_test::Registered;

// Qt's builder returns a block that must be released with free. MetaPtr also holds what
// writeMetaObject returns, so that has to come from malloc too.
struct FreeMeta {
  void operator()(QMetaObject* meta) const { std::free(meta); }
};
using MetaPtr = std::unique_ptr<QMetaObject, FreeMeta>;

// One level of inheritance, described once and handed to both built() and written(), so that a
// difference between the results can only come from how they were made. In the cases below the
// signals stand before the slots, the order Qt expects in a meta-object.
struct ClassDef {
  QByteArray name;
  std::vector<dos::MetaMethodData> methods;
  std::vector<dos::MetaPropertyData> properties;
};

struct Case {
  std::string name;
  const QMetaObject* qtBase = &QObject::staticMetaObject;
  std::vector<ClassDef> levels;  // each derived from the one before, the first from qtBase
};

dos::MetaMethodData signal(QByteArray name, QList<int> types, QList<QByteArray> names) {
  return {std::move(name), true, QMetaType::Void, std::move(types), std::move(names)};
}

dos::MetaMethodData slot(QByteArray name, int returnType, QList<int> types,
                         QList<QByteArray> names) {
  return {std::move(name), false, returnType, std::move(types), std::move(names)};
}

// The notify number counts from 0 among the class's own methods, without the inherited ones, and
// -1 means no signal. In the "Properties" case 1 is countChanged, the second signal; in "Derived"
// 1 is more, not anything of Base.
dos::MetaPropertyData property(QByteArray name, int type, bool writable, int notify) {
  return {std::move(name), type, writable, notify};
}

QByteArray typeName(int type) {
  return type == QMetaType::Void ? QByteArray("void") : QByteArray(QMetaType(type).name());
}

// Gives the form Qt itself uses, without spaces and without parameter names: types Int and Double
// under the name sizeChanged become "sizeChanged(int,double)". No parameters give "changed()".
QByteArray signature(const dos::MetaMethodData& m) {
  QByteArray out = m.name + '(';
  for (qsizetype i = 0; i < m.parameterTypes.size(); ++i) {
    if (i > 0) out += ',';
    out += typeName(m.parameterTypes[i]);
  }
  return out + ')';
}

// Qt's builder, called as the bridge called it before it wrote the data itself.
MetaPtr built(const ClassDef& c, const QMetaObject* super) {
  QMetaObjectBuilder builder;
  builder.setClassName(c.name);
  builder.setSuperClass(super);
  for (const dos::MetaMethodData& m : c.methods) {
    // The builder learns the parameter types only from this text, so each type goes in by name and
    // Qt has to find it again from that name. The written class starts from the numeric ids
    // instead.
    QMetaMethodBuilder method =
        m.isSignal ? builder.addSignal(signature(m)) : builder.addSlot(signature(m));
    // A signal keeps the builder's default return type, void, which is also what signal() puts in
    // the data.
    if (!m.isSignal) method.setReturnType(typeName(m.returnType));
    method.setParameterNames(m.parameterNames);
  }
  for (const dos::MetaPropertyData& p : c.properties) {
    QMetaPropertyBuilder property =
        builder.addProperty(p.name, typeName(p.type), QMetaType(p.type), p.notifySignal);
    // Of these flags only writable varies from property to property. The others are not part of
    // MetaPropertyData, so writeMetaObject has to arrive at the same fixed values by itself, and
    // expectSameProperty checks each of them.
    property.setReadable(true);
    property.setWritable(p.writable);
    property.setScriptable(true);
    property.setStored(true);
    property.setDesignable(false);
    property.setResettable(false);
  }
  // The result points to super and does not copy it, so the caller must keep the super class alive
  // as long as this one is used.
  return MetaPtr(builder.toMetaObject());
}

MetaPtr written(const ClassDef& c, const QMetaObject* super) {
  return MetaPtr(dos::writeMetaObject(c.name, super, c.methods, c.properties));
}

// Compares by name because the pointers differ by design: from the second level on, the written
// class derives from a written base and the built one from a built base. A class without a base
// gives empty text.
QByteArray superName(const QMetaObject& meta) {
  return meta.superClass() != nullptr ? QByteArray(meta.superClass()->className()) : "";
}

// In the comparisons w is the written side and b the built side, which serves as the reference.
// The trace adds the signature to a failure, since the same checks run for many methods.
void expectSameMethod(const QMetaMethod& w, const QMetaMethod& b) {
  SCOPED_TRACE(b.methodSignature().toStdString());
  EXPECT_EQ(w.methodSignature(), b.methodSignature());
  EXPECT_EQ(w.name(), b.name());
  EXPECT_EQ(w.methodType(), b.methodType());
  EXPECT_EQ(w.access(), b.access());
  EXPECT_EQ(w.returnType(), b.returnType());
  EXPECT_EQ(w.returnMetaType(), b.returnMetaType());
  EXPECT_STREQ(w.typeName(), b.typeName());
  EXPECT_EQ(w.parameterCount(), b.parameterCount());
  for (int a = 0; a < b.parameterCount(); ++a) {
    EXPECT_EQ(w.parameterType(a), b.parameterType(a)) << "parameter " << a;
    EXPECT_EQ(w.parameterMetaType(a), b.parameterMetaType(a)) << "parameter " << a;
    EXPECT_EQ(w.parameterTypeName(a), b.parameterTypeName(a)) << "parameter " << a;
  }
  EXPECT_EQ(w.parameterTypes(), b.parameterTypes());
  EXPECT_EQ(w.parameterNames(), b.parameterNames());
  EXPECT_EQ(w.revision(), b.revision());
  // This index counts from the top of the hierarchy, so it agrees only if the inherited methods
  // are counted alike on both sides.
  EXPECT_EQ(w.methodIndex(), b.methodIndex());
}

void expectSameProperty(const QMetaProperty& w, const QMetaProperty& b) {
  SCOPED_TRACE(b.name());
  EXPECT_STREQ(w.name(), b.name());
  EXPECT_STREQ(w.typeName(), b.typeName());
  EXPECT_EQ(w.metaType(), b.metaType());
  EXPECT_EQ(w.metaType().id(), b.metaType().id());
  EXPECT_EQ(w.isReadable(), b.isReadable());
  EXPECT_EQ(w.isWritable(), b.isWritable());
  EXPECT_EQ(w.isScriptable(), b.isScriptable());
  EXPECT_EQ(w.isStored(), b.isStored());
  EXPECT_EQ(w.isDesignable(), b.isDesignable());
  EXPECT_EQ(w.isResettable(), b.isResettable());
  EXPECT_EQ(w.isConstant(), b.isConstant());
  EXPECT_EQ(w.isFinal(), b.isFinal());
  EXPECT_EQ(w.hasNotifySignal(), b.hasNotifySignal());
  // Read back, the index is absolute: the class's method offset plus the number given to
  // property(). Without a notify signal it is -1 on both sides, and the signature compared next is
  // empty.
  EXPECT_EQ(w.notifySignalIndex(), b.notifySignalIndex());
  EXPECT_EQ(w.notifySignal().methodSignature(), b.notifySignal().methodSignature());
  EXPECT_EQ(w.revision(), b.revision());
}

// Everything Qt reads back from one level of the class.
void expectSameClass(const QMetaObject& w, const QMetaObject& b) {
  SCOPED_TRACE(b.className());
  EXPECT_STREQ(w.className(), b.className());
  EXPECT_EQ(superName(w), superName(b));
  EXPECT_EQ(w.metaType(), b.metaType());
  EXPECT_EQ(w.classInfoCount(), b.classInfoCount());
  EXPECT_EQ(w.enumeratorCount(), b.enumeratorCount());
  EXPECT_EQ(w.constructorCount(), b.constructorCount());
  EXPECT_EQ(w.methodOffset(), b.methodOffset());
  // An assertion, since the loop below uses the built side's count to index the written side. On a
  // mismatch it leaves only this function, and the caller goes on to the next level.
  ASSERT_EQ(w.methodCount(), b.methodCount());
  // Starts at 0 and not at the offset, so inherited methods are also read through the written
  // class and its link to the super class gets tested.
  for (int i = 0; i < b.methodCount(); ++i) expectSameMethod(w.method(i), b.method(i));
  EXPECT_EQ(w.propertyOffset(), b.propertyOffset());
  ASSERT_EQ(w.propertyCount(), b.propertyCount());
  for (int i = 0; i < b.propertyCount(); ++i) expectSameProperty(w.property(i), b.property(i));

  for (int i = 0; i < b.methodCount(); ++i) {
    const QByteArray sig = b.method(i).methodSignature();
    // The three searches differ by kind: for a slot's signature indexOfSignal finds nothing, and
    // both sides must agree on that as well.
    EXPECT_EQ(w.indexOfMethod(sig), b.indexOfMethod(sig)) << sig.constData();
    EXPECT_EQ(w.indexOfSignal(sig), b.indexOfSignal(sig)) << sig.constData();
    EXPECT_EQ(w.indexOfSlot(sig), b.indexOfSlot(sig)) << sig.constData();
  }
  for (int i = 0; i < b.propertyCount(); ++i) {
    const char* name = b.property(i).name();
    // Compared with the built side and not with i, because a name can occur twice. Derived
    // declares "value" again, so the search, which begins at the most derived class, gives
    // Derived's index for Base's property too.
    EXPECT_EQ(w.indexOfProperty(name), b.indexOfProperty(name)) << name;
  }
  EXPECT_EQ(w.indexOfMethod("missing()"), -1);
  EXPECT_EQ(w.indexOfProperty("missing"), -1);

  // A connection between a signal and a slot of this class is allowed the same way.
  for (int s = b.methodOffset(); s < b.methodCount(); ++s) {
    // Only the methods of this level are paired, as the outer and inner loops both start at the
    // offset; inherited ones had their turn when their own level was compared.
    if (b.method(s).methodType() != QMetaMethod::Signal) continue;
    for (int t = b.methodOffset(); t < b.methodCount(); ++t) {
      if (b.method(t).methodType() != QMetaMethod::Slot) continue;
      // Both answers occur. In the "SignalsAndSlotsThatMatch" case sizeChanged(int,double) may
      // connect to setSize(int), since a slot may take fewer arguments, but not to
      // setName(QString).
      EXPECT_EQ(QMetaObject::checkConnectArgs(w.method(s), w.method(t)),
                QMetaObject::checkConnectArgs(b.method(s), b.method(t)))
          << b.method(s).methodSignature().constData() << " -> "
          << b.method(t).methodSignature().constData();
    }
  }
}

std::vector<Case> cases() {
  // The id is handed out at run time, and the registration has to come before typeName() looks up
  // the name. This is why the cases are made by a function and not kept in a constant table.
  const int registered = qRegisterMetaType<Registered>("Registered");
  using T = QMetaType;
  // Each entry gives a name for failure messages, the Qt class to start from and the levels on top
  // of it. A new kind of type, return value or property that the bridge should support belongs
  // here, as only what is listed gets compared.
  return {
      {"Empty", &QObject::staticMetaObject, {{"Empty", {}, {}}}},
      {"SignalsOnly",
       &QObject::staticMetaObject,
       {{"Signals",
         {signal("changed", {}, {}), signal("moved", {T::Int, T::Int}, {"x", "y"}),
          signal("named", {T::QString}, {"arg0"})},
         {}}}},
      {"EveryTypeAsParameter",
       &QObject::staticMetaObject,
       {{"Types",
         {signal("values",
                 {T::Bool, T::Int, T::Double, T::QString, T::VoidStar, T::Float, T::QObjectStar,
                  T::QVariant, T::LongLong},
                 {"b", "i", "d", "s", "p", "f", "o", "v", "l"}),
          slot("take", T::Void,
               {T::Bool, T::Int, T::Double, T::QString, T::VoidStar, T::Float, T::QObjectStar,
                T::QVariant, T::LongLong},
               {"arg0", "arg1", "arg2", "arg3", "arg4", "arg5", "arg6", "arg7", "arg8"}),
          slot("registered", registered, {registered}, {"value"})},
         {}}}},
      {"SlotReturnTypes",
       &QObject::staticMetaObject,
       {{"Returns",
         {slot("none", T::Void, {}, {}), slot("flag", T::Bool, {}, {}),
          slot("count", T::Int, {T::Int}, {"arg0"}), slot("ratio", T::Double, {}, {}),
          slot("text", T::QString, {T::QString, T::QString}, {"a", "b"}),
          slot("pointer", T::VoidStar, {}, {}), slot("single", T::Float, {}, {}),
          slot("object", T::QObjectStar, {}, {}), slot("value", T::QVariant, {}, {}),
          slot("big", T::LongLong, {T::LongLong}, {"big"})},
         {}}}},
      {"SignalsAndSlotsThatMatch",
       &QObject::staticMetaObject,
       {{"Pairs",
         {signal("nameChanged", {T::QString}, {"name"}),
          signal("sizeChanged", {T::Int, T::Double}, {"arg0", "arg1"}),
          slot("setName", T::Void, {T::QString}, {"name"}),
          slot("setSize", T::Void, {T::Int}, {"arg0"}),
          slot("onSize", T::Bool, {T::Int, T::Double}, {"w", "h"})},
         {}}}},
      {"Properties",
       &QObject::staticMetaObject,
       {{"Props",
         {signal("nameChanged", {}, {}), signal("countChanged", {T::Int}, {"count"}),
          slot("name", T::QString, {}, {}), slot("setName", T::Void, {T::QString}, {"arg0"}),
          slot("count", T::Int, {}, {})},
         {property("name", T::QString, true, 0), property("count", T::Int, false, 1),
          property("fixed", T::Double, false, -1), property("open", T::QVariant, true, -1),
          property("object", T::QObjectStar, false, -1), property("big", T::LongLong, true, 0),
          property("on", T::Bool, true, -1), property("ratio", T::Float, false, 1),
          property("registered", registered, false, -1)}}}},
      {"VoidParameters",
       &QObject::staticMetaObject,
       {{"Voids",
         {signal("lone", {T::Void}, {"arg0"}),
          slot("among", T::Void, {T::Void, T::Int}, {"arg0", "arg1"})},
         {}}}},
      {"EmptyParameterNames",
       &QObject::staticMetaObject,
       {{"Anonymous",
         {signal("moved", {T::Int, T::QString}, {"", ""}), slot("move", T::Bool, {T::Int}, {""})},
         {}}}},
      {"ListModel",
       &QAbstractListModel::staticMetaObject,
       {{"Rows",
         {signal("countChanged", {}, {}), slot("count", T::Int, {}, {})},
         {property("count", T::Int, false, 0)}}}},
      {"DerivedFromRunTimeClass",
       &QObject::staticMetaObject,
       {{"Base",
         {signal("changed", {T::Int}, {"arg0"}), slot("value", T::Int, {}, {})},
         {property("value", T::Int, false, 0)}},
        {"Derived",
         {signal("changed", {T::QString}, {"text"}), signal("more", {}, {}),
          slot("text", T::QString, {}, {}), slot("setText", T::Void, {T::QString}, {"text"})},
         {property("text", T::QString, true, 0), property("value", T::Int, true, 1)}}}},
      {"ListModelDerivedFromRunTimeClass",
       &QAbstractListModel::staticMetaObject,
       {{"BaseRows", {signal("reset", {}, {})}, {}},
        {"DerivedRows",
         {slot("roles", T::QVariant, {T::Int}, {"row"})},
         {property("roles", T::QVariant, false, -1)}}}},
  };
}

TEST(MetaObjectData, ReadsBackAsQtsBuilderMakesIt) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    std::vector<MetaPtr> writtenLevels;
    std::vector<MetaPtr> builtLevels;
    for (const ClassDef& level : c.levels) {
      // Each side climbs its own chain: the first level derives from the Qt class, later ones from
      // the level just made on the same side. The vectors may move their pointers as they grow,
      // but the meta-objects stay in place, so the super pointers remain valid.
      const QMetaObject* writtenSuper =
          writtenLevels.empty() ? c.qtBase : writtenLevels.back().get();
      const QMetaObject* builtSuper = builtLevels.empty() ? c.qtBase : builtLevels.back().get();
      writtenLevels.push_back(written(level, writtenSuper));
      builtLevels.push_back(built(level, builtSuper));
    }
    // Every level is compared, not only the last, so a fault in a base class is reported under
    // that class's name too.
    for (std::size_t i = 0; i < c.levels.size(); ++i) {
      expectSameClass(*writtenLevels[i], *builtLevels[i]);
    }
  }
}

}  // namespace
