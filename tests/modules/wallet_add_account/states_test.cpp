// The add-account popup's transition table, state by action, on the real states, wrapper and
// action runner: the command each runs, the state that follows and its back state, and the log
// lines of the set-state step.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bridge_events.h"
#include "class_table.h"
#include "dispatch/slot_call.h"
#include "modules/wallet_add_account/actions.h"
#include "modules/wallet_add_account/view.h"
#include "support/console_capture.h"

namespace {

namespace waa = modules::wallet_add_account;
using dispatch_test::callSlot;
using shared_test::take;
using waa::Action;
using waa::StateType;
using Strings = std::vector<std::string>;

// Records which module command a state runs.
class ModuleDouble : public waa::ModuleInterface {
 public:
  // Kept in call order and compared as a whole, so a second or an unexpected command fails a row
  // as well as a missing one.
  Strings calls;
  void finalizeAction() override { calls.push_back("finalizeAction"); }
  // The returned value steers the state: true lets Main follow, false keeps the page.
  bool buildNewSeedPhraseKeypairAndAddItToOrigin() override {
    calls.push_back("buildNewSeedPhraseKeypairAndAddItToOrigin");
    return offers;
  }
  bool buildNewPrivateKeyKeypairAndAddItToOrigin() override {
    calls.push_back("buildNewPrivateKeyKeypairAndAddItToOrigin");
    return offers;
  }
  bool offers = true;  // whether a key pair was made of what was entered
  void closeAddAccountPopup() override { calls.push_back("closeAddAccountPopup"); }
  void release() override {}
};

class StatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fake is set up before the wrapper is made and the events are cleared last, so a test's
    // first take holds nothing from the set-up.
    shared_test::fake();
    wrapper = dispatch::make<waa::StateWrapper>();
    shared_test::clearEvents();
  }
  ModuleDouble module;
  // Members are initialised in the order they are declared, so module has to stay above the
  // controller that is handed it.
  waa::Controller controller{module, {}};  // no services: a new phrase cannot be made
  std::shared_ptr<waa::StateWrapper> wrapper;
};

// What follows an action: the state left in place, a new state whose back state is the current
// one or none, or the current state's own back state.
enum class Back { Unchanged, Curr, None, Own };

// One expected transition. An empty command means that the module is not called. The next state is
// compared only where something follows; with Back::Unchanged the test checks instead that the
// very same object is still current.
struct Row {
  StateType state;
  Action action;
  std::string command;
  StateType next;
  Back back;
};

// Every state that the table and the createState test run over. A state added here adds six rows,
// one for each action, so the count of 60 in TransitionTable must grow with it.
const StateType kAll[] = {StateType::Main,
                          StateType::SelectMasterKey,
                          StateType::EnterSeedPhrase,
                          StateType::EnterSeedPhraseWord1,
                          StateType::EnterSeedPhraseWord2,
                          StateType::EnterPrivateKey,
                          StateType::EnterKeypairName,
                          StateType::DisplaySeedPhrase,
                          StateType::ConfirmAddingNewMasterKey,
                          StateType::ConfirmSeedPhraseBackup};

