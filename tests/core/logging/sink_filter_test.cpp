/*
 * Checks which outputs a log statement reaches, given as a bit mask: 1 is the console, 2 the file,
 * 3 both and 0 neither. The answer depends on the global sink states and on the settings pair of
 * the statement's topic, so the tests change those directly and then ask for the mask. The fixture
 * restores the sinks around each test, because they are shared by the whole process. The remaining
 * tests cover reading and naming levels, and the table that finds a topic's settings by name.
 */
#include "core/logging/sink_filter.h"

#include <gtest/gtest.h>

#include <thread>

#include "core/error.h"
#include "core/logging/levels.h"
#include "core/logging/topics.h"
#include "core/logging/topics_registry.h"

namespace {

using namespace core::logging;
using L = LogLevel;

constexpr L kAllLevels[] = {L::NONE,   L::TRACE, L::DEBUG, L::INFO,
                            L::NOTICE, L::WARN,  L::ERROR, L::FATAL};

// Every test starts from the start-up state: both sinks open to every level.
class SinkFilter : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  // Resets afterwards as well, so that tests outside this fixture do not inherit closed sinks.
  void TearDown() override { reset(); }

  static void reset() {
    for (LogSinkState& sink : logSinks) {
      sink.disabled = false;
      sink.minLevel = L::NONE;
      sink.enabledTopics = 0;
      sink.requiredTopics = 0;
    }
  }

  // Element 0 holds the topic's settings for the console, element 1 those for the file. topic
  // points at this pair, so a change to it takes effect at the next call. Each test gets a new
  // fixture object and with it a fresh pair.
  TopicPair pair{};
  Topic topic{"test-topic", &pair};
};

TEST_F(SinkFilter, BeforeTheLogSetUpEverythingReachesBothSinks) {
  for (const L level : kAllLevels) {
    EXPECT_EQ(sinkMask(level, noTopic), 3u);
    EXPECT_EQ(sinkMask(level, topics::chatService), 3u);
  }
}

TEST_F(SinkFilter, MinimumLevels) {
  setMinLevels(L::INFO, L::INFO);
  EXPECT_EQ(enabledSinksForLevel(L::DEBUG), 0u);
  EXPECT_EQ(enabledSinksForLevel(L::INFO), 3u);
  EXPECT_EQ(sinkMask(L::DEBUG, topic), 0u);
  EXPECT_EQ(sinkMask(L::INFO, topic), 3u);

  // The console accepts DEBUG and the file only WARN and above, so DEBUG gives 1 and WARN gives 3.
  setMinLevels(L::DEBUG, L::WARN);
  EXPECT_EQ(enabledSinksForLevel(L::DEBUG), 1u);
  EXPECT_EQ(enabledSinksForLevel(L::WARN), 3u);
  // ERROR lies below the console's FATAL but above the file's TRACE, leaving only bit 2.
  setMinLevels(L::FATAL, L::TRACE);
  EXPECT_EQ(enabledSinksForLevel(L::ERROR), 2u);
}

TEST_F(SinkFilter, TopicLevelOverridesTheSinkMinimum) {
  setMinLevels(L::DEBUG, L::DEBUG);
  // Only the file side gets its own level. INFO passes the console's DEBUG minimum but not WARN,
  // hence 1.
  pair[1].logLevel = L::WARN;
  EXPECT_EQ(sinkMask(L::INFO, topic), 1u);
  EXPECT_EQ(sinkMask(L::WARN, topic), 3u);
  EXPECT_EQ(sinkMask(L::DEBUG, topic), 1u);

  // A topic of its own level FATAL silences its ERROR statements on that sink.
  pair[0].logLevel = L::FATAL;
  EXPECT_EQ(sinkMask(L::ERROR, topic), 2u);
  // A topic level below the sink minimum lets more through.
  pair[0].logLevel = L::TRACE;
  EXPECT_EQ(sinkMask(L::TRACE, topic), 1u);
}

TEST_F(SinkFilter, TopicStates) {
  // Both states act alike here and stop even FATAL, so no level gets past them.
  for (const TopicState blocked : {TopicState::Disabled, TopicState::Blocked}) {
    pair[0].state = blocked;
    pair[1].state = blocked;
    for (const L level : kAllLevels) EXPECT_EQ(sinkMask(level, topic), 0u);
  }

  pair[0].state = TopicState::Required;
  pair[1].state = TopicState::Normal;
  logSinks[0].requiredTopics = 1;
  logSinks[1].requiredTopics = 1;
  // Each sink has one required topic. The pair is required on the console and normal for the file,
  // so only bit 1 remains.
  EXPECT_EQ(sinkMask(L::INFO, topic), 1u);  // a normal topic is shut out by a required one
  logSinks[0].requiredTopics = 2;
  // With a count of 2 even a required topic is shut out of the console; the file still refuses the
  // normal one.
  EXPECT_EQ(sinkMask(L::INFO, topic), 0u);
  EXPECT_EQ(enabledSinksForLevel(L::INFO), 0u);

  // enabledTopics above 0 shuts everything out; a negative counter counts as none.
  logSinks[0].requiredTopics = -5;
  logSinks[1].requiredTopics = 0;
  logSinks[1].enabledTopics = 1;
  // The console's -5 counts as none, so it accepts the topic. The file is closed by its
  // enabledTopics of 1.
  EXPECT_EQ(sinkMask(L::INFO, topic), 1u);
  EXPECT_EQ(enabledSinksForLevel(L::INFO), 1u);
}

