/*
 * Checks the member model: what each role reads, which notices each change sends, and that the
 * index from public key to row stays right as rows come and go. Most of the rules stand in one
 * table of cases, each run on the same three members "a", "b" and "c" and compared as a list of
 * notices followed by observations. A separate test holds removal of many keys at once against
 * removal one by one. The last two tests cover the rank structure for rows that are still there,
 * and the helpers that accept or dismiss every contact request.
 */
#include "modules/shared/member_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge_events.h"
#include "class_table.h"
#include "dispatch/slot_call.h"
#include "modules/shared/member_list_operations.h"
#include "modules/shared/row_ranks.h"

namespace {

using modules::shared::ContactRequestState;
using modules::shared::MemberItem;
using modules::shared::MemberRole;
using modules::shared::MembershipRequestState;
using modules::shared::OnlineStatus;
using modules::shared::resolvePreferredDisplayName;
using modules::shared::TrustStatus;
using modules::shared::UserItem;
using modules::shared::member_model::Model;
using modules::shared::member_model::roleTable;
using shared_test::dataText;
using shared_test::take;

// Puts the key into the name, alias and compressed key with different affixes, so that two swapped
// arguments in the long positional call would show up when the roles are read. The ENS name is
// empty and unverified, and the role, joined flag and request state are set to values that a lost
// update would visibly change.
std::shared_ptr<MemberItem> member(const std::string& key) {
  auto item = std::make_shared<MemberItem>();
  modules::shared::initUserItem(*item, key, "name-" + key, false, "", false, "", "alias-" + key, "",
                                3, OnlineStatus::Online, true, false, ContactRequestState::Mutual,
                                "z" + key, "[]", false, 1, 2, "", "", "", false, false, false,
                                TrustStatus::Unknown);
  item->memberRole = MemberRole::Admin;
  item->joined = true;
  item->membershipRequestState = MembershipRequestState::Accepted;
  return item;
}

int role(std::string_view name) {
  return roleTable.number(name);
}

// Builds the expected dataChanged line from role names, so the cases need not spell out role
// numbers.
std::string changed(int first, int last, std::vector<std::string_view> roles) {
  return shared_test::changedLine(first, last, roles, roleTable);
}

std::string read(const Model& model, int row, std::string_view roleName) {
  return dataText(model, row, role(roleName));
}

// Every public key of the index with its row, in row order.
std::vector<std::string> indexed(const Model& model) {
  // A row that no key points to stays an empty string. For rows a, b, a the index holds the later
  // "a", and the result is "", "b", "a".
  std::vector<std::string> out(model.items().size());
  for (const auto& [key, row] : model.pubKeyIndex().entries()) {
    // Appending instead of assigning makes two keys on one row show up joined together. The bounds
    // check keeps a stale row number from writing past the end.
    if (row < out.size()) out[row] += key;
  }
  return out;
}

std::vector<std::string> names(const std::vector<int>& roles) {
  std::vector<std::string> out;
  // Role numbers do not start at zero, so the first one is subtracted to get the place in the name
  // table: 257 gives 0, "pubKey".
  for (int r : roles) out.emplace_back(roleTable.names[r - roleTable.first]);
  return out;
}

class MemberModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shared_test::fake();
    model = dispatch::make<Model>();
    // Filling the model sends notices of its own, which the next line clears away.
    model->setItems({member("a"), member("b"), member("c")});
    shared_test::clearEvents();
  }

  std::shared_ptr<Model> model;
};

TEST_F(MemberModelTest, ClassTable) {
  EXPECT_EQ(
      shared_test::classTable(Model::staticClassInfo()),
      (shared_test::ClassTable{"Model",
                               {"property count: int read getCount notify countChanged"},
                               {"signal countChanged()"},
                               {"slot getCount(): int", "slot hasMember(pubKey: QString): bool"}}));
  const auto roles = shared_test::fake().roleNames(model->vptr());
  // With 27 different numbers running from 257 to 283 there can be no gap, as 283 - 257 + 1 = 27.
  // Together with the first and last name this pins down both ends of the table.
  ASSERT_EQ(roles.size(), 27u);
  EXPECT_EQ(roles.begin()->first, 257);
  EXPECT_EQ(roles.begin()->second, "pubKey");
  EXPECT_EQ(roles.rbegin()->first, 283);
  EXPECT_EQ(roles.rbegin()->second, "emojiHash");
  EXPECT_EQ(dispatch_test::callSlot(*model, "getCount").toInt64(), 3);
}