// The listed rows; every other pair does what the base does.
std::vector<Row> transitionTable() {
  using S = StateType;
  // Only the pairs that differ from the default are written out. None of them is for Back or
  // Cancel, so those two behave alike in all ten states. Where a key pair has been made, Main
  // follows with no back state, so the user cannot step back into the page where the secret was
  // entered.
  const std::vector<Row> listed{
      {S::Main, Action::Primary, "finalizeAction", S::Main, Back::Unchanged},
      {S::Main, Action::Secondary, "", S::SelectMasterKey, Back::Curr},
      {S::SelectMasterKey, Action::Primary, "", S::EnterSeedPhrase, Back::Curr},
      {S::SelectMasterKey, Action::Secondary, "", S::EnterPrivateKey, Back::Curr},
      {S::SelectMasterKey, Action::Tertiary, "", S::ConfirmAddingNewMasterKey, Back::Curr},
      {S::EnterSeedPhrase, Action::Primary, "buildNewSeedPhraseKeypairAndAddItToOrigin", S::Main,
       Back::None},
      {S::EnterPrivateKey, Action::Primary, "buildNewPrivateKeyKeypairAndAddItToOrigin", S::Main,
       Back::None},
      // Without a phrase the command logs and closes the popup; no state follows.
      {S::ConfirmAddingNewMasterKey, Action::Primary, "closeAddAccountPopup",
       S::ConfirmAddingNewMasterKey, Back::Unchanged},
      {S::DisplaySeedPhrase, Action::Primary, "", S::EnterSeedPhraseWord1, Back::Curr},
      {S::EnterSeedPhraseWord1, Action::Primary, "", S::EnterSeedPhraseWord2, Back::Curr},
      {S::EnterSeedPhraseWord2, Action::Primary, "", S::ConfirmSeedPhraseBackup, Back::Curr},
      {S::ConfirmSeedPhraseBackup, Action::Primary, "", S::EnterKeypairName, Back::Curr},
      {S::EnterKeypairName, Action::Primary, "buildNewSeedPhraseKeypairAndAddItToOrigin", S::Main,
       Back::None},
  };
  std::vector<Row> rows;
  for (StateType state : kAll) {
    for (Action action : {Action::Back, Action::Primary, Action::Secondary, Action::Tertiary,
                          Action::Quaternary, Action::Cancel}) {
      // The default: no command and no change of state.
      Row row{state, action, "", state, Back::Unchanged};
      // Main is expected after Back because TransitionTable puts a Main state behind each state it
      // tests, whatever the state is.
      if (action == Action::Back) row = {state, action, "", StateType::Main, Back::Own};
      // Cancel closes the popup through the module but leaves the current state in place.
      if (action == Action::Cancel) row.command = "closeAddAccountPopup";
      // A listed row replaces the default whole, command included. For Main with Primary the
      // default has an empty command and the listed row brings finalizeAction; for Main with
      // Tertiary nothing is listed, so the default stands.
      for (const auto& l : listed)
        if (l.state == state && l.action == action) row = l;
      rows.push_back(row);
    }
  }
  return rows;
}

TEST_F(StatesTest, TransitionTable) {
  const auto rows = transitionTable();
  // Ten states times six actions.
  ASSERT_EQ(rows.size(), 60u);
  for (const auto& row : rows) {
    const std::string trace = std::string(waa::stateTypeName(row.state)) + " action " +
                              std::to_string(static_cast<int>(row.action));
    SCOPED_TRACE(trace);
    module.calls.clear();
    // Made anew for each row, since the checks below compare objects and not just types: a state
    // left over from an earlier row could not pass for the current one.
    const auto before = waa::createState(StateType::Main, nullptr);
    const auto current = waa::createState(row.state, before);
    wrapper->setStateObj(current);
    // Setting the state emits stateWrapperChanged itself. It is taken off here so that only what
    // the action emits is left to check.
    take(*wrapper);

    waa::runAction(row.action, *wrapper, controller);

    EXPECT_EQ(module.calls, row.command.empty() ? Strings{} : Strings{row.command});
    const auto& now = wrapper->getStateObj();
    if (row.back == Back::Unchanged) {
      EXPECT_EQ(now, current);
      // An action that leaves the state alone must not notify either.
      EXPECT_TRUE(take(*wrapper).empty());
      continue;
    }
    // Exactly one notification for a change of state.
    EXPECT_EQ(take(*wrapper), Strings{"stateWrapperChanged"});
    EXPECT_EQ(callSlot(*wrapper, "getStateType").toString(), waa::stateTypeName(row.next));
    switch (row.back) {
      case Back::Curr:
        // The new state points back at the object just left, and so the back button shows.
        EXPECT_EQ(now->backState(), current);
        EXPECT_TRUE(callSlot(*wrapper, "getDisplayBackButton").toBool());
        break;
      case Back::None:
        // The chain is cut here, so the button goes too.
        EXPECT_EQ(now->backState(), nullptr);
        EXPECT_FALSE(callSlot(*wrapper, "getDisplayBackButton").toBool());
        break;
      case Back::Own:
        EXPECT_EQ(now, before);  // the very object that was left
        break;
      // Not reached, as these rows left the loop's body above; it stands so that the switch names
      // each value of Back.
      case Back::Unchanged:
        break;
    }
  }
}

TEST_F(StatesTest, CreateStateFallsBackToSelectMasterKey) {
  // Whatever these numbers are cast to, createState gives a usable state and not null.
  for (int type : {0, 2, 11, 200}) {
    const auto state = waa::createState(static_cast<StateType>(type), nullptr);
    EXPECT_EQ(state->stateType(), StateType::SelectMasterKey) << type;
    // The fallback is a working SelectMasterKey: its tertiary step leads where the table says.
    EXPECT_EQ(state->getNextTertiaryState()->stateType(), StateType::ConfirmAddingNewMasterKey);
  }
  // Shows that the fallback hides none of the listed types: each of them gives a state of its own
  // type.
  for (StateType type : kAll) EXPECT_EQ(waa::createState(type, nullptr)->stateType(), type);
}

