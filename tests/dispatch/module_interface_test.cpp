/*
 * Checks what a call through a module interface does in three situations: the module overrides the
 * operation, inherits the default that raises, or does not derive from the interface. The first
 * two are plain virtual calls on a SectionInterface reference. The third goes through
 * callModuleOperation, which starts from a ModuleBase pointer and a pointer to member. An
 * operation left unwritten fails loudly, while a module of another kind quietly gives an empty
 * value.
 */
#include "dispatch/module_interface.h"

#include <gtest/gtest.h>

#include <string>

#include "core/error.h"

namespace dispatch_test {
namespace {

using dispatch::ModuleBase;
using dispatch::ModuleInterface;

// A screen's interface with two operations, a module implementing them, and
// one that implements neither.
class SectionInterface : public ModuleInterface {
 public:
  // No return statement is needed: noImplementation() leaves by throwing core::ValueError.
  virtual bool doesCatOrChatExist(const std::string&) { dispatch::noImplementation(); }
  virtual std::string getMySectionId() { dispatch::noImplementation(); }
};

class SectionModule : public SectionInterface {
 public:
  bool doesCatOrChatExist(const std::string& id) override { return id == "chat-1"; }
  std::string getMySectionId() override { return "section-1"; }
  bool isLoaded() override { return true; }
};

class HalfDoneModule : public SectionInterface {};

class UnrelatedModule : public ModuleBase {};

TEST(ModuleInterfaceTest, ImplementedOperationsRunTheModulesOwnCode) {
  SectionModule module;
  SectionInterface& asInterface = module;
  EXPECT_TRUE(asInterface.doesCatOrChatExist("chat-1"));
  EXPECT_EQ(asInterface.getMySectionId(), "section-1");
  EXPECT_TRUE(asInterface.isLoaded());
}

TEST(ModuleInterfaceTest, UnimplementedOperationsFailWithValueError) {
  HalfDoneModule module;
  SectionInterface& asInterface = module;
  // Takes any callable, since the operations differ in return type. A failure of another type is
  // not caught here and fails the test.
  auto expectNoImplementation = [](auto call) {
    try {
      call();
      ADD_FAILURE() << "no failure raised";
    } catch (const core::ValueError& e) {
      EXPECT_EQ(e.kind(), "ValueError");
      EXPECT_STREQ(e.what(), "No implementation available");
    }
  };
  expectNoImplementation([&] { asInterface.getMySectionId(); });
  expectNoImplementation([&] { asInterface.doesCatOrChatExist("x"); });
  expectNoImplementation([&] { asInterface.load(); });
  expectNoImplementation([&] { asInterface.release(); });
}

TEST(ModuleInterfaceTest, ModulesOutsideTheInterfaceGiveTheEmptyValue) {
  UnrelatedModule unrelated;
  SectionModule section;
  EXPECT_FALSE(dispatch::callModuleOperation(&unrelated, &SectionInterface::doesCatOrChatExist,
                                             std::string("chat-1")));
  EXPECT_EQ(dispatch::callModuleOperation(&unrelated, &SectionInterface::getMySectionId), "");
  // The pointer has the same static type as &unrelated, so the different answer comes from the
  // object's real class.
  EXPECT_TRUE(dispatch::callModuleOperation(static_cast<ModuleBase*>(&section),
                                            &SectionInterface::doesCatOrChatExist,
                                            std::string("chat-1")));
  // A null module is not treated like one of another kind: it raises instead of giving "".
  EXPECT_THROW(dispatch::callModuleOperation(static_cast<ModuleBase*>(nullptr),
                                             &SectionInterface::getMySectionId),
               dispatch::NilAccessDefect);
}

}  // namespace
}  // namespace dispatch_test
