#pragma once

// What the dispatch tests ask of the recording fake bridge.

#include <map>
#include <string>
#include <vector>

#include "dotherside.h"
#include "support/fake_dos_api.h"

namespace dispatch_test {

// The fake for the whole test program (meta-objects are built once and kept,
// so their handles must stay known); installFakeBridge also clears its record.
test_support::FakeDosApi& fake();
void installFakeBridge();

std::size_t callCount(const std::string& entryPoint);

// Each emitted signal: its name, then its arguments' values as text.
std::vector<std::vector<std::string>> emittedSignals();
// Each data-changed notice: the top-left row, then the roles.
std::vector<std::vector<int>> dataChangedNotices();

// The class name a meta-object was built with, the slots it declares, its super class.
std::string metaObjectClassName(DosQMetaObject* meta);
std::vector<std::string> metaObjectSlots(DosQMetaObject* meta);
const void* superOf(DosQMetaObject* meta);
// The meta-object a QObject was created with.
const void* metaObjectOfObject(DosQObject* object);

DosQHashIntQByteArray* newRoleHash();
std::map<int, std::string> roleHashContents(DosQHashIntQByteArray* hash);
DosQModelIndex* newIndex(int row, bool valid);

// The QObject a variant holds (null when it holds none).
const void* variantObject(DosQVariant* variant);
std::size_t liveVariants();

}  // namespace dispatch_test
