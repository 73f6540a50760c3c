#include "app/stop_signals.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using app::StopRequest;
using std::chrono::milliseconds;

// When each stop signal comes (after the first, at 0) and what it asks for: a second one
// within 500 ms is the same request, as GNU timeout's two SIGTERMs are.
TEST(StopRequests, ASignalSoonAfterTheFirstIsTheSameRequest) {
  struct Case {
    std::vector<milliseconds> after;  // the later signals, after the first
    std::vector<StopRequest> asked;   // the first one's answer, then theirs
  } cases[] = {
      {{}, {StopRequest::Exit}},
      {{milliseconds(2)}, {StopRequest::Exit, StopRequest::Repeat}},
      {{milliseconds(499)}, {StopRequest::Exit, StopRequest::Repeat}},
      {{milliseconds(500)}, {StopRequest::Exit, StopRequest::Interrupt}},
      {{milliseconds(2), milliseconds(3000)},
       {StopRequest::Exit, StopRequest::Repeat, StopRequest::Interrupt}},
      {{milliseconds(0), milliseconds(1), milliseconds(499)},
       {StopRequest::Exit, StopRequest::Repeat, StopRequest::Repeat, StopRequest::Repeat}},
  };
  const auto start = std::chrono::steady_clock::now();
  for (const Case& c : cases) {
    app::StopRequests requests;
    std::vector<StopRequest> asked{requests.onSignal(start)};
    for (const milliseconds later : c.after) asked.push_back(requests.onSignal(start + later));
    EXPECT_EQ(asked, c.asked) << c.after.size();
  }
}

void sayTheHandlersRan() {
  std::fputs("quick-exit handlers ran\n", stderr);
}

// The end at once runs what was registered for it (the bridge removes its saved images there)
// and exits with the code given.
TEST(StopSignalsDeathTest, EndProcessNowRunsTheQuickExitHandlers) {
  EXPECT_EXIT(
      {
        std::at_quick_exit(sayTheHandlersRan);
        app::endProcessNow(143);
      },
      testing::ExitedWithCode(143), "quick-exit handlers ran");
}

}  // namespace
