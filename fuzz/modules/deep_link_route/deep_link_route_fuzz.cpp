// Any text as a deep link once the sections exist, over stub targets that record what the path
// asked for: the share-link parser's answer is picked from the text itself, so every case is
// reached. Each call must agree with the link it came from.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/fuzz_check.h"
#include "modules/main/communities/share_links.h"
#include "modules/main/deep_link_route.h"

namespace {

using modules::main::DeepLinkTargets;
using services::shared_urls::SharedUrlDto;

// Any one of these characters starts a query, a fragment or a further parameter, so a key or id
// cut out of a link must hold none of them.
bool hasSeparator(std::string_view text) {
  return text.find_first_of("?#&") != std::string_view::npos;
}

// Stands in for the program while one link is routed. Each override compares its call with the
// link, and with what earlier calls left in the counters and in active_, held_ and parsed_, so a
// call made out of order fails at once. That state is never reset, so each input needs a new
// object.
class StubTargets : public DeepLinkTargets {
 public:
  explicit StubTargets(std::string_view link) : link_(link) {}

  // The same text serves as the personal section's id: setActiveSectionById and
  // navigateToMessageList both compare with it.
  std::string ownPublicKey() override { return "0xown"; }
  std::string activeSectionId() override { return active_; }
  void setActiveSectionById(std::string_view id) override {
    fuzz::check(id == "0xown", "only the personal section is activated");
    active_ = std::string(id);
  }
  void wcLinkActivated(std::string_view link) override {
    fuzz::check(link == link_, "WalletConnect gets the whole link");
    fuzz::check(link.find("/wc?") != std::string_view::npos, "only a WalletConnect link");
    ++acts;
  }
  void openActivityCenter(std::int64_t group) override {
    // The target is worked out again from the link, so the group number and the link's own words
    // must match: 0 goes with "ac", 5 with "contact-requests".
    const std::string target = modules::main::fixedDeepLinkTarget(link_);
    fuzz::check((group == 0 && target == "ac") || (group == 5 && target == "contact-requests"),
                "the activity center opens for its two targets only");
    ++acts;
  }
  void navigateToMessageList() override {
    fuzz::check(modules::main::fixedDeepLinkTarget(link_) == "chats", "the chats target");
    fuzz::check(active_ == "0xown", "the personal section is active first");
    ++acts;
  }
  void navigateToMessageDetails() override { ++details; }
  void openUrl(std::string_view link) override {
    fuzz::check(link == link_ && modules::main::isWebLink(link), "only web links are opened");
    fuzz::check(parses == 1, "a link is opened only after the parser refused it");
    ++acts;
  }
  void switchToOrCreateOneToOneChat(std::string_view key) override {
    fuzz::check(!key.empty() && !hasSeparator(key), "a chat key without query or fragment");
    // navigateToMessageDetails has to be called exactly once before this, since it alone raises
    // the count.
    fuzz::check(details == 1, "the details view comes first");
    ++acts;
  }
  bool personalSectionContainsChat(std::string_view chatId) override {
    fuzz::check(!chatId.empty() && !hasSeparator(chatId), "a group chat id is clean");
    // The id's length picks the answer, so inputs reach both: "ab" is held, "abc" is not.
    held_ = chatId.size() % 2 == 0;
    return held_;
  }
  void setActivePersonalChat(std::string_view) override {
    fuzz::check(held_, "only a chat the section holds becomes active");
    ++acts;
  }
  SharedUrlDto parseSharedUrl(std::string_view link) override {
    fuzz::check(link == link_, "the parser gets the whole link");
    ++parses;
    SharedUrlDto parsed;
    // The remainder picks the answer: a link of 12 characters gives 2, a community alone. A
    // remainder of 4 leaves every field as constructed, a link neither refused nor naming
    // anything.
    switch (link.size() % 5) {
      case 0:
        parsed.unsupportedLink = true;
        break;
      case 1:
        // Both ids are filled here, so a channel link reported as a mere community fails the empty
        // uuid check in onMirvokUrlRequested.
        parsed.channel.uuid = "u";
        parsed.community.communityId = "c";
        break;
      case 2:
        parsed.community.communityId = "c";
        break;
      case 3:
        parsed.contact.publicKey = "k";
        break;
      default:
        break;
    }
    parsed_ = parsed;
    return parsed;
  }
  void onMirvokUrlRequested(backend::UrlAction action, std::string_view communityId,
                            std::string_view channelId, std::string_view userId) override {
    fuzz::check(parses == 1 && !parsed_.unsupportedLink, "only a parsed share link");
    switch (action) {
      case backend::UrlAction::OpenCommunityChannel:
        fuzz::check(channelId == parsed_.channel.uuid && communityId == "c", "the channel");
        break;
      case backend::UrlAction::OpenCommunity:
        fuzz::check(parsed_.channel.uuid.empty() && communityId == "c" && channelId.empty(),
                    "the community");
        break;
      case backend::UrlAction::DisplayUserProfile:
        fuzz::check(parsed_.community.communityId.empty() && userId == "k", "the user");
        break;
      default:
        fuzz::check(false, "no other action");
    }
    ++acts;
  }

  // Counts final actions only. Activating the section, opening the details view and asking about a
  // chat are steps on the way and leave it alone.
  int acts = 0;
  int details = 0;
  int parses = 0;

 private:
  std::string link_;
  std::string active_ = "homePage";
  // Starts false, so setActivePersonalChat fails unless personalSectionContainsChat was asked
  // first and said yes.
  bool held_ = false;
  SharedUrlDto parsed_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  const std::string_view link = fuzz::asText(data, size);

  const std::string stripped = modules::main::communities::stripSharedUrlPrefix(link);
  // What remains must be the link's own tail, so nothing is changed or dropped after the prefix.
  fuzz::check(stripped.empty() || link.ends_with(stripped), "the prefix only is removed");
  const std::string cut = modules::main::communities::stripUrlQueryAndFragment(link);
  fuzz::check(link.starts_with(cut) && !hasSeparator(cut), "cut at the first separator");

  StubTargets targets(link);
  modules::main::routeDeepLink(link, targets);
  // None is allowed too: a group chat that the section does not hold must not be made active.
  fuzz::check(targets.acts <= 1, "one target at most");
  fuzz::check(targets.parses <= 1, "one parse at most");
  fuzz::check(targets.details <= 1, "the details view once at most");
  return 0;
}
