#pragma once

// A composer over the chat and message services of the stand-in (ChatTest) and the fake bridge:
// its view's slots called as QML calls them, the plans and unfurl answers the services deliver
// or a test makes up, and the requests the composer posted read back from their results.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../section_fixture.h"
#include "global/utils.h"
#include "modules/main/chat_section/chat_content/input_area/module.h"
#include "services/message/event_args.h"

namespace modules::main::chat_section::chat_content::input_area::testing {

using core::json::JsonNode;
using services::chat::testing::keyOf;
using services::chat::testing::Strings;
using services::message::UrlUnfurlingPermission;
using services::settings::UrlUnfurlingMode;
using services::testing::fake;

// One url of a plan the backend makes.
struct PlanUrl {
  std::string url;
  UrlUnfurlingPermission permission = UrlUnfurlingPermission::UrlUnfurlingAllowed;
  bool shared = false;
};

class ComposerTest : public chat_section::testing::SectionTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A composer for the chat with the saved link-preview setting, not loaded.
  void build(UrlUnfurlingMode saved = UrlUnfurlingMode::AlwaysAsk);
  // Builds and loads it; the calls recorded so far are forgotten.
  void open(UrlUnfurlingMode saved = UrlUnfurlingMode::AlwaysAsk);
  // A view slot as QML calls it.
  test_support::FakeValue call(std::string_view slot,
                               std::vector<test_support::FakeValue> args = {});
  // The signals the object emitted since the calls were last forgotten, in order.
  Strings signalsOf(const dispatch::QObjectBase& object);

  // The text asks for its plan; the stand-in's answer is dropped so the test gives its own.
  void requestPlan(const std::string& text, bool unfurl = true);
  // The answer to the plan request last made (or to the given id).
  void answerPlan(const std::vector<PlanUrl>& urls, std::string requestId = "");
  // Takes the results of `count` unfurl requests and gives their urls in the order the composer
  // posted them (their results may arrive in any order). The results are not delivered.
  std::vector<Strings> takeUnfurlRequests(std::size_t count);
  // The answer to the unfurl request with this id: a titled preview per url, an empty one for
  // the urls in `empty`.
  void answerUnfurl(const std::string& requestId, const Strings& titled, const Strings& empty = {});

  Strings urlRows() const;
  Strings previewRows() const;
  // Per preview row: "url" when waiting, "url=title" once unfurled ("url=" for an empty one).
  Strings previewStates() const;

  std::string chatId;
  std::unique_ptr<Module> module;
};

// A titled standard preview of the url.
std::shared_ptr<services::chat::LinkPreview> titledPreview(const std::string& url);

}  // namespace modules::main::chat_section::chat_content::input_area::testing
