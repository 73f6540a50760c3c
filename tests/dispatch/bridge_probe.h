#pragma once

// What the dispatch tests ask of the recording fake bridge.

#include <map>
#include <string>
#include <vector>

#include "dotherside.h"

namespace dispatch_test {

struct RecordedCall {
  std::string name;
  std::vector<std::string> args;
};

// Installs the fake as the process's bridge table (once per test program:
// meta-objects are built once and kept) and clears its record of calls.
void installFakeBridge();

int callCount(const std::string& entryPoint);
std::vector<RecordedCall> callsOf(const std::string& entryPoint);

// The class name a meta-object was built with, and the slots it declares.
std::string metaObjectClassName(DosQMetaObject* meta);
std::vector<std::string> metaObjectSlots(DosQMetaObject* meta);
DosQMetaObject* superOf(DosQMetaObject* meta);

// The meta-object a QObject was created with.
DosQMetaObject* metaObjectOfObject(DosQObject* object);

// A role hash for roleNames, and what was inserted into it.
DosQHashIntQByteArray* newRoleHash();
std::map<int, std::string> roleHashContents(DosQHashIntQByteArray* hash);

// Model indexes as the bridge would pass them.
DosQModelIndex* newIndex(int row, bool valid);

// The QObject a variant holds (null when it holds none).
DosQObject* variantObject(DosQVariant* variant);

// Bridge QVariants still alive (made and not deleted).
long liveVariants();

}  // namespace dispatch_test