TEST_F(SinkFilter, DisabledSinkAcceptsNothing) {
  logSinks[1].disabled = true;
  EXPECT_EQ(enabledSinksForLevel(L::FATAL), 1u);
  EXPECT_EQ(sinkMask(L::FATAL, topic), 1u);
}

TEST_F(SinkFilter, ErrorTestMatchesTheOtherTwo) {
  // The last argument of enabledSinksForErrorTopic is the number of pairs to look at. With 0 it
  // must agree with the test by level alone, with 1 with the test by topic.
  const TopicPair* topicsArray[1] = {&pair};
  const struct {
    L consoleMin, fileMin, topicConsole, topicFile;
  } cases[] = {
      {L::NONE, L::NONE, L::NONE, L::NONE},
      {L::ERROR, L::FATAL, L::NONE, L::NONE},
      {L::INFO, L::INFO, L::FATAL, L::NONE},
      {L::FATAL, L::FATAL, L::DEBUG, L::ERROR},
  };
  for (const auto& c : cases) {
    setMinLevels(c.consoleMin, c.fileMin);
    pair[0].logLevel = c.topicConsole;
    pair[1].logLevel = c.topicFile;
    EXPECT_EQ(enabledSinksForErrorTopic(topicsArray, 0), enabledSinksForLevel(L::ERROR));
    EXPECT_EQ(enabledSinksForErrorTopic(topicsArray, 1),
              enabledSinksForTopic(L::ERROR, topicsArray));
  }
}

TEST(LogLevelText, IdentifierMatching) {
  const struct {
    const char* text;
    std::optional<L> level;
  } cases[] = {
      {"DEBUG", L::DEBUG}, {"Debug", L::DEBUG},     {"D_E_B_U_G", L::DEBUG},
      {"DeBuG", L::DEBUG}, {"debug", std::nullopt}, {"INFO", L::INFO},
      {"Fatal", L::FATAL}, {"NONE", L::NONE},       {"Notice", L::NOTICE},
      {"", std::nullopt},  {"INF", std::nullopt},   {"INFOS", std::nullopt},
  };
  // The first letter must match in case; after it, case and underscores are ignored. So
  // "D_E_B_U_G" is accepted but "debug" is not, and neither are shorter or longer words.
  for (const auto& c : cases) EXPECT_EQ(parseLogLevel(c.text), c.level) << c.text;
  EXPECT_EQ(logLevelFromText("Warn"), L::WARN);
  // Caught by hand because the message is checked too; ADD_FAILURE covers a call that returns
  // normally.
  try {
    logLevelFromText("verbose");
    ADD_FAILURE() << "no error";
  } catch (const core::ValueError& e) {
    EXPECT_STREQ(e.what(), "Invalid enum value: verbose");
  }
  EXPECT_EQ(levelLabel(L::NONE), "TRC");
  // A number outside the enum falls back to the same label as NONE.
  EXPECT_EQ(levelLabel(static_cast<L>(200)), "TRC");
  EXPECT_EQ(logLevelName(L::WARN), "WARN");
}

TEST(TopicRegistry, AllTopicsInOrder) {
  ASSERT_EQ(topics::all.size(), 70u);
  EXPECT_EQ(topics::all.front().name, "rpc-accounts");
  EXPECT_EQ(topics::all[13].name, "quenletV2-service");
  EXPECT_EQ(topics::all.back().name, "mirvok-app");
  EXPECT_EQ(topics::qt.name, "qt");
  // The last of 70 topics uses slot 69 of the settings table.
  EXPECT_EQ(topics::mirvokApp.settings, &topicSettingsTable[69]);

  registerLogTopics();
  EXPECT_EQ(registeredLogTopicCount(), 70u);
  for (const Topic& t : topics::all) EXPECT_EQ(registeredLogTopic(t.name), t.settings) << t.name;
  EXPECT_EQ(registeredLogTopic("no-such-topic"), nullptr);
}

TEST(TopicRegistry, SameNameKeepsThePairGivenLast) {
  // Under a name the program enters, so that the table keeps its size for the other tests;
  // the program's own pairs come back at the end.
  registerLogTopics();
  // Taken after the program's topics are entered, so that any later growth comes from the two
  // calls below.
  const size_t count = registeredLogTopicCount();
  TopicPair first{};
  TopicPair second{};
  EXPECT_EQ(registerLogTopic(topics::qt.name, first), &first);
  EXPECT_EQ(registeredLogTopicCount(), count);
  EXPECT_EQ(registerLogTopic(topics::qt.name, second), &second);
  EXPECT_EQ(registeredLogTopicCount(), count);
  EXPECT_EQ(registeredLogTopic(topics::qt.name), &second);
  // Must run before the function returns: the table holds the address of second, a local that is
  // about to end.
  registerLogTopics();
  EXPECT_EQ(registeredLogTopic(topics::qt.name), topics::qt.settings);
}

TEST(TopicRegistryDeath, RegisteringOffTheMainThreadEndsTheProgram) {
  // The statement runs in a child process, so its end does not stop the other tests. The text is a
  // regular expression matched against standard error, hence the escaped parentheses.
  EXPECT_DEATH(
      {
        std::thread t([] {
          TopicPair p{};
          registerLogTopic("from-worker", p);
        });
        t.join();
      },
      "topics_registry\\(116, 5\\) `getThreadId\\(\\) == mainThreadId`");
}

}  // namespace
