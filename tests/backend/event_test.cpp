// Typed events over the name-based bus: the same names, order and ids, records checked by type.
#include "backend/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace backend {
namespace {

// Both records derive from Args but not from each other, so a handler for one cannot be given the
// other.
struct CategoryArgs : Args {
  std::string categoryId;
};
struct ChannelArgs : Args {
  std::string chatId;
};

// The name is part of the type, so two events with the same record are still different types. That
// matters where one is chosen at run time.
inline constexpr Event<"categoryCreated", CategoryArgs> categoryCreated;
inline constexpr Event<"categoryDeleted", CategoryArgs> categoryDeleted;
inline constexpr Event<"channelCreated", ChannelArgs> channelCreated;
// Names no record: its handler takes the bare base, and it can be emitted without an argument.
inline constexpr Event<"loaded"> loaded;

using Calls = std::vector<std::string>;

// One record object goes out under two events, and the event alone decides which handler sees it.
// The handlers get a plain reference, with no conversion of their own to write.
TEST(TypedEvents, OneRecordServesEveryEventThatCarriesIt) {
  EventEmitter bus;
  Lifetime owner;
  Calls calls;
  on(bus, categoryCreated, newUuid(), owner,
     [&](const CategoryArgs& args) { calls.push_back("created " + args.categoryId); });
  on(bus, categoryDeleted, newUuid(), owner,
     [&](const CategoryArgs& args) { calls.push_back("deleted " + args.categoryId); });
  on(bus, loaded, newUuid(), owner, [&](const Args&) { calls.push_back("loaded"); });

  auto args = std::make_shared<CategoryArgs>();
  args->categoryId = "c1";
  emit(bus, categoryCreated, args);
  emit(bus, categoryDeleted, args);
  emit(bus, loaded);
  EXPECT_EQ(calls, (Calls{"created c1", "deleted c1", "loaded"}));
  EXPECT_EQ(categoryCreated.name, "categoryCreated");
}

// Typed and name-based registrations under one name share a single list of handlers, so order,
// replacement, removal and ownership have to work across both.
TEST(TypedEvents, TheBusKeepsItsNamesOrderIdsAndOwners) {
  EventEmitter bus;
  Lifetime owner;
  Calls calls;
  const Uuid first = newUuid();
  on(bus, channelCreated, first, owner, [&](const ChannelArgs&) { calls.push_back("typed"); });
  bus.on("channelCreated", newUuid(), owner, [&](const ArgsPtr&) { calls.push_back("named"); });
  // Registering the id again keeps its first place.
  on(bus, channelCreated, first, owner, [&](const ChannelArgs& a) { calls.push_back(a.chatId); });
  auto args = std::make_shared<ChannelArgs>();
  args->chatId = "again";
  emit(bus, channelCreated, args);
  EXPECT_EQ(calls, (Calls{"again", "named"}));
  EXPECT_EQ(bus.handlerCount("channelCreated"), 2u);

  calls.clear();
  // The id given to the typed form works with the plain bus, and the name-based handler stays.
  bus.disconnect(first);
  emit(bus, channelCreated, args);
  EXPECT_EQ(calls, (Calls{"named"}));

  calls.clear();
  {
    // Ends with the block while its handler is still registered; the emit that follows must pass
    // over that handler.
    Lifetime gone;
    on(bus, channelCreated, newUuid(), gone, [&](const ChannelArgs&) { calls.push_back("gone"); });
  }
  emit(bus, channelCreated, args);
  EXPECT_EQ(calls, (Calls{"named"}));
}

// Name-based emits are not checked by the compiler, so the typed handler has to check the record
// when it runs. Both a record of another type and no record at all leave it uncalled, without an
// error.
TEST(TypedEvents, ANameBasedEmitOfAnotherRecordDoesNotReachATypedHandler) {
  EventEmitter bus;
  Lifetime owner;
  int reached = 0;
  on(bus, channelCreated, newUuid(), owner, [&](const ChannelArgs&) { ++reached; });
  bus.emit("channelCreated", std::make_shared<CategoryArgs>());
  bus.emit("channelCreated");
  EXPECT_EQ(reached, 0);
  // The right record still gets through, so the handler was passed over before and not dropped.
  emit(bus, channelCreated, std::make_shared<ChannelArgs>());
  EXPECT_EQ(reached, 1);
}

TEST(TypedEvents, AnEventChosenAtRunTimeKeepsItsNameAndRecord) {
  EventEmitter bus;
  Lifetime owner;
  Calls calls;
  on(bus, categoryCreated, newUuid(), owner,
     [&](const CategoryArgs& args) { calls.push_back("created " + args.categoryId); });
  on(bus, categoryDeleted, newUuid(), owner,
     [&](const CategoryArgs& args) { calls.push_back("deleted " + args.categoryId); });
  auto args = std::make_shared<CategoryArgs>();
  args->categoryId = "c2";
  for (const bool deleted : {false, true}) {
    // The two events have different types, so the conditional needs one side turned into EventOf
    // by hand; the other side then converts to it. The name travels along, which is how the right
    // handler is found.
    const EventOf<CategoryArgs> chosen =
        deleted ? EventOf<CategoryArgs>(categoryDeleted) : categoryCreated;
    emit(bus, chosen, args);
  }
  EXPECT_EQ(calls, (Calls{"created c2", "deleted c2"}));
}

// Asking for the bare base means there is no type to check, so even an emit without a record
// reaches this handler. The typed handler above skips such an emit.
TEST(TypedEvents, AHandlerOfTheBareRecordRunsAtEveryEmitOfTheName) {
  EventEmitter bus;
  Lifetime owner;
  int reached = 0;
  on(bus, channelCreated, newUuid(), owner, [&](const Args&) { ++reached; });
  emit(bus, channelCreated, std::make_shared<ChannelArgs>());
  bus.emit("channelCreated");
  EXPECT_EQ(reached, 2);
}

TEST(TypedEvents, OnceRunsItsHandlerAtTheNextEmitOnly) {
  EventEmitter bus;
  Lifetime owner;
  Calls calls;
  // The typed once takes no id, like the one of the bus, and its removal shows in the handler
  // count.
  once(bus, channelCreated, owner, [&](const ChannelArgs& args) { calls.push_back(args.chatId); });
  auto args = std::make_shared<ChannelArgs>();
  args->chatId = "first";
  emit(bus, channelCreated, args);
  // Changes the same record after the first emit. The handler copied the text while it ran, so
  // "second" would appear if it were called again.
  args->chatId = "second";
  emit(bus, channelCreated, args);
  EXPECT_EQ(calls, (Calls{"first"}));
  EXPECT_EQ(bus.handlerCount("channelCreated"), 0u);
}

// Covers three ways to take the record: by reference that may change it, by shared pointer, and by
// const reference. The registration order matters, as the last handler must see the change made by
// the first.
TEST(TypedEvents, HandlersShareOneRecordAndMayKeepIt) {
  EventEmitter bus;
  Lifetime owner;
  std::shared_ptr<const ChannelArgs> kept;
  std::string seen;
  // A handler that changes the record does so for the handlers after it.
  on(bus, channelCreated, newUuid(), owner, [](ChannelArgs& args) { args.chatId += " seen"; });
  // Taking the shared pointer lets a handler keep the record beyond the emit; a reference would
  // not extend its life.
  on(bus, channelCreated, newUuid(), owner,
     [&](const std::shared_ptr<ChannelArgs>& args) { kept = args; });
  on(bus, channelCreated, newUuid(), owner, [&](const ChannelArgs& args) { seen = args.chatId; });
  auto args = std::make_shared<ChannelArgs>();
  args->chatId = "c1";
  emit(bus, channelCreated, args);
  // Compares pointers: the handler kept the emitted object itself, not a copy.
  EXPECT_EQ(kept, args);
  EXPECT_EQ(seen, "c1 seen");
}

}  // namespace
}  // namespace backend