TEST_F(MemberModelTest, EveryRoleReadsItsField) {
  auto item = member("k");
  // Name and verification are set together, since an unverified ENS name would read as empty and
  // would not become the preferred name.
  item->ensName = "k.eth";
  item->isEnsVerified = true;
  item->requestToJoinId = "rtj";
  item->airdropAddress = "0xair";
  item->trustStatus = TrustStatus::Untrustworthy;
  model->setItems({item});
  const std::vector<std::pair<std::string_view, std::string>> expected = {
      {"pubKey", "k"},
      {"compressedPubKey", "zk"},
      {"isCurrentUser", "false"},
      {"displayName", "name-k"},
      {"preferredDisplayName", "k.eth"},
      {"usesDefaultName", "false"},
      {"ensName", "k.eth"},
      {"isEnsVerified", "true"},
      {"localNickname", ""},
      {"alias", "alias-k"},
      {"icon", ""},
      {"colorId", "3"},
      {"onlineStatus", "1"},
      {"isContact", "true"},
      {"isVerified", "false"},
      {"isUntrustworthy", "true"},
      {"trustStatus", "2"},
      {"isBlocked", "false"},
      {"contactRequest", "1"},
      {"memberRole", "4"},
      {"joined", "true"},
      {"requestToJoinId", "rtj"},
      {"requestToJoinLoading", "false"},
      {"declineRequestToJoinLoading", "false"},
      {"airdropAddress", "0xair"},
      {"membershipRequestState", "3"},
      {"emojiHash", "[]"},
  };
  // Makes the list complete: a role added to the table without an expected value here fails the
  // test.
  ASSERT_EQ(expected.size(), roleTable.size());
  for (const auto& [name, value] : expected) EXPECT_EQ(read(*model, 0, name), value) << name;
  EXPECT_EQ(dataText(*model, 1, 257), "<none>");   // row at count
  EXPECT_EQ(dataText(*model, -1, 257), "<none>");  // negative row
  EXPECT_EQ(dataText(*model, 0, 256), "<none>");   // below the roles
  EXPECT_EQ(dataText(*model, 0, 284), "<none>");   // above the roles
}

// The rules of the member model, one row each: what the row does, then the bridge lines and
// the observations it returns, in order.
struct Case {
  const char* name;
  std::function<std::vector<std::string>(Model&)> run;
  std::vector<std::string> expected;
};

