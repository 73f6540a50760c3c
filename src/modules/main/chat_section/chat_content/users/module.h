#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/qvariant.h"
#include "modules/main/chat_section/chat_content/users/controller.h"
#include "modules/main/chat_section/chat_content/users/io_interface.h"
#include "modules/main/chat_section/chat_content/users/view.h"
#include "modules/shared/member_item.h"
#include "modules/shared/screen.h"

namespace modules::main::chat_section::chat_content::users {

// The member list of one open chat, or of a community section: who is listed, following the
// chat's members, the contacts and the user's own profile. A community channel that is not
// token-gated is public: its list stays empty and every event leaves it alone. It reports its
// load to nobody: its owner asks. UI thread only.
class Module : public ModuleInterface {
 public:
  Module(std::string sectionId, std::string chatId, bool belongsToCommunity,
         bool isUsersListAvailable, const shared::Services& services, bool isSectionMemberList);

  // Subscribes and builds the list, within the call; once.
  void load() override;
  bool isLoaded() override { return moduleLoaded_; }
  void viewDidLoad() override;
  dispatch::QVariant getModuleAsVariant() override { return view_.variant().copy(); }
  // Handlers first, then the view with its model.
  void release() override;
  // A new QVariant of the member list (empty once released).
  dispatch::QVariant getUsersListVariant() override { return view_->getModel().copy(); }

  void contactNicknameChanged(std::string_view publicKey) override;
  void contactsStatusUpdated(
      const std::vector<services::chat::StatusUpdateDto>& statusUpdates) override;
  void contactUpdated(std::string_view publicKey) override;
  void userProfileUpdated() override;
  void loggedInUserImageChanged() override;
  void onMembersChanged(const std::vector<services::chat::ChatMember>& members) override;
  void onChatMembersAdded(const std::vector<std::string>& ids) override;
  void onChatMemberRemoved(std::string_view id) override;
  void onChatMemberUpdated(std::string_view publicKey, core::types::MemberRole memberRole,
                           bool joined) override;
  void addGroupMembers(const std::vector<std::string>& pubKeys) override;
  void removeGroupMembers(const std::vector<std::string>& pubKeys) override;
  void updateMembersList(const std::vector<services::chat::ChatMember>& members) override;

  // A member's row, or none: no key; outside a replacement a group member who has not joined
  // (whose row goes) or one already listed.
  std::shared_ptr<shared::MemberItem> createMemberItem(const services::chat::ChatMember& member,
                                                       bool replace);

  Controller& controller() { return controller_; }
  View& view() const { return view_.view(); }
  shared::member_model::Model& model() const { return view_->model(); }
  bool isPublicCommunityChannel() const { return isPublicCommunityChannel_; }
  bool isSectionMemberList() const { return isSectionMemberList_; }

 private:
  struct Membership {
    core::types::MemberRole role = core::types::MemberRole::None;
    bool joined = false;
  };
  // The row of the key takes the contact's values, and the membership when one is given (its
  // request state then none); without one the row keeps its own.
  void updateRow(std::string_view publicKey, std::optional<Membership> membership);
  // The members the chat service holds for the chat; none for a chat it lacks.
  std::vector<services::chat::ChatMember> chatMembers() const;

  shared::OwnedView<View> view_;
  Controller controller_;
  bool moduleLoaded_ = false;
  bool isPublicCommunityChannel_ = false;
  bool isSectionMemberList_ = false;
};

}  // namespace modules::main::chat_section::chat_content::users
