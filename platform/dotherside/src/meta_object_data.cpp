// Qt's meta-object builder parses every signature back into names and looks each type up by
// its name, several times, and allocates per method and per string; a program makes hundreds
// of classes at start-up. This writes the same data straight from the definitions.

#include "meta_object_data.h"

#include <QHash>
#include <QtGlobal>
#include <cstdlib>
#include <cstring>
#include <new>

namespace dos {

namespace {

// The layout Qt 6.2 to 6.4 read (QMetaObjectPrivate, revision 10).
static_assert(QT_VERSION >= QT_VERSION_CHECK(6, 2, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0),
              "meta-object data is written in the layout of Qt 6.2 to 6.4: check this Qt's "
              "layout (qmetaobject_p.h, qmetaobjectbuilder.cpp) and run "
              "dotherside_meta_object_data_test before widening this range");
constexpr uint kRevision = 10;
constexpr int kHeaderInts = 14;
constexpr int kIntsPerMethod = 6;
constexpr int kIntsPerProperty = 5;
constexpr uint kUnresolvedType = 0x80000000;
constexpr uint kAccessPublic = 0x02;
constexpr uint kMethodSignal = 0x04;
constexpr uint kMethodSlot = 0x08;
constexpr uint kReadable = 0x00000001;
constexpr uint kWritable = 0x00000002;
constexpr uint kScriptable = 0x00004000;
constexpr uint kStored = 0x00010000;

// The strings in the order they were first entered, each once.
class StringTable {
 public:
  explicit StringTable(qsizetype expected) {
    index_.reserve(expected);
    views_.reserve(expected);
  }

  uint enter(QByteArrayView text) {
    auto found = index_.constFind(text);
    if (found != index_.cend()) return *found;
    const uint index = static_cast<uint>(views_.size());
    index_.insert(text, index);
    views_.push_back(text);
    characters_ += text.size() + 1;
    return index;
  }

  qsizetype count() const { return views_.size(); }
  // Pairs of (offset from the table's start, length), then the texts, each ended by a zero.
  std::size_t bytes() const {
    return sizeof(uint) * 2 * static_cast<std::size_t>(count()) +
           static_cast<std::size_t>(characters_);
  }
  void write(uint* out) const {
    char* characters = reinterpret_cast<char*>(out + 2 * count());
    uint offset = static_cast<uint>(sizeof(uint) * 2 * static_cast<std::size_t>(count()));
    for (qsizetype i = 0; i < count(); ++i) {
      const QByteArrayView text = views_[i];
      out[2 * i] = offset;
      out[2 * i + 1] = static_cast<uint>(text.size());
      std::memcpy(characters, text.data(), static_cast<std::size_t>(text.size()));
      characters[text.size()] = '\0';
      characters += text.size() + 1;
      offset += static_cast<uint>(text.size()) + 1;
    }
  }

