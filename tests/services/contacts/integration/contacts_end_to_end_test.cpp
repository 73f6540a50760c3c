// Contacts from end to end, in the in-process client over the real bridge offscreen and the
// stand-in backend: a profile logged in through the controller asks peer B, B accepts and the
// notification reaches GlobalEvents; peer C asks, the user accepts C's latest request; after a
// restart on the same data folder the contacts load again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/backend_calls.h"
#include "backend/lib_bindings.h"
#include "backend/signals/message_signal.h"
#include "dispatch/class_builder.h"
#include "dispatch/connections.h"
#include "global/global_singleton.h"
#include "global/shared_types.h"
#include "global/text_helpers.h"
#include "libmirvok.h"
#include "services/chat/dto/activity_center_notification.h"
#include "services/contacts/service.h"
#include "services/general/service.h"
#include "support/client_fixture.h"

namespace {

using services::contacts::ContactRequestState;

constexpr const char* kPassword = "correct-horse-battery-staple";

// Receives GlobalEvents' accepted-request notification as the notifications manager would.
class AcceptedProbe : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  std::vector<std::vector<std::string>> received;
  void onShowAcceptedContactRequest(const std::string& title, const std::string& message,
                                    const std::string& sectionId) {
    received.push_back({title, message, sectionId});
  }
};

}  // namespace

const dispatch::ClassInfo& AcceptedProbe::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<AcceptedProbe>("AcceptedProbe")
          .slot("onShowAcceptedContactRequest", &AcceptedProbe::onShowAcceptedContactRequest,
                {"title", "message", "sectionId"})
          .build();
  return info;
}

namespace {

class ContactsEndToEnd : public test_support::ClientTest {
 protected:
  services::contacts::Service& contacts() { return *controller().contactsService(); }

  // Logs in (a new profile, or the listed one) and waits until the contacts have loaded.
  void logInAndLoad(bool create) { logInAndWaitFor("contactsLoaded", create, kPassword); }

  static std::string peer(const char* name) {
    return backend::takeLibraryText(standin_peer_create(name));
  }
};

TEST_F(ContactsEndToEnd, RequestsBothWaysAndAReload) {
  startClient();
  logInAndLoad(true);
  EXPECT_TRUE(contacts().getContacts().empty());
  EXPECT_EQ(callCount("tevuext_contacts"), 1u);

  AcceptedProbe::staticClassInfo().build();
  auto probe = dispatch::make<AcceptedProbe>();
  ASSERT_TRUE(dispatch::connectSignal(*global::globalEventsInstance(),
                                      "showAcceptedContactRequest(QString,QString,QString)", *probe,
                                      "onShowAcceptedContactRequest(QString,QString,QString)"));

  // The user asks B; B accepts through its own client.
  const std::string bob = peer("Bob");
  contacts().sendContactRequest(bob, "hi Bob");
  EXPECT_EQ(contacts().getContactById(bob).contactRequestState, ContactRequestState::Sent);
  ASSERT_EQ(standin_peer_accept_contact_request(bob.c_str()), 1);
  ASSERT_TRUE(pumpUntil([&] { return !probe->received.empty(); }));
  EXPECT_EQ(probe->received[0],
            (std::vector<std::string>{"Contact request accepted",
                                      "Bob accepted your contact request", bob}));
  EXPECT_EQ(contacts().getContactById(bob).contactRequestState, ContactRequestState::Mutual);

  // C asks the user: the contact is updated, the signal carries the request's notification.
  const auto& updated = watch("contactUpdated");
  const auto& newMessages = watch("signal:messages.new");
  const std::string carol = peer("Carol");
  ASSERT_EQ(standin_peer_send_contact_request(carol.c_str(), "hello"), 1);
  ASSERT_TRUE(pumpUntil([&] { return !updated.empty(); }));
  EXPECT_EQ(backend::argsAs<services::contacts::ContactArgs>(updated.back())->contactId, carol);
  auto signal = backend::argsAs<backend::signals::MessageSignal>(newMessages.back());
  ASSERT_EQ(signal->activityCenterNotifications.size(), 1u);
  EXPECT_EQ(signal->activityCenterNotifications[0]->notificationType,
            services::chat::ActivityCenterNotificationType::ContactRequest);
  EXPECT_EQ(contacts().getContactById(carol).contactRequestState, ContactRequestState::Received);

  // Accepting her latest request (no id).
  const auto& notifications = watch("parseRawActivityCenterNotifications");
  const auto& appended = watch("appendChatMessages");
  contacts().acceptContactRequest(carol, "");
  EXPECT_EQ(callCount("tevuext_acceptLatestContactRequestForContact"), 1u);
  EXPECT_EQ(contacts().getContactById(carol).contactRequestState, ContactRequestState::Mutual);
  ASSERT_EQ(appended.size(), 1u);
  ASSERT_EQ(notifications.size(), 1u);
  const auto& raw = backend::argsAs<backend::RawActivityCenterNotificationsArgs>(notifications[0])
                        ->activityCenterNotifications;
  EXPECT_EQ(raw.at(0)["accepted"], true);
  probe->release();

  // A new run on the same folder loads both again.
  restartClient();
  logInAndLoad(false);
  const auto listed = contacts().getContacts();
  ASSERT_EQ(listed.size(), 2u);
  for (const auto& contact : listed) {
    EXPECT_EQ(contact.contactRequestState, ContactRequestState::Mutual) << contact.id;
    EXPECT_EQ(contact.compressedPubKey.substr(0, 5), "zQ3sh");
  }
  EXPECT_EQ(contacts().getContactById(bob).displayName, "Bob");
  EXPECT_EQ(contacts().getContactById(carol).displayName, "Carol");
}

}  // namespace
