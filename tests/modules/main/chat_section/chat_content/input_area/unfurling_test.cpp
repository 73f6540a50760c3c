// The unfurling of the links in the text being written: what a plan lists, shows and asks for
// under each setting, the cache of answers, stale answers, and the two settings over time.
#include <gtest/gtest.h>

#include "composer_fixture.h"
#include "libmirvok.h"
#include "services/settings/event_args.h"

namespace modules::main::chat_section::chat_content::input_area {
namespace {

using test_support::FakeValue;
using testing::fake;
using testing::JsonNode;
using testing::keyOf;
using testing::PlanUrl;
using testing::Strings;
using testing::UrlUnfurlingMode;
using testing::UrlUnfurlingPermission;
constexpr auto Allowed = UrlUnfurlingPermission::UrlUnfurlingAllowed;
constexpr auto AskUser = UrlUnfurlingPermission::UrlUnfurlingAskUser;
constexpr auto Forbidden = UrlUnfurlingPermission::UrlUnfurlingForbiddenBySettings;
constexpr auto NotSupported = UrlUnfurlingPermission::UrlUnfurlingNotSupported;

std::vector<PlanUrl> allowed(const Strings& urls) {
  std::vector<PlanUrl> out;
  for (const auto& url : urls) out.push_back({url, Allowed, false});
  return out;
}

class Unfurling : public testing::ComposerTest {
 protected:
  // Emits the event alone and leaves the settings service's stored mode as it was, so the
  // composer's reaction can come only from the value in the event.
  void settingsUpdated(UrlUnfurlingMode mode) {
    auto args = std::make_shared<services::settings::UnfurlingModeSettingArgs>();
    args->value = mode;
    backend::emit(*bus, services::settings::urlUnfurlingModeUpdated, args);
  }
};

TEST_F(Unfurling, APlanListsShowsAndAsksByPermissionAndSetting) {
  // `current` is the setting for this message, `rows` the previews expected, and `requests` the
  // urls of each unfurl request in posting order. The url list needs no field, since it is the
  // whole plan in each case.
  struct Case {
    const char* name;
    UrlUnfurlingMode current;
    std::vector<PlanUrl> plan;
    Strings rows;
    bool ask;
    std::vector<Strings> requests;
  };
  // Ask-user urls count as accepted under Enabled, raise the question under AlwaysAsk and are
  // merely listed under Disabled, while allowed ones are shown in all three. The limit of five
  // holds back allowed urls only: seven allowed give u1 to u5, but six accepted ask-user urls are
  // all shown and leave no room for u1. A shared link gets a request of its own, posted first,
  // while the rows keep the plan's order.
  const Case cases[] = {
      {"seven allowed urls: five previews in one request",
       UrlUnfurlingMode::Enabled,
       allowed({"u1", "u2", "u3", "u4", "u5", "u6", "u7"}),
       {"u1", "u2", "u3", "u4", "u5"},
       false,
       {{"u1", "u2", "u3", "u4", "u5"}}},
      {"ask-user urls while the user has not decided",
       UrlUnfurlingMode::AlwaysAsk,
       {{"a1", AskUser}, {"a2", AskUser}},
       {},
       true,
       {}},
      {"ask-user urls allowed for this message",
       UrlUnfurlingMode::Enabled,
       {{"a1", AskUser}, {"a2", AskUser}},
       {"a1", "a2"},
       false,
       {{"a1", "a2"}}},
      {"ask-user urls refused for this message are only listed",
       UrlUnfurlingMode::Disabled,
       {{"a1", AskUser}, {"u1", Allowed}},
       {"u1"},
       false,
       {{"u1"}}},
      {"a shared link is asked for first",
       UrlUnfurlingMode::AlwaysAsk,
       {{"https://other.example", Allowed}, {"https://mirvok.app/c#key", Allowed, true}},
       {"https://other.example", "https://mirvok.app/c#key"},
       false,
       {{"https://mirvok.app/c#key"}, {"https://other.example"}}},
      {"forbidden and unsupported urls are only listed",
       UrlUnfurlingMode::Enabled,
       {{"f1", Forbidden}, {"n1", NotSupported}},
       {},
       false,
       {}},
      {"ask-user urls never push allowed ones past five",
       UrlUnfurlingMode::Enabled,
       {{"a1", AskUser},
        {"a2", AskUser},
        {"a3", AskUser},
        {"a4", AskUser},
        {"a5", AskUser},
        {"a6", AskUser},
        {"u1", Allowed}},
       {"a1", "a2", "a3", "a4", "a5", "a6"},
       false,
       {{"a1", "a2", "a3", "a4", "a5", "a6"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(UrlUnfurlingMode::AlwaysAsk);
    // The switch used below asks for the plan again from this text, and without it there would be
    // no request to answer.
    module->view().preservedProperties().setText("the text");
    if (c.current == UrlUnfurlingMode::AlwaysAsk) {
      requestPlan("the text");
    } else {  // the plan is asked for again under the message's own setting
      module->setLinkPreviewEnabledForThisMessage(c.current == UrlUnfurlingMode::Enabled);
      takeResults(1);
    }
    // Forgets the signals of the set-up, so that the single one expected below comes from the
    // plan's answer.
    fake().clearCalls();
    answerPlan(c.plan);
    Strings listed;
    for (const auto& url : c.plan) listed.push_back(url.url);
    EXPECT_EQ(urlRows(), listed);
    EXPECT_EQ(previewRows(), c.rows);
    EXPECT_EQ(module->view().getAskToEnableLinkPreview(), c.ask);
    // One signal whatever the value, since the flag is announced on assignment: cases that leave
    // it false see it too.
    EXPECT_EQ(signalsOf(module->view()), Strings{"askToEnableLinkPreviewChanged"});
    EXPECT_EQ(module->controller().unfurlRequests().size(), c.requests.size());
    EXPECT_EQ(takeUnfurlRequests(c.requests.size()), c.requests);
    // The id is dropped once its plan has been used, so a second answer carrying it would find no
    // match.
    EXPECT_EQ(module->controller().unfurlingPlanActiveRequest(), "");
    // open() replaces the module on the next round, so this one has to be released before it is
    // destroyed.
    module->release();
  }
}

TEST_F(Unfurling, AskUserUrlsGetPreviewsOnceEnabledForTheMessage) {
  open(UrlUnfurlingMode::AlwaysAsk);
  module->view().preservedProperties().setText("<p>see a1 and a2</p>");
  requestPlan("see a1 and a2");
  answerPlan({{"a1", AskUser}, {"a2", AskUser}});
  // While the user is undecided the plan raises the question and makes no rows, not even waiting
  // ones.
  EXPECT_TRUE(module->view().getAskToEnableLinkPreview());
  EXPECT_EQ(previewRows(), Strings{});

  call("setLinkPreviewEnabledForCurrentMessage", {true});
  // The question is withdrawn at once, before the new plan has been answered.
  EXPECT_FALSE(module->view().getAskToEnableLinkPreview());
  EXPECT_EQ(module->controller().linkPreviewCurrentMessageSetting(), UrlUnfurlingMode::Enabled);
  // The plan of the composer's plain text is asked for again, with unfurling.
  const auto reload = takeResults(1);
  EXPECT_EQ(JsonNode::parse(reload[0].payload)["requestUuid"],
            module->controller().unfurlingPlanActiveRequest());
  // The same plan as before. What differs is the message's setting, which now turns both urls into
  // rows and one request.
  answerPlan({{"a1", AskUser}, {"a2", AskUser}});
  EXPECT_EQ(previewRows(), (Strings{"a1", "a2"}));
  EXPECT_FALSE(module->view().getAskToEnableLinkPreview());
  EXPECT_EQ(takeUnfurlRequests(1), (std::vector<Strings>{{"a1", "a2"}}));
}

TEST_F(Unfurling, CachedUrlsFillAtOnceAndNeitherCachedNorRequestedUrlsAreAskedAgain) {
  open(UrlUnfurlingMode::Enabled);
  requestPlan("a b");
  answerPlan(allowed({"a", "b"}));
  EXPECT_EQ(takeUnfurlRequests(1), (std::vector<Strings>{{"a", "b"}}));
  // b is answered with an empty preview. That is cached like a titled one, so the next plan shows
  // "b=" at once and does not ask for it again.
  answerUnfurl(module->controller().unfurlRequests()[0], {"a"}, {"b"});
  EXPECT_EQ(previewStates(), (Strings{"a=Title of a", "b="}));
  EXPECT_TRUE(module->controller().unfurlRequests().empty());

  requestPlan("b c a");
  answerPlan(allowed({"b", "c", "a"}));
  // Rows follow the new plan's order. a and b come from the cache, so c alone is waiting and asked
  // for.
  EXPECT_EQ(previewStates(), (Strings{"b=", "c", "a=Title of a"}));
  EXPECT_EQ(takeUnfurlRequests(1), (std::vector<Strings>{{"c"}}));

  requestPlan("c d");
  answerPlan(allowed({"c", "d"}));
  // c is neither cached nor answered, but its request is still open, so d is the only url left to
  // ask for. That leaves two requests outstanding.
  EXPECT_EQ(takeUnfurlRequests(1), (std::vector<Strings>{{"d"}}));
  EXPECT_EQ(module->controller().unfurlRequests().size(), 2u);
  // The two answers are taken in any order; each one once.
  const std::string forC = module->controller().unfurlRequests()[0];
  // c's id was copied beforehand because an answer removes its request from this list and shifts
  // the indexes.
  answerUnfurl(module->controller().unfurlRequests()[1], {"d"});
  answerUnfurl(forC, {"c"});
  answerUnfurl(forC, {"c", "d"}, {});
  EXPECT_EQ(previewStates(), (Strings{"c=Title of c", "d=Title of d"}));
  // The repeated answer for c found its id already used up and was ignored.
  EXPECT_TRUE(module->controller().linkPreviewCache().requests.empty());
}

TEST_F(Unfurling, AnswersToOtherRequestsChangeNothing) {
  open(UrlUnfurlingMode::Enabled);
  requestPlan("first");
  // Copied before the second text is sent, since the controller remembers one active plan and the
  // next request replaces it.
  const std::string first = module->controller().unfurlingPlanActiveRequest();
  requestPlan("second");
  answerPlan(allowed({"old"}), first);  // superseded
  answerPlan(allowed({"x"}), "never-asked");
  EXPECT_EQ(urlRows(), Strings{});
  answerPlan(allowed({"x"}));
  EXPECT_EQ(urlRows(), Strings{"x"});
  // Taken but not answered, so the controller keeps a live unfurl id that the next line tries as a
  // plan id.
  takeUnfurlRequests(1);
  answerPlan(allowed({"y"}), module->controller().unfurlRequests()[0]);  // not a plan id
  EXPECT_EQ(urlRows(), Strings{"x"});

  answerUnfurl("never-asked", {"x"});
  EXPECT_EQ(previewStates(), Strings{"x"});
  // An unknown id must not reach the cache either. Otherwise the wrong preview would turn up with
  // a later plan for x.
  EXPECT_TRUE(module->controller().linkPreviewCache().cache.empty());
  // An answer with no id while no plan is pending is not taken for one.
  answerPlan(allowed({"z"}), "");
  // With no plan pending neither side has an id, so "none" must not count as a match; a bare
  // comparison would have listed z here.
  EXPECT_EQ(urlRows(), Strings{"x"});
}

TEST_F(Unfurling, AnEmptyTextResetsEverythingAndForgetsThePendingPlan) {
  open(UrlUnfurlingMode::AlwaysAsk);
  requestPlan("a");
  // Under AlwaysAsk this gives one of each: a becomes a row, and q raises the question that the
  // erased text must withdraw.
  answerPlan({{"a", Allowed}, {"q", AskUser}});
  takeUnfurlRequests(1);
  answerUnfurl(module->controller().unfurlRequests()[0], {"a"});
  module->setLinkPreviewEnabledForThisMessage(true);
  requestPlan("a q");  // still on its way when the text is erased
  // Kept by the test because the reset makes the controller forget it.
  const std::string pending = module->controller().unfurlingPlanActiveRequest();
  fake().clearCalls();

  call("setText", {std::string("")});
  EXPECT_EQ(urlRows(), Strings{});
  EXPECT_EQ(previewRows(), Strings{});
  EXPECT_TRUE(module->controller().linkPreviewCache().cache.empty());
  EXPECT_FALSE(module->view().getAskToEnableLinkPreview());
  EXPECT_EQ(module->controller().linkPreviewCurrentMessageSetting(), UrlUnfurlingMode::AlwaysAsk);
  EXPECT_EQ(signalsOf(module->view()), Strings{"askToEnableLinkPreviewChanged"});
  // The late answer carries an id that was valid when asked. Had the reset not dropped it, the
  // erased text's urls would come back.
  answerPlan(allowed({"a", "q"}), pending);
  EXPECT_EQ(urlRows(), Strings{});
  EXPECT_EQ(previewRows(), Strings{});
}

TEST_F(Unfurling, ReloadingALinkFollowsTheSettingsNotTheCache) {
  open(UrlUnfurlingMode::AlwaysAsk);
  // Under AlwaysAsk a reload by itself is not taken as consent, so no request is made.
  call("reloadLinkPreview", {std::string("https://a.example")});
  EXPECT_TRUE(module->controller().unfurlRequests().empty());

  module->release();
  open(UrlUnfurlingMode::Enabled);
  requestPlan("a");
  answerPlan(allowed({"https://a.example"}));
  takeUnfurlRequests(1);
  answerUnfurl(module->controller().unfurlRequests()[0], {"https://a.example"});
  // The url is cached by now, and a plan would have filled its row from there. A reload posts a
  // new request regardless.
  call("reloadLinkPreview", {std::string("https://a.example")});
  EXPECT_EQ(takeUnfurlRequests(1), (std::vector<Strings>{{"https://a.example"}}));
  // Clearing the cache keeps the request: its answer refills it.
  call("clearLinkPreviewCache");
  EXPECT_TRUE(module->controller().linkPreviewCache().cache.empty());
  answerUnfurl(module->controller().unfurlRequests()[0], {"https://a.example"});
  EXPECT_EQ(module->controller().linkPreviewCache().cache.size(), 1u);
}

TEST_F(Unfurling, TheSavedSettingChangesAskForThePlanAgain) {
  open(UrlUnfurlingMode::Enabled);
  module->view().preservedProperties().setText("<p>see https://a.example</p>");
  settingsUpdated(UrlUnfurlingMode::Disabled);
  // With text in the composer the new saved mode does not touch the choice in force for this
  // message. It is stored, and a fresh plan is asked for.
  EXPECT_EQ(module->controller().linkPreviewPersistentSetting(), UrlUnfurlingMode::Disabled);
  EXPECT_EQ(module->controller().linkPreviewCurrentMessageSetting(), UrlUnfurlingMode::Enabled);
  EXPECT_FALSE(module->controller().unfurlingPlanActiveRequest().empty());
  // Taken without being delivered, so the plan is still pending when the second event arrives, and
  // the reset has something to forget.
  takeResults(1);

  // With an empty composer the same event runs the reset instead.
  module->view().preservedProperties().setText("");
  settingsUpdated(UrlUnfurlingMode::Disabled);
  // Now the message's setting takes the new saved mode too, as there is no text whose choice would
  // need keeping.
  EXPECT_EQ(module->controller().linkPreviewCurrentMessageSetting(), UrlUnfurlingMode::Disabled);
  EXPECT_EQ(module->controller().unfurlingPlanActiveRequest(), "");
}

TEST_F(Unfurling, EnablingForAnEmptyMessageKeepsTheSavedSetting) {
  open(UrlUnfurlingMode::AlwaysAsk);
  call("setLinkPreviewEnabledForCurrentMessage", {true});
  // There is no text to make a plan from, so the call neither changes the setting nor posts a
  // request.
  EXPECT_EQ(module->controller().linkPreviewCurrentMessageSetting(), UrlUnfurlingMode::AlwaysAsk);
  EXPECT_EQ(module->controller().unfurlingPlanActiveRequest(), "");
}

TEST_F(Unfurling, ARemovedPreviewStaysEmptyWhateverArrives) {
  open(UrlUnfurlingMode::Enabled);
  requestPlan("a b");
  answerPlan(allowed({"a", "b"}));
  takeUnfurlRequests(1);
  // Removed while its answer is on the way. The row is not deleted but marked immutable, which
  // keeps the indexes of the others and makes the coming answer pass it by: a stays bare while b
  // is filled.
  call("removeLinkPreviewData", {int64_t{0}});
  call("removeLinkPreviewData", {int64_t{5}});  // outside the rows: nothing
  answerUnfurl(module->controller().unfurlRequests()[0], {"a", "b"});
  EXPECT_EQ(previewStates(), (Strings{"a", "b=Title of b"}));
  EXPECT_TRUE(module->view().linkPreviewModel().items()[0]->immutable);
}

TEST_F(Unfurling, AContactPreviewTakesTheNameTheContactsServiceKnows) {
  const std::string bob = keyOf('b');
  const std::string stranger = keyOf('e');
  // Bob is seeded before initAndLoad() so that the contacts service knows him when the answer
  // arrives. The stranger is left out on purpose.
  seed({{"contacts", JsonNode::array({{{"id", bob}, {"displayName", "Bob"}}})}});
  initAndLoad();
  open(UrlUnfurlingMode::Enabled);
  const std::string toBob = "https://mirvok.app/u#bob";
  const std::string toStranger = "https://mirvok.app/u#stranger";
  requestPlan("two profiles");
  answerPlan(allowed({toBob, toStranger}));
  takeUnfurlRequests(1);
  auto args = std::make_shared<services::message::LinkPreviewDataArgs>();
  args->requestUuid = module->controller().unfurlRequests()[0];
  // Both previews arrive with the name "as sent". The public key decides: for a known contact the
  // local name replaces it and the row is flagged as local data, while for the stranger the sent
  // name stays.
  for (const auto& [url, key] : {std::pair{toBob, bob}, std::pair{toStranger, stranger}})
    args->linkPreviews[url] = services::chat::toLinkPreview(
        {{"url", url}, {"contact", {{"publicKey", key}, {"displayName", "as sent"}}}}, false);
  backend::emit(*bus, services::message::urlsUnfurled, args);
  const auto& rows = module->view().linkPreviewModel().items();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->linkPreview->mirvokContactPreview->displayName, "Bob");
  EXPECT_TRUE(rows[0]->isLocalData);
  EXPECT_EQ(rows[1]->linkPreview->mirvokContactPreview->displayName, "as sent");
  EXPECT_FALSE(rows[1]->isLocalData);
}

TEST_F(Unfurling, ALinkInTheTextIsUnfurledThroughTheBackend) {
  open(UrlUnfurlingMode::AlwaysAsk);
  call("enableLinkPreview");  // saved: the backend's plan allows every url from now on
  ASSERT_EQ(standin_set_link_preview(
                "https://news.example/today",
                R"({"hostname":"news.example","title":"Today's news","description":"d"})"),
            1);
  fake().clearCalls();
  module->view().preservedProperties().setText("<p>read https://news.example/today</p>");
  call("setText", {std::string("read https://news.example/today")});
  // Delivering the plan creates the waiting row and posts the unfurl request, so the second result
  // exists only after this one. Asking for both at once would skip the waiting state checked in
  // between.
  deliverResults(1);  // the plan
  EXPECT_EQ(urlRows(), Strings{"https://news.example/today"});
  EXPECT_EQ(previewStates(), Strings{"https://news.example/today"});
  deliverResults(1);  // the previews
  EXPECT_EQ(previewStates(), Strings{"https://news.example/today=Today's news"});
}

}  // namespace
}  // namespace modules::main::chat_section::chat_content::input_area