 private:
  QHash<QByteArrayView, uint> index_;
  QList<QByteArrayView> views_;
  qsizetype characters_ = 0;
};

// A built-in type is written as its id; any other by its name, which Qt resolves on use.
uint typeInfo(int type, StringTable& strings) {
  if (type < QMetaType::User) return static_cast<uint>(type);
  return kUnresolvedType | strings.enter(QMetaType(type).name());
}

const QtPrivate::QMetaTypeInterface* typeInterface(int type) {
  return QMetaType(type).iface();
}

// A lone parameter of type void is no parameter: Qt reads "name(void)" as "name()".
int parameterCount(const MetaMethodData& m) {
  if (m.parameterTypes.size() == 1 && m.parameterTypes[0] == QMetaType::Void) return 0;
  return static_cast<int>(m.parameterTypes.size());
}

std::size_t alignUp(std::size_t size, std::size_t alignment) {
  return (size + alignment - 1) / alignment * alignment;
}

}  // namespace

QMetaObject* writeMetaObject(const QByteArray& className, const QMetaObject* superClass,
                             const std::vector<MetaMethodData>& methods,
                             const std::vector<MetaPropertyData>& properties) {
  const int methodCount = static_cast<int>(methods.size());
  const int propertyCount = static_cast<int>(properties.size());
  int signalCount = 0;
  int parameterInts = 0;
  int typeCount = propertyCount + 1;  // the class's own type comes after the properties'
  qsizetype expectedStrings = 2 + propertyCount;
  for (const MetaMethodData& m : methods) {
    if (m.isSignal) ++signalCount;
    const int argc = parameterCount(m);
    parameterInts += 1 + 2 * argc;
    typeCount += 1 + argc;
    expectedStrings += 1 + argc;
  }
  const int methodData = kHeaderInts;
  const int propertyData = methodData + kIntsPerMethod * methodCount + parameterInts;
  const int dataInts = propertyData + kIntsPerProperty * propertyCount + 1;

  std::vector<uint> data(static_cast<std::size_t>(dataInts), 0);
  StringTable strings(expectedStrings);
  const uint classNameIndex = strings.enter(className);
  const uint emptyIndex = strings.enter("");

  data[0] = kRevision;
  data[1] = classNameIndex;
  data[4] = static_cast<uint>(methodCount);
  data[5] = static_cast<uint>(methodData);
  data[6] = static_cast<uint>(propertyCount);
  data[7] = static_cast<uint>(propertyData);
  data[13] = static_cast<uint>(signalCount);

  int parameters = methodData + kIntsPerMethod * methodCount;
  int typeOffset = propertyCount + 1;
  for (int i = 0; i < methodCount; ++i) {
    const MetaMethodData& m = methods[static_cast<std::size_t>(i)];
    const int argc = parameterCount(m);
    uint* method = data.data() + methodData + kIntsPerMethod * i;
    method[0] = strings.enter(m.name);
    method[1] = static_cast<uint>(argc);
    method[2] = static_cast<uint>(parameters);
    method[3] = emptyIndex;
    method[4] = kAccessPublic | (m.isSignal ? kMethodSignal : kMethodSlot);
    method[5] = static_cast<uint>(typeOffset);
    uint* block = data.data() + parameters;
    block[0] = typeInfo(m.returnType, strings);
    for (int a = 0; a < argc; ++a) {
      block[1 + a] = typeInfo(m.parameterTypes[a], strings);
      block[1 + argc + a] = strings.enter(m.parameterNames[a]);
    }
    parameters += 1 + 2 * argc;
    typeOffset += 1 + argc;
  }
  for (int i = 0; i < propertyCount; ++i) {
    const MetaPropertyData& p = properties[static_cast<std::size_t>(i)];
    uint* property = data.data() + propertyData + kIntsPerProperty * i;
    property[0] = strings.enter(p.name);
    property[1] = typeInfo(p.type, strings);
    property[2] = kReadable | kScriptable | kStored | (p.writable ? kWritable : 0U);
    property[3] = static_cast<uint>(p.notifySignal);  // -1 reads as none
    property[4] = 0;                                  // no revision
  }

  // One block, as Qt's builder makes it: the meta-object, its types, its ints, its strings.
  const std::size_t typesAt = alignUp(sizeof(QMetaObject), alignof(void*));
  const std::size_t dataAt =
      alignUp(typesAt + sizeof(void*) * static_cast<std::size_t>(typeCount), alignof(uint));
  const std::size_t stringsAt = dataAt + sizeof(uint) * data.size();
  const std::size_t size = stringsAt + strings.bytes();
  char* block = static_cast<char*>(std::malloc(size));
  if (block == nullptr) throw std::bad_alloc();

  auto* types = reinterpret_cast<const QtPrivate::QMetaTypeInterface**>(block + typesAt);
  int t = 0;
  for (const MetaPropertyData& p : properties) types[t++] = typeInterface(p.type);
  types[t++] = nullptr;  // a run-time class has no meta-type of its own
  for (const MetaMethodData& m : methods) {
    types[t++] = typeInterface(m.returnType);
    for (int a = 0; a < parameterCount(m); ++a) types[t++] = typeInterface(m.parameterTypes[a]);
  }
  auto* ints = reinterpret_cast<uint*>(block + dataAt);
  std::memcpy(ints, data.data(), sizeof(uint) * data.size());
  auto* stringData = reinterpret_cast<uint*>(block + stringsAt);
  strings.write(stringData);

  auto* meta = new (block) QMetaObject{};
  meta->d.superdata = superClass;
  meta->d.stringdata = stringData;
  meta->d.data = ints;
  meta->d.static_metacall = nullptr;
  meta->d.relatedMetaObjects = nullptr;
  meta->d.metaTypes = types;
  meta->d.extradata = nullptr;
  return meta;
}

}  // namespace dos
