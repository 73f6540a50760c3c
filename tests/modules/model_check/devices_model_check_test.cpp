// The devices screen's list through the model check (tests/support/model_check.h), over the
// real bridge offscreen, driven by random operations on a few ids (two rows may share one) from
// a fixed seed. The bridge is model_check_test.cpp's, in the same program.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/main/profile_section/devices/model.h"
#include "support/model_check.h"

namespace {

using Lines = std::vector<std::string>;
using test_support::coin;
using test_support::ModelCheck;
using test_support::pick;
using test_support::Random;
using test_support::upTo;

namespace dv = modules::main::profile_section::devices;

[[maybe_unused]] const bool covered = test_support::coverModels({&dv::Model::staticClassInfo()});

const std::vector<std::string> ids{"", "a", "b", "c"};
const std::vector<std::string> names{"", "Laptop", "Phone"};

std::shared_ptr<dv::InstallationDto> installation(Random& r) {
  auto out = std::make_shared<dv::InstallationDto>();
  out->id = pick(r, ids);
  out->identity = pick(r, names);
  out->version = upTo(r, 3);
  out->enabled = coin(r);
  out->timestamp = upTo(r, 3) * 1000;
  out->metadata = {pick(r, names), coin(r) ? "linux" : "ios", pick(r, names)};
  return out;
}

TEST(DevicesModelCheck, TheDeviceList) {
  auto model = dispatch::make<dv::Model>();
  ModelCheck check(*model);
  check.drive(
      {{"setItems",
        [&](Random& r) {
          std::vector<dv::DeviceItem> rows;
          for (int i = upTo(r, 4); i > 0; --i) rows.push_back({installation(r), coin(r)});
          model->setItems(std::move(rows));
        }},
       {"addItem",
        [&](Random& r) {
          model->addItem({installation(r), coin(r)});
        }},
       {"updateItem", [&](Random& r) { model->updateItem(installation(r)); }},
       {"removeItemById", [&](Random& r) { model->removeItemById(pick(r, ids)); }},
       {"updateItemName", [&](Random& r) { model->updateItemName(pick(r, ids), pick(r, names)); }},
       {"updateItemEnabled", [&](Random& r) { model->updateItemEnabled(pick(r, ids), coin(r)); }}},
      300, 20261228);
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

}  // namespace
