// The notifications manager over the stand-in's notification settings and the recording fake
// bridge (whether the window is active is scripted): the delivery decision and presentation,
// the identifier text, clicks, and its set-up and release.
#include "modules/main/notifications_manager/notifications_manager.h"

#include <gtest/gtest.h>

#include <functional>

#include "backend/urls_manager.h"
#include "modules/main/main_fixture.h"
#include "modules/main/notifications_manager/identifier.h"
#include "modules/shared/bridge_events.h"

namespace main_test {
namespace {

using modules::main::ClickedNotificationArgs;
using modules::main::NotificationArgs;
using modules::main::NotificationDetails;
using modules::main::NotificationType;
using modules::main::notifications_manager::NotificationsManager;
using shared_test::fake;

class Notifications : public MainModuleTest {
 protected:
  void SetUp() override {
    MainModuleTest::SetUp();
    manager = modules::main::notifications_manager::newNotificationsManager(bus, settings);
    for (const char* event :
         {"displayAppNotification", "displayWindowsOsNotification", "playNotificationSound",
          "makeSectionChatActive", "osNotificationClicked"}) {
      bus->on(event, backend::newUuid(), lifetime,
              [this, event](const backend::ArgsPtr& args) { seen.push_back(line(event, args)); });
    }
  }
  void TearDown() override {
    manager->release();
    MainModuleTest::TearDown();
  }

  static std::string line(std::string_view event, const backend::ArgsPtr& args) {
    if (auto a = backend::argsAs<NotificationArgs>(args)) {
      std::string text = std::string(event == "displayAppNotification" ? "app " : "os ") +
                         a->title + "/" + a->message;
      if (!a->details.notificationId.empty()) text += " #" + a->details.notificationId;
      return text;
    }
    if (auto a = backend::argsAs<backend::ActiveSectionChatArgs>(args))
      return "open " + a->sectionId + "/" + a->chatId + "/" + a->messageId;
    if (auto a = backend::argsAs<ClickedNotificationArgs>(args))
      return "clicked " + std::to_string(static_cast<int>(a->details.notificationType));
    return "sound";
  }

  void setActive(bool active) { fake().setResult("dos_app_is_active", active); }
  Lines take() { return std::exchange(seen, {}); }

