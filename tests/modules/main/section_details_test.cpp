#include "modules/main/section_details.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/fake_dos_api.h"

namespace {

using modules::main::SectionDetails;
using modules::main::SectionType;
using modules::shared::SectionItem;
using Lines = std::vector<std::string>;

// Each signal the details emit, with what a handler reads from them at that moment.
Lines seen;
SectionDetails* watched = nullptr;

test_support::FakeDosApi& fake() {
  static test_support::FakeDosApi* instance = [] {
    static test_support::FakeDosApi f;
    f.onCall("dos_qobject_signal_emit", [](const test_support::DosCall& call) {
      seen.push_back(std::get<std::string>(call.args[1]) + " " + watched->getId() + " " +
                     std::to_string(watched->getSectionType()) + " " +
                     (watched->getJoined() ? "joined" : "not joined"));
    });
    return &f;
  }();
  return *instance;
}

SectionItem row(const std::string& id, SectionType type, bool joined) {
  SectionItem item;
  item.id = id;
  item.sectionType = type;
  item.joined = joined;
  item.name = "ignored";
  return item;
}

TEST(SectionDetailsTest, SignalsWhatChangedAfterStoringEverything) {
  fake();
  auto details = dispatch::make<SectionDetails>();
  watched = details.get();
  EXPECT_EQ(details->getId(), "");
  EXPECT_EQ(details->getSectionType(), 0);
  EXPECT_FALSE(details->getJoined());

  struct Case {
    SectionItem item;
    Lines signalled;
  };
  const Case cases[] = {
      // Type and joined equal to the stored ones: the id alone.
      {row("wallet", SectionType::HomePage, false), {"idChanged wallet 0 not joined"}},
      // All three differ: each signal already reads every new value.
      {row("0xc0", SectionType::Community, true),
       {"idChanged 0xc0 3 joined", "joinedChanged 0xc0 3 joined",
        "sectionTypeChanged 0xc0 3 joined"}},
      {row("0xc0", SectionType::Community, true), {}},  // the same row again
      {row("0xc0", SectionType::Chat, true), {"sectionTypeChanged 0xc0 2 joined"}},
      {row("0xc0", SectionType::Chat, false), {"joinedChanged 0xc0 2 not joined"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item.id);
    seen.clear();
    details->setActiveSectionData(c.item);
    EXPECT_EQ(seen, c.signalled);
  }

  // QML reads the three properties through their slots.
  EXPECT_EQ(std::get<std::string>(fake().callSlot(details->vptr(), "getId")), "0xc0");
  EXPECT_EQ(std::get<int64_t>(fake().callSlot(details->vptr(), "getSectionType")), 2);
  EXPECT_EQ(std::get<bool>(fake().callSlot(details->vptr(), "getJoined")), false);
  const auto meta = fake().metaObject(fake().object(details->vptr())->metaObject);
  ASSERT_TRUE(meta);
  EXPECT_EQ(meta->className, "SectionDetails");
  Lines names;
  for (const auto& s : meta->signals) names.push_back(s.name);
  for (const auto& s : meta->slots) names.push_back(s.name);
  for (const auto& p : meta->properties) names.push_back(p.name + ":" + p.notifySignal);
  EXPECT_EQ(names, (Lines{"idChanged", "sectionTypeChanged", "joinedChanged", "getId",
                          "getSectionType", "getJoined", "id:idChanged",
                          "sectionType:sectionTypeChanged", "joined:joinedChanged"}));
  watched = nullptr;
  details->release();
}

}  // namespace