// Each case lists pieces of text that must appear in the log in this order. Four pieces stand for
// an action that sets a state, two for one that finds no state to go to. The pieces have to match
// the log letter for letter, the double r in waa_tertiarry_action included, so a change of wording
// there needs the same change here.
TEST_F(StatesTest, LogLinesOfTheActions) {
  struct Case {
    StateType state;
    Action action;
    Strings lines;
  } cases[] = {
      {StateType::SelectMasterKey,
       Action::Tertiary,
       {"waa_tertiary_action", "currState=SelectMasterKey", "waa_tertiarry_action - set state",
        "setCurrState=ConfirmAddingNewMasterKey"}},
      {StateType::Main, Action::Quaternary, {"waa_quaternary_action", "currState=Main"}},
      {StateType::Main, Action::Back, {"waa_back_action", "currState=Main"}},
      {StateType::EnterPrivateKey,
       Action::Back,
       {"waa_back_action", "currState=EnterPrivateKey", "waa_back_action - set state",
        "newCurrState=SelectMasterKey"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines.front());
    // Only the EnterPrivateKey case gets a state to go back to. Main gets none, which is why Back
    // there logs two pieces and changes nothing. The tertiary case needs none either, since its
    // next state is a new one.
    const auto back = c.state == StateType::EnterPrivateKey
                          ? waa::createState(StateType::SelectMasterKey, nullptr)
                          : nullptr;
    wrapper->setStateObj(waa::createState(c.state, back));
    take(*wrapper);
    std::string all;
    {
      // Lives only for this block, so the lines joined are those of the action and not of the
      // set-up before it.
      test_support::ConsoleCapture console(core::logging::LogLevel::DEBUG);
      waa::runAction(c.action, *wrapper, controller);
      for (const auto& line : console.lines()) all += line + "\n";
    }
    // Each search starts behind the piece found before, which is what checks the order:
    // currState=SelectMasterKey counts only after waa_tertiary_action.
    std::size_t at = 0;
    for (const auto& piece : c.lines) {
      const auto found = all.find(piece, at);
      // Has to stop the test: going on from npos would wrap the next start position round to a
      // small number.
      ASSERT_NE(found, std::string::npos) << piece << " in\n" << all;
      at = found + piece.size();
    }
    // The two-piece cases: beyond the pieces found, the log must not speak of a state being set.
    if (c.lines.size() == 2) {
      EXPECT_EQ(all.find("set state"), std::string::npos) << all;
      EXPECT_TRUE(take(*wrapper).empty());  // nothing changes: no stateWrapperChanged
    }
  }
}

// Two actions that cannot do their work. The first runs on a wrapper that was never given a state,
// the second on a page whose phrase cannot be made because the controller has no services.
TEST_F(StatesTest, NoStateAndAFailedPhrase) {
  test_support::ConsoleCapture console(core::logging::LogLevel::DEBUG);
  waa::runAction(Action::Cancel, *wrapper, controller);  // no current state: no close
  EXPECT_TRUE(module.calls.empty());
  wrapper->setStateObj(waa::createState(StateType::ConfirmAddingNewMasterKey, nullptr));
  // With no phrase to show, the state logs the error and has the popup closed instead of moving on
  // to DisplaySeedPhrase.
  waa::runAction(Action::Primary, *wrapper, controller);
  std::string all;
  for (const auto& line : console.lines()) all += line + "\n";
  // These searches run over both actions' lines together and, unlike those in
  // LogLinesOfTheActions, do not check the order.
  EXPECT_NE(all.find("waa_cannot resolve current state"), std::string::npos) << all;
  EXPECT_NE(all.find("unable to create an account from the provided seed phrase"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("add-account-module-state-factory"), std::string::npos) << all;
  // A single close: Cancel without a state gave none, so this one comes from the failed phrase.
  EXPECT_EQ(module.calls, Strings{"closeAddAccountPopup"});
}

// The pages that offer a new key pair stay when nothing was made of what was entered.
TEST_F(StatesTest, TheKeyPairPagesStayWithoutAKeyPair) {
  // Both build commands now answer false, as they would for a refused secret.
  module.offers = false;
  // The three pages whose primary action builds a key pair. Two of them run the seed phrase
  // command and one the private key command, so the number of calls is checked below and not the
  // name.
  for (StateType page :
       {StateType::EnterSeedPhrase, StateType::EnterPrivateKey, StateType::EnterKeypairName}) {
    SCOPED_TRACE(std::string(waa::stateTypeName(page)));
    module.calls.clear();
    const auto current = waa::createState(page, waa::createState(StateType::Main, nullptr));
    wrapper->setStateObj(current);
    take(*wrapper);
    waa::runAction(Action::Primary, *wrapper, controller);
    // The command does run; it is its answer that keeps the page, not a check made before it.
    EXPECT_EQ(module.calls.size(), 1u);
    // The same object, with nothing emitted: the page is not set again, it is simply left.
    EXPECT_EQ(wrapper->getStateObj(), current);
    EXPECT_TRUE(take(*wrapper).empty());
  }
}

TEST_F(StatesTest, WrapperClassAndSlots) {
  using shared_test::ClassTable;
  // The whole table is compared as text, with types, accessors and notify signals, so a renamed or
  // retyped member fails here. Both properties notify through the one signal, which is why a
  // single stateWrapperChanged is enough for type and back button.
  EXPECT_EQ(shared_test::classTable(waa::StateWrapper::staticClassInfo()),
            (ClassTable{"StateWrapper",
                        {"property stateType: QString read getStateType notify stateWrapperChanged",
                         "property displayBackButton: bool read getDisplayBackButton notify "
                         "stateWrapperChanged"},
                        {"signal stateWrapperChanged()", "signal backActionClicked()",
                         "signal cancelActionClicked()", "signal primaryActionClicked()",
                         "signal secondaryActionClicked()", "signal tertiaryActionClicked()",
                         "signal quaternaryActionClicked()"},
                        {"slot getStateType(): QString", "slot getDisplayBackButton(): bool",
                         "slot doBackAction(): void", "slot doCancelAction(): void",
                         "slot doPrimaryAction(): void", "slot doSecondaryAction(): void",
                         "slot doTertiaryAction(): void", "slot doQuaternaryAction(): void"}}));
  // A wrapper that has not been given a state still answers its slots: a name of its own for the
  // type, and no back button.
  EXPECT_EQ(callSlot(*wrapper, "getStateType").toString(), "NoState");
  EXPECT_FALSE(callSlot(*wrapper, "getDisplayBackButton").toBool());
  // Each slot only emits its signal. Nothing is connected to them here, so no action runs and no
  // state is needed.
  for (const char* slot : {"doBackAction", "doCancelAction", "doPrimaryAction", "doSecondaryAction",
                           "doTertiaryAction", "doQuaternaryAction"})
    callSlot(*wrapper, slot);
  EXPECT_EQ(take(*wrapper), (Strings{"backActionClicked", "cancelActionClicked",
                                     "primaryActionClicked", "secondaryActionClicked",
                                     "tertiaryActionClicked", "quaternaryActionClicked"}));
  const auto same = waa::createState(StateType::Main, nullptr);
  wrapper->setStateObj(same);
  wrapper->setStateObj(same);  // the same state still emits
  EXPECT_EQ(take(*wrapper), (Strings{"stateWrapperChanged", "stateWrapperChanged"}));
}

}  // namespace

namespace {

// Pins the View's members by position as well as by text. A member put in the middle moves all
// those after it, so the fixed positions fail even when the texts are unchanged.
TEST(AddAccountView, ClassTableCountsAndOrder) {
  const auto table = shared_test::classTable(modules::wallet_add_account::View::staticClassInfo());
  EXPECT_EQ(table.className, "View");
  // The sizes are asserted first because the checks below index into the lists up to their last
  // entry: 15 of 16 signals, 50 of 51 slots, 16 of 17 properties.
  ASSERT_EQ(table.signals.size(), 16u);
  ASSERT_EQ(table.slots.size(), 51u);
  ASSERT_EQ(table.properties.size(), 17u);
  EXPECT_EQ(table.signals[14], "signal authenticationRequested(keyUid: QString)");
  EXPECT_EQ(table.signals[15],
            "signal confirmSavedAddressRemoval(name: QString, address: QString)");
  EXPECT_EQ(table.slots[0], "slot getCurrentState(): QVariant");
  EXPECT_EQ(table.slots[43],
            "slot authenticationCompleted(password: QString, pin: QString, keyUid: QString): void");
  EXPECT_EQ(table.slots[46], "slot removingSavedAddressRejected(): void");
  EXPECT_EQ(table.slots[50], "slot remainingWatchOnlyAccountCapacity(): qlonglong");
  // No notify signal is named for this one, unlike the two properties checked after it.
  EXPECT_EQ(table.properties[0], "property currentState: QVariant read getCurrentState");
  EXPECT_EQ(table.properties[9],
            "property actionAuthenticated: bool read getActionAuthenticated write "
            "setActionAuthenticated notify actionAuthenticatedChanged");
  EXPECT_EQ(table.properties[16],
            "property suggestedDerivationPath: QString read getSuggestedDerivationPath notify "
            "suggestedDerivationPathChanged");
}

}  // namespace
