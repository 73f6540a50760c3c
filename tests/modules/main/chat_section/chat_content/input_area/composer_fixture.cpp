/*
 * Plays both QML and the backend around one composer module. A test builds or opens the module,
 * makes it ask for a plan of the urls in a text, answers that plan with urls of its own, and then
 * answers the unfurl requests that follow. Answers travel as events on the shared bus and carry
 * the request id the controller holds, so a step must be requested before it can be answered.
 * Results of posted tasks are taken without being delivered, which leaves the request open for the
 * test's own answer. The remaining helpers turn model rows and recorded calls into strings that
 * can be compared.
 */
#include "composer_fixture.h"

#include <algorithm>

#include "services/chat/dto/link_preview_thumbnail.h"
#include "services/chat/dto/mirvok_contact_link_preview.h"
#include "services/chat/dto/standard_link_preview.h"

namespace modules::main::chat_section::chat_content::input_area::testing {

std::shared_ptr<services::chat::LinkPreview> titledPreview(const std::string& url) {
  return services::chat::toLinkPreview(
      {{"url", url}, {"type", 0}, {"hostname", "example.org"}, {"title", "Title of " + url}}, true);
}

void ComposerTest::SetUp() {
  declare(View::staticClassInfo());
  declare(PreservedProperties::staticClassInfo());
  declare(UrlsModel::staticClassInfo());
  declare(shared::link_preview_model::Model::staticClassInfo());
  declare(shared::payment_request_model::Model::staticClassInfo());
  declare(services::chat::StandardLinkPreview::staticClassInfo());
  declare(services::chat::LinkPreviewThumbnail::staticClassInfo());
  declare(services::chat::MirvokContactLinkPreview::staticClassInfo());
  declare(global::Utils::staticClassInfo());
  SectionTest::SetUp();
  chatId = keyOf('c');
}

void ComposerTest::TearDown() {
  // A test that never built a composer has nothing to release. Some tests release the module
  // themselves, so release() has to bear a second call here.
  if (module) module->release();
  module.reset();
  SectionTest::TearDown();
}

void ComposerTest::build(UrlUnfurlingMode saved) {
  // The mode is stored before the module is constructed because the controller already reports it
  // then, without a load.
  settingsService->settings.urlUnfurlingMode = saved;
  module = std::make_unique<Module>("section", chatId, false, sectionServices());
}

void ComposerTest::open(UrlUnfurlingMode saved) {
  build(saved);
  module->load();
  fake().clearCalls();
}

test_support::FakeValue ComposerTest::call(std::string_view slot,
                                           std::vector<test_support::FakeValue> args) {
  return fake().callSlot(module->view().vptr(), slot, std::move(args));
}

Strings ComposerTest::signalsOf(const dispatch::QObjectBase& object) {
  Strings out;
  for (const auto& c : fake().callsTo("dos_qobject_signal_emit"))
    if (std::get<const void*>(c.args[0]) == object.vptr())
      out.push_back(std::get<std::string>(c.args[1]));
  return out;
}

void ComposerTest::requestPlan(const std::string& text, bool unfurl) {
  module->setText(text, unfurl);
  // Taking the result without delivering it keeps the request active, so answerPlan can still use
  // its id.
  takeResults(1);
}

void ComposerTest::answerPlan(const std::vector<PlanUrl>& urls, std::string requestId) {
  auto args = std::make_shared<services::message::UrlsUnfurlingPlanDataArgs>();
  args->plan = std::make_shared<services::message::UrlUnfurlingPlan>();
  for (const auto& url : urls) {
    auto metadata = std::make_shared<services::message::UrlUnfurlingMetadata>();
    metadata->url = url.url;
    metadata->permission = url.permission;
    metadata->isMirvokSharedUrl = url.shared;
    args->plan->urls.push_back(std::move(metadata));
  }
  args->requestUuid =
      requestId.empty() ? module->controller().unfurlingPlanActiveRequest() : std::move(requestId);
  backend::emit(*bus, services::message::urlsUnfurlingPlanReady, args);
}

std::vector<Strings> ComposerTest::takeUnfurlRequests(std::size_t count) {
  std::vector<std::pair<std::string, Strings>> byId;
  for (const auto& result : takeResults(count)) {
    EXPECT_EQ(result.slot, "onAsyncUnfurlUrlsFinished");
    const JsonNode json = JsonNode::parse(result.payload);
    byId.emplace_back(json["requestUuid"].get<std::string>(), json["requestedUrls"].get<Strings>());
  }
  std::vector<Strings> ordered;
  // The controller's list gives the posting order. It can also hold older unanswered requests:
  // with c and d outstanding and only d's result taken, c is skipped and the outcome is {{"d"}}.
  for (const auto& id : module->controller().unfurlRequests()) {
    const auto found = std::find_if(byId.begin(), byId.end(),
                                    [&](const auto& entry) { return entry.first == id; });
    if (found != byId.end()) ordered.push_back(found->second);
  }
  EXPECT_EQ(ordered.size(), count) << "results of the requests the composer holds";
  return ordered;
}

void ComposerTest::answerUnfurl(const std::string& requestId, const Strings& titled,
                                const Strings& empty) {
  auto args = std::make_shared<services::message::LinkPreviewDataArgs>();
  args->requestUuid = requestId;
  for (const auto& url : titled) args->linkPreviews[url] = titledPreview(url);
  // These urls get an entry as well, so they count as answered. A url given in both lists ends up
  // empty, as this loop runs second.
  for (const auto& url : empty)
    args->linkPreviews[url] = shared::link_preview_model::urlOnlyPreview(url);
  backend::emit(*bus, services::message::urlsUnfurled, args);
}

Strings ComposerTest::urlRows() const {
  return module->view().urlsModel().items();
}

Strings ComposerTest::previewRows() const {
  Strings out;
  for (const auto& item : module->view().linkPreviewModel().items())
    out.push_back(item->linkPreview->url);
  return out;
}

Strings ComposerTest::previewStates() const {
  Strings out;
  for (const auto& item : module->view().linkPreviewModel().items()) {
    std::string state = item->linkPreview->url;
    if (item->unfurled) {
      // An unfurled row without a standard preview reads "url=", just like one whose title is
      // empty.
      const auto& standard = item->linkPreview->standardPreview;
      state += "=" + (standard ? standard->title : std::string());
    }
    out.push_back(std::move(state));
  }
  return out;
}

}  // namespace modules::main::chat_section::chat_content::input_area::testing