TEST_F(MemberModelTest, Rules) {
  const Case cases[] = {
      {"nameless person reads zzz",
       [](Model& m) {
         auto item = member("n");
         // ENS name and nickname are empty from the start, so with these two gone no name is left
         // to fall back on.
         item->displayName = item->alias = "";
         m.addItem(item);
         take(m);
         return std::vector<std::string>{read(m, 3, "preferredDisplayName"),
                                         resolvePreferredDisplayName("", "", "", "")};
       },
       {"zzz", "zzz"}},
      {"unverified ENS name reads empty",
       [](Model& m) {
         // Writing to the item directly goes around the model and sends no notice; the roles work
         // out their values when read. The stored "a.eth" is still there at the end, although the
         // role shows an empty text. A nickname comes before the display name.
         m.items()[0]->ensName = "a.eth";
         std::vector<std::string> out{read(m, 0, "ensName"), read(m, 0, "preferredDisplayName")};
         m.items()[0]->localNickname = "nick";
         out.push_back(read(m, 0, "preferredDisplayName"));
         out.push_back(m.items()[0]->ensName);
         return out;
       },
       {"", "name-a", "nick", "a.eth"}},
      {"current user is never verified or untrustworthy",
       [](Model& m) {
         std::vector<std::string> out;
         for (auto status : {TrustStatus::Trusted, TrustStatus::Untrustworthy}) {
           // Both rows get the same status and only row 0 is the current user, so any difference
           // between the two results comes from that flag.
           m.items()[0]->trustStatus = m.items()[1]->trustStatus = status;
           m.items()[0]->isCurrentUser = true;
           for (int row : {0, 1}) {
             out.push_back(read(m, row, "isVerified") + "/" + read(m, row, "isUntrustworthy"));
           }
         }
         return out;
       },
       {"false/false", "true/false", "false/false", "false/true"}},
      {"addItems takes each new key once, in one insert",
       [](Model& m) {
         // "a" is already present and the second "d" repeats a key of the same call, so one row
         // goes in at 3.
         m.addItems({member("a"), member("d"), member("d")});
         auto out = take(m);
         // With nothing new to add, not even countChanged is sent.
         m.addItems({member("b"), member("c")});
         out.push_back(std::to_string(take(m).size()) + " lines");
         for (const auto& key : indexed(m)) out.push_back(key);
         return out;
       },
       {"insert 3 3", "countChanged", "0 lines", "a", "b", "c", "d"}},
      {"addItem with a present key appends and re-points the key",
       [](Model& m) {
         // Unlike addItems, addItem does not look for the key first. There are now two rows for
         // "a", and the index points to the new one at row 3.
         m.addItem(member("a"));
         auto out = take(m);
         out.push_back(std::to_string(*m.rowOf("a")));
         out.push_back(std::to_string(m.getCount()));
         return out;
       },
       {"insert 3 3", "countChanged", "3", "4"}},
      {"removeItemByIndex(0) re-indexes the rows behind it",
       [](Model& m) {
         // Taking out row 0 shifts "b" to 0 and "c" to 1, and the index has to follow or later
         // lookups by key would hit the wrong row.
         m.removeItemByIndex(0);
         auto out = take(m);
         for (const auto& key : indexed(m)) out.push_back(key);
         out.push_back(dispatch_test::callSlot(m, "hasMember", dispatch_test::params("a")).toBool()
                           ? "has a"
                           : "no a");
         out.push_back(dispatch_test::callSlot(m, "hasMember", dispatch_test::params("c")).toBool()
                           ? "has c"
                           : "no c");
         return out;
       },
       {"remove 0 0", "countChanged", "b", "c", "no a", "has c"}},
      {"removeItemByIndex outside the rows does nothing",
       [](Model& m) {
         // Row 3 is one past the last of three rows.
         m.removeItemByIndex(3);
         m.removeItemByIndex(-1);
         auto out = take(m);
         out.push_back(std::to_string(m.getCount()));
         return out;
       },
       {"3"}},
      {"updateItem changing only the trust status",
       [](Model& m) {
         const MemberItem& b = *m.items()[1];
         // Everything but the trust status is passed back as the row already has it. The two flags
         // worked out from the status are reported with it, even though isUntrustworthy reads
         // false before and after. The last argument decides whether the model sends the notice
         // itself; the changed roles are returned either way.
         auto roles = m.updateItem("b", b.displayName, "", false, "", b.alias, "", true, false,
                                   b.memberRole, b.joined, b.membershipRequestState,
                                   TrustStatus::Trusted, b.contactRequest, true);
         auto out = take(m);
         for (const auto& name : names(roles)) out.push_back(name);
         out.push_back(read(m, 1, "isVerified"));
         return out;
       },
       {changed(1, 1, {"trustStatus", "isUntrustworthy", "isVerified"}), "trustStatus",
        "isUntrustworthy", "isVerified", "true"}},
      {"updateItem with an empty alias and state None keeps both",
       [](Model& m) {
         const MemberItem& b = *m.items()[1];
         // An empty alias and the state None count as "not given" here and do not overwrite what
         // is stored.
         auto roles = m.updateItem("b", b.displayName, "", false, "", "", "", true, false,
                                   b.memberRole, b.joined, MembershipRequestState::None,
                                   b.trustStatus, b.contactRequest, true);
         auto out = take(m);
         out.push_back(std::to_string(roles.size()) + " roles");
         out.push_back(read(m, 1, "alias"));
         out.push_back(read(m, 1, "membershipRequestState"));
         return out;
       },
       {"0 roles", "alias-b", "3"}},
      {"updateItem with an empty ENS name keeps an unverified stored one",
       [](Model& m) {
         m.items()[1]->ensName = "b.eth";
         const MemberItem& b = *m.items()[1];
         // The stored name is unverified and so already reads as empty; an empty new name is
         // therefore no change, and "b.eth" stays stored.
         auto roles = m.updateItem("b", b.displayName, "", false, "", b.alias, "", true, false,
                                   b.trustStatus, b.contactRequest);
         auto out = take(m);
         out.push_back(std::to_string(roles.size()) + " roles");
         out.push_back(m.items()[1]->ensName);
         return out;
       },
       {"0 roles", "b.eth"}},
      {"updateItem that verifies without a name shows no ENS name it does not carry",
       [](Model& m) {
         m.items()[1]->ensName = "b.eth";  // received earlier, never verified
         const MemberItem& b = *m.items()[1];
         // The call says "verified" but names nothing, so the old "b.eth" must not become visible
         // as if it had been confirmed. The names shown stay the same, which leaves the
         // verification flag as the one role to report.
         auto roles = m.updateItem("b", b.displayName, "", true, "", b.alias, "", true, false,
                                   b.memberRole, b.joined, b.membershipRequestState, b.trustStatus,
                                   b.contactRequest, true);
         auto out = take(m);
         out.push_back(read(m, 1, "ensName") + "|" + read(m, 1, "preferredDisplayName"));
         return out;
       },
       {changed(1, 1, {"isEnsVerified"}), "|name-b"}},
      {"updateItem that withdraws the verification announces the names the row shows",
       [](Model& m) {
         m.items()[1]->ensName = "b.eth";
         m.items()[1]->isEnsVerified = true;  // shown: "b.eth" is the preferred name
         const MemberItem& b = *m.items()[1];
         // The same name is passed again, now unverified. What the row shows goes from "b.eth" to
         // an empty ENS name and to "name-b" as preferred name, so all three roles are reported
         // although the name passed in is unchanged.
         m.updateItem("b", b.displayName, "b.eth", false, "", b.alias, "", true, false,
                      b.memberRole, b.joined, b.membershipRequestState, b.trustStatus,
                      b.contactRequest, true);
         auto out = take(m);
         out.push_back(read(m, 1, "ensName") + "|" + read(m, 1, "preferredDisplayName"));
         return out;
       },
       {changed(1, 1, {"ensName", "isEnsVerified", "preferredDisplayName"}), "|name-b"}},
      {"setName announces the preferred name the row shows, not one the new names would give",
       [](Model& m) {
         // The new ENS name "name-a" is not verified: the row shows the display name "A2".
         m.setName("a", "A2", "name-a", "");
         auto out = take(m);
         out.push_back(read(m, 0, "preferredDisplayName"));
         return out;
       },
       {changed(0, 0, {"displayName", "preferredDisplayName"}), "A2"}},
      {"updateItem of a name, a verified ENS name and a role",
       [](Model& m) {
         const MemberItem& b = *m.items()[1];
         // The last argument is false: no dataChanged line is expected, and the caller gets the
         // changed roles back to announce them on its own. The preferred name is reported too,
         // since a verified ENS name comes before the display name.
         auto roles = m.updateItem("b", "Bee", "bee.eth", true, "", b.alias, "", true, false,
                                   MemberRole::Owner, b.joined, b.membershipRequestState,
                                   b.trustStatus, b.contactRequest, false);
         auto out = take(m);
         for (const auto& name : names(roles)) out.push_back(name);
         out.push_back(read(m, 1, "preferredDisplayName"));
         return out;
       },
       {"displayName", "ensName", "isEnsVerified", "memberRole", "preferredDisplayName",
        "bee.eth"}},
      {"updateItem short form keeps role, joined and request state",
       [](Model& m) {
         // This form has no parameters for role, joined and request state, so the row must keep
         // the values that member() gave it. The empty alias is ignored as in the long form.
         auto roles = m.updateItem("c", "Cee", "", false, "", "", "", true, false,
                                   TrustStatus::Unknown, ContactRequestState::Mutual);
         auto out = take(m);
         out.push_back(read(m, 2, "memberRole") + " " + read(m, 2, "joined") + " " +
                       read(m, 2, "membershipRequestState"));
         return out;
       },
       {changed(2, 2, {"displayName", "preferredDisplayName"}), "4 true 3"}},
      {"updateItem that changes nothing, or of an absent key, is silent",
       [](Model& m) {
         const MemberItem& a = *m.items()[0];
         auto roles = m.updateItem("a", a.displayName, "", false, "", a.alias, "", true, false,
                                   a.memberRole, a.joined, a.membershipRequestState, a.trustStatus,
                                   a.contactRequest, true);
         // A key without a row gives an empty list of roles and no notice.
         auto absent = m.updateItem("x", "X", "", false, "", "", "", true, false,
                                    TrustStatus::Trusted, ContactRequestState::None);
         auto out = take(m);
         out.push_back(std::to_string(roles.size() + absent.size()) + " roles");
         return out;
       },
       {"0 roles"}},
      {"updateItems in another order reports one range",
       [](Model& m) {
         auto c = member("c");
         c->displayName = "Cee";
         auto a = member("a");
         a->isBlocked = true;
         // Rows are found by key, not by position, and the unknown "x" is skipped. Changes in rows
         // 0 and 2 are joined into the range 0 to 2 with the roles of both, so the unchanged row 1
         // is covered by the notice as well.
         m.updateItems({c, member("x"), a, member("b")});
         return take(m);
       },
       {changed(0, 2, {"displayName", "preferredDisplayName", "isBlocked"})}},
      {"updateItems passes the effective ENS name",
       [](Model& m) {
         auto b = member("b");
         b->ensName = "b.eth";  // not verified: read as empty
         m.updateItems({b});
         auto out = take(m);
         out.push_back(std::to_string(out.size()) + " lines");
         return out;
       },
       {"0 lines"}},
      {"setName reports the shown names that changed, then the preferred name",
       [](Model& m) {
         // "a.eth" is not verified: the row shows neither it nor a new preferred name
         m.setName("a", "name-a", "a.eth", "");
         auto out = take(m);
         out.push_back(std::to_string(out.size()) + " lines");
         // Without a display name the row falls back to its alias, so the preferred name changes
         // from "name-a" to "alias-a" and usesDefaultName changes along with it.
         m.setName("a", "", "", "");
         for (auto& line : take(m)) out.push_back(line);
         m.setName("a", "", "", "");
         out.push_back(std::to_string(take(m).size()) + " lines");
         return out;
       },
       {"0 lines", changed(0, 0, {"displayName", "usesDefaultName", "preferredDisplayName"}),
        "0 lines"}},
      {"single-field setters report only a change",
       [](Model& m) {
         // Five of these calls find a new value and send one line each. The others repeat what the
         // row already has, or name the absent key "x", and are silent.
         m.setOnlineStatus("a", OnlineStatus::Online);
         m.setOnlineStatus("a", OnlineStatus::Inactive);
         m.setIcon("b", "");
         m.setIcon("b", "pic");
         m.setRequestToJoinLoading("c", true);
         m.setRequestToJoinLoading("c", true);
         m.setDeclineRequestToJoinLoading("c", true);
         m.setAirdropAddress("c", "0x1");
         m.setAirdropAddress("x", "0x1");
         return take(m);
       },
       {changed(0, 0, {"onlineStatus"}), changed(1, 1, {"icon"}),
        changed(2, 2, {"requestToJoinLoading"}), changed(2, 2, {"declineRequestToJoinLoading"}),
        changed(2, 2, {"airdropAddress"})}},
      {"onChatMemberRemoved in a public channel changes nothing",
       [](Model& m) {
         // The first argument says whether the channel is public. In that case the member stays in
         // the list, so the count is still 3.
         modules::shared::onChatMemberRemoved(true, m, "b");
         auto out = take(m);
         out.push_back(std::to_string(m.getCount()));
         // An absent key is ignored here too; the two lines expected after the count come from
         // removing "b".
         modules::shared::onChatMemberRemoved(false, m, "x");
         modules::shared::onChatMemberRemoved(false, m, "b");
         for (auto& line : take(m)) out.push_back(line);
         return out;
       },
       {"3", "remove 1 1", "countChanged"}},
      {"setItems resets and indexes the later of two equal keys",
       [](Model& m) {
         // The whole list is replaced with one reset, and both "a" rows are kept. Indexing runs
         // over the rows in order, so the later one, row 2, wins.
         m.setItems({member("a"), member("b"), member("a")});
         auto out = take(m);
         out.push_back(std::to_string(*m.rowOf("a")));
         return out;
       },
       {"reset", "countChanged", "2"}},
      {"removing a row of a key given twice keeps the key on its other row",
       [](Model& m) {
         m.setItems({member("a"), member("b"), member("a"), member("c")});
         m.removeItemByIndex(0);  // the earlier "a": the key stays on the later one
         // The index had "a" at row 2, which is row 1 after the removal. A key may be dropped from
         // the index only when the row taken out is the one it points to.
         std::vector<std::string> out{std::to_string(*m.rowOf("a")), std::to_string(*m.rowOf("b")),
                                      std::to_string(*m.rowOf("c"))};
         m.removeItemByIndex(1);  // now the indexed "a"
         out.push_back(m.hasMember("a") ? "has a" : "no a");
         out.push_back(std::to_string(*m.rowOf("c")));
         return out;
       },
       {"1", "0", "2", "no a", "1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases write straight into the items, so each one gets new members and an empty log.
    model->setItems({member("a"), member("b"), member("c")});
    shared_test::clearEvents();
    EXPECT_EQ(c.run(*model), c.expected);
  }
}

// Many members removed at once: the same notices as removing each one's row in turn, and at
// each notice QML reads the rows as they then stand.
TEST_F(MemberModelTest, RemovingManyAtOnceAnnouncesWhatRemovingEachInTurnWould) {
  std::vector<std::shared_ptr<MemberItem>> rows;
  for (int i = 0; i < 40; ++i) rows.push_back(member("k" + std::to_string(i)));
  rows.push_back(member("k3"));  // a key given twice: the later row is the indexed one
  // Mixes the first row, the last unique one, two neighbours, a repeated key and two keys that
  // have no row, in an order that does not follow the rows.
  const std::vector<std::string> gone{"k0", "k39", "k3", "missing", "k17", "k3", "k18", "k40"};
  const auto run = [&](Model& m, const std::function<void(Model&)>& remove) {
    m.setItems(rows);
    shared_test::clearEvents();
    std::vector<std::string> seen;
    // The observer runs while each line is being logged, so it sees the model in the middle of the
    // removal. A batch that sent the right lines but had already dropped all its rows would be
    // caught here.
    shared_test::observeLines([&](const void* object, const std::string& line) {
      if (object != m.vptr() || !line.starts_with("remove")) return;
      std::string shown = line + " |";
      const int count = shared_test::fake().rowCount(m.vptr());
      for (int row = 0; row < count; ++row) shown += " " + read(m, row, "pubKey");
      seen.push_back(shown);
    });
    remove(m);
    // The observer holds references to local variables of this function and has to be taken off
    // before they go out of scope.
    shared_test::observeLines({});
    for (auto& line : take(m)) seen.push_back(line);
    for (auto& key : indexed(m)) seen.push_back("indexed " + key);
    seen.push_back(std::to_string(m.getCount()) +
                   " rows, has k3: " + (m.hasMember("k3") ? "yes" : "no"));
    return seen;
  };
  auto oneByOne = dispatch::make<Model>();
  auto atOnce = dispatch::make<Model>();
  const auto expected = run(*oneByOne, [&](Model& m) {
    // The row is looked up anew for every key, because each removal shifts the rows behind it. The
    // first "k3" takes out the later row, and with it the key's index entry; the second "k3" then
    // finds nothing, although the earlier row is still there.
    for (const auto& key : gone)
      if (const auto row = m.rowOf(key)) m.removeItemByIndex(static_cast<int>(*row));
  });
  EXPECT_EQ(run(*atOnce, [&](Model& m) { m.removeItems(gone); }), expected);
  // Five rows go (the second "k3", "missing" and "k40" find none), each with its count.
  EXPECT_EQ(std::count_if(expected.begin(), expected.end(),
                          [](const std::string& line) { return line == "countChanged"; }),
            5);
  // 41 rows less 5 leaves 36. The earlier "k3" row is among them, but hasMember asks the index and
  // says no.
  EXPECT_EQ(expected.back(), "36 rows, has k3: no");
  // The first notice shows the rows after k0 went: k1 first, 40 of them.
  ASSERT_FALSE(expected.empty());
  EXPECT_TRUE(expected[0].starts_with("remove 0 0 | k1 k2 ")) << expected[0];
}

// Rows keep their original numbers while ranks close up behind each removal. With 7 rows, taking
// out 0, 3 and 6 leaves 1, 2, 4 and 5, so nth(2) is 4 and rankOf(4) is 2. The plain vector beside
// it holds the right answer in the simplest form.
TEST(RowRanksTest, NumbersFollowTheRowsStillThere) {
  // Covers a single row, and sizes just below, at and just above a power of two.
  for (std::size_t size : {1u, 2u, 7u, 8u, 9u, 64u, 100u}) {
    SCOPED_TRACE(size);
    modules::shared::RowRanks ranks(size);
    std::vector<std::size_t> present(size);
    for (std::size_t i = 0; i < size; ++i) present[i] = i;
    // Takes out every third row, then the first and the last that are left.
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < size; i += 3) out.push_back(i);
    for (std::size_t row : out) {
      ranks.remove(row);
      // Each row is listed once in out, so find always hits; erasing at end() would be undefined
      // behaviour.
      present.erase(std::find(present.begin(), present.end(), row));
      // Ends the test on a wrong count, before nth is asked for a rank that may not exist.
      ASSERT_EQ(ranks.count(), present.size());
      for (std::size_t rank = 0; rank < present.size(); ++rank) {
        EXPECT_EQ(ranks.nth(rank), present[rank]);
        EXPECT_EQ(ranks.rankOf(present[rank]), rank);
      }
    }
    for (std::size_t row = 0; row < size; ++row)
      EXPECT_EQ(ranks.present(row),
                std::find(present.begin(), present.end(), row) != present.end());
  }
}

TEST(MemberListOperationsTest, ContactRequestsCallOncePerKeyTakenFirst) {
  std::vector<std::shared_ptr<UserItem>> requests;
  for (const char* key : {"k1", "k2", "k3"}) {
    requests.push_back(std::make_shared<UserItem>());
    requests.back()->pubKey = key;
  }
  for (bool accept : {true, false}) {
    // A copy of the list, so that the second round starts with all three requests again.
    auto list = requests;
    std::vector<std::string> calls;
    // Each call takes the first row away, as the real module's list does.
    auto call = [&](const std::string& key, const std::string& id) {
      calls.push_back(key + "/" + id);
      // The list shrinks while the helper is working through it, so the keys have to be collected
      // before the first call. Walking the live list by position would go from "k1" straight to
      // "k3", since "k2" has by then moved to position 0.
      list.erase(list.begin());
    };
    if (accept) {
      modules::shared::acceptAllContactRequests(list, call);
    } else {
      modules::shared::dismissAllContactRequests(list, call);
    }
    // The second argument of each call is an empty id, hence nothing after the slash.
    EXPECT_EQ(calls, (std::vector<std::string>{"k1/", "k2/", "k3/"}));
    EXPECT_TRUE(list.empty());
  }
}

}  // namespace