  std::shared_ptr<NotificationsManager> manager;
  Lines seen;
};

struct Message {
  NotificationType type = NotificationType::NewMessage;
  bool community = false, sectionActive = false, chatActive = false, oneToOne = false,
       group = false;
};

void raise(NotificationsManager& m, const Message& msg) {
  m.onShowMessageNotification("T", "M", msg.community ? "0xc1" : "own", msg.community,
                              msg.sectionActive, "chat", msg.chatActive, "msg",
                              static_cast<int>(msg.type), msg.oneToOne, msg.group);
}

TEST_F(Notifications, DecisionTable) {
  using Type = NotificationType;
  struct Case {
    const char* name;
    bool active;
    std::function<void(services::settings::Service&)> settings;
    std::function<void(NotificationsManager&)> notify;
    Lines expected;
  };
  auto message = [](Message msg) { return [msg](NotificationsManager& m) { raise(m, msg); }; };
  auto contactRequest = [](NotificationsManager& m) {
    m.onSectionNotification(Type::NewContactRequest, "T", "M", "own");
  };
  auto test = [](NotificationsManager& m) { m.onShowTestNotification("T", "M"); };
  auto none = [](services::settings::Service&) {};
  const Message openChat{Type::NewMessage, false, true, true, true};
  const Message inCommunity{Type::NewMessage, true};
  const Case cases[] = {
      {"notifications off: nothing, not even a test",
       true,
       [](auto& s) { s.setNotifSettingAllowNotifications(false); },
       test,
       {}},
      {"a message in the open chat while active", true, none, message(openChat), {}},
      {"the same while inactive", false, none, message(openChat), {"os T/M", "sound"}},
      {"a contact request while active", true, none, contactRequest, {"app T/M"}},
      {"a test while active, preview 0",
       true,
       [](auto& s) { s.setNotificationMessagePreview(0); },
       test,
       {"app T/M", "os Mirvok/You have a new message", "sound"}},
      {"quiet messages while inactive",
       false,
       [](auto& s) { s.setNotifSettingAllMessages("DeliverQuietly"); },
       message(inCommunity),
       {}},
      {"quiet messages while active",
       true,
       [](auto& s) { s.setNotifSettingAllMessages("DeliverQuietly"); },
       message(inCommunity),
       {"app T/M"}},
      {"all messages alert past a muted community",
       false,
       [](auto& s) {
         s.setNotifSettingAllMessages("SendAlerts");
         s.setNotifSettingExemptions("0xc1", {true, "TurnOff", "TurnOff", "TurnOff"});
       },
       message(inCommunity),
       {"os T/M", "sound"}},
      {"a muted community with all messages off",
       false,
       [](auto& s) {
         s.setNotifSettingExemptions("0xc1", {true, "SendAlerts", "SendAlerts", "SendAlerts"});
       },
       message(inCommunity),
       {}},
      {"a one-to-one mention: chats off, mentions quiet",
       true,
       [](auto& s) {
         s.setNotifSettingOneToOneChats("TurnOff");
         s.setNotifSettingPersonalMentions("DeliverQuietly");
       },
       message({Type::NewMessageWithPersonalMention, false, false, false, true}),
       {"app T/M"}},
      {"the same while inactive stays off the OS",
       false,
       [](auto& s) {
         s.setNotifSettingOneToOneChats("TurnOff");
         s.setNotifSettingPersonalMentions("DeliverQuietly");
       },
       message({Type::NewMessageWithPersonalMention, false, false, false, true}),
       {}},
      {"a plain message outside any chat kind", true, none, message({}), {}},
      {"preview 1 hides the message only",
       false,
       [](auto& s) {
         s.setNotificationMessagePreview(1);
         s.setNotificationSoundsEnabled(false);
       },
       contactRequest,
       {"os T/You have a new message"}},
      {"news carries its id and no message",
       true,
       none,
       [](NotificationsManager& m) { m.onShowNewsMessageNotification("n1", "News"); },
       {"app News/ #n1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the stand-in's defaults.
    settings->setNotifSettingAllowNotifications(true);
    settings->setNotifSettingAllMessages("TurnOff");
    settings->setNotifSettingOneToOneChats("SendAlerts");
    settings->setNotifSettingPersonalMentions("SendAlerts");
    settings->setNotificationMessagePreview(2);
    settings->setNotificationSoundsEnabled(true);
    settings->setNotifSettingExemptions("0xc1", {false, "SendAlerts", "SendAlerts", "SendAlerts"});
    c.settings(*settings);
    setActive(c.active);
    take();
    c.notify(*manager);
    EXPECT_EQ(take(), c.expected);
  }
}

TEST_F(Notifications, AnOsNotificationIsShownWithItsIdentifier) {
  manager->init();
  setActive(false);
  settings->setNotificationMessagePreview(2);
  settings->setNotifSettingAllMessages("SendAlerts");
  raise(*manager, {NotificationType::NewMessage, true});
  const auto shown = fake().callsTo("dos_osnotification_show_notification");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(std::get<const void*>(shown[0].args[0]), manager->osNotification());
  EXPECT_EQ(std::get<std::string>(shown[0].args[1]), "T");
  EXPECT_EQ(std::get<std::string>(shown[0].args[2]), "M");
  EXPECT_EQ(std::get<std::string>(shown[0].args[3]),
            R"({"notificationType":8,"sectionId":"0xc1","isCommunitySection":true,)"
            R"("sectionActive":false,"chatId":"chat","chatActive":false,"isOneToOne":false,)"
            R"("isGroupChat":false,"messageId":"msg"})");
}

TEST_F(Notifications, IdentifierTextHoldsTheNineMembersInOrder) {
  NotificationDetails d;
  d.notificationType = NotificationType::JoinCommunityRequest;
  d.sectionId = "s\"1";
  d.isGroupChat = true;
  d.notificationId = "not in it";
  const std::string text = modules::main::notifications_manager::identifierText(d);
  EXPECT_EQ(text, R"({"notificationType":5,"sectionId":"s\"1","isCommunitySection":false,)"
                  R"("sectionActive":false,"chatId":"","chatActive":false,"isOneToOne":false,)"
                  R"("isGroupChat":true,"messageId":""})");
  d.notificationId.clear();
  EXPECT_EQ(modules::main::notifications_manager::detailsFromIdentifier(text), d);
}

TEST_F(Notifications, ClicksComeForwardThenGoWhereTheDetailsSay) {
  using modules::main::notifications_manager::identifierText;
  NotificationDetails message;
  message.notificationType = NotificationType::NewMessageWithGlobalMention;
  message.sectionId = "0xc1";
  message.chatId = "0xc1ch";
  message.messageId = "m7";
  NotificationDetails request;
  request.notificationType = NotificationType::NewContactRequest;
  request.sectionId = "own";
  NotificationDetails test;
  test.notificationType = NotificationType::TestNotification;
  struct Case {
    std::string identifier;
    Lines events;
    const char* logged;
  };
  const Case cases[] = {
      {identifierText(message), {"open 0xc1/0xc1ch/m7"}, nullptr},
      {identifierText(request), {"clicked 2"}, nullptr},
      {"{}", {}, "Notification details are empty"},
      {"not json", {}, "Notification details are empty"},
      {R"({"notificationType":8,"sectionId":1,"isCommunitySection":true,"sectionActive":false,)"
       R"("chatId":"","chatActive":false,"isOneToOne":false,"isGroupChat":false,"messageId":""})",
       {},
       "Notification details are empty"},
      {identifierText(test), {}, "Test notification was clicked"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.identifier);
    fake().clearCalls();
    const auto clicked = consoleLinesWith("OS notification clicked").size();
    const auto before = c.logged ? consoleLinesWith(c.logged).size() : 0;
    manager->onOSNotificationClicked(c.identifier);
    EXPECT_EQ(consoleLinesWith("OS notification clicked").size(), clicked + 1);
    EXPECT_EQ(fake().countOf("dos_app_make_it_active"), 1u);
    EXPECT_EQ(take(), c.events);
    if (c.logged) {
      EXPECT_EQ(consoleLinesWith(c.logged).size(), before + 1);
    }
  }
}

TEST_F(Notifications, InitConnectsTwentySignalsQueuedAndReleaseTakesTheOsObjectFirst) {
  EXPECT_FALSE(manager->notificationSetUp());
  fake().clearCalls();
  manager->init();
  EXPECT_TRUE(manager->notificationSetUp());
  const auto connects = fake().callsTo("dos_qobject_connect_static");
  ASSERT_EQ(connects.size(), 20u);
  EXPECT_EQ(std::get<const void*>(connects[0].args[0]), manager->osNotification());
  EXPECT_EQ(std::get<std::string>(connects[0].args[1]), "2notificationClicked(QString)");
  EXPECT_EQ(std::get<std::string>(connects[1].args[3]),
            "1onShowTestNotification(QString, QString)");
  EXPECT_EQ(std::get<std::string>(connects[19].args[1]),
            "2showNewsMessageNotification(QString, QString)");
  for (const auto& call : connects) {
    EXPECT_EQ(std::get<const void*>(call.args[2]), manager->vptr());
    EXPECT_EQ(std::get<int64_t>(call.args[4]), 2);
  }
  // The badge goes to the OS object.
  manager->onMeMentionedIconBadgeNotification(3);
  const auto badge = fake().callsTo("dos_osnotification_show_badge_notification");
  ASSERT_EQ(badge.size(), 1u);
  EXPECT_EQ(std::get<int64_t>(badge[0].args[1]), 3);

  fake().clearCalls();
  manager->release();
  const Lines order = fake().callNames();
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[0], "dos_osnotification_delete");
  EXPECT_EQ(order[1], "dos_qobject_delete");
}

}  // namespace
}  // namespace main_test
