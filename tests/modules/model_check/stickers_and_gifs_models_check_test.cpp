// The sticker lists and the GIF picker's columns through the model check (tests/support/
// model_check.h), over the real bridge offscreen: first the fault it found (a flag update
// changed every row of a pack and announced only the first), then each driven by random
// operations with small values from a fixed seed; every pack row's own sticker list is checked
// with its row. The bridge is model_check_test.cpp's, in the same program.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/main/gifs/gif_column_model.h"
#include "modules/main/stickers/sticker_list.h"
#include "modules/main/stickers/sticker_pack_list.h"
#include "support/model_check.h"

namespace {

using Lines = std::vector<std::string>;
using test_support::coin;
using test_support::ModelCheck;
using test_support::pick;
using test_support::Random;
using test_support::upTo;

namespace stickers = modules::main::stickers;
namespace gifs = modules::main::gifs;

constexpr int kSteps = 300;
constexpr std::uint32_t kSeed = 20250611;

[[maybe_unused]] const bool covered = test_support::coverModels(
    {&stickers::StickerPackList::staticClassInfo(), &stickers::StickerList::staticClassInfo(),
     &gifs::GifColumnModel::staticClassInfo()});

const std::vector<std::string> packIds{"P", "Q", "R"};
const std::vector<std::string> hashes{"h1", "h2", "h3", "h4"};

stickers::StickerItem sticker(Random& r) {
  return stickers::initStickerItem(pick(r, hashes), pick(r, packIds), "https://s.invalid/");
}

// A pack row as the stickers module adds it, with a sticker list of its own.
void addPack(stickers::StickerPackList& packs, const std::string& id,
             std::vector<stickers::StickerItem> items, bool installed) {
  auto pack = stickers::initStickerPackItem(id, "Pack " + id, "author", core::types::UInt256(1), "",
                                            items, "");
  packs.addStickerPackToList(pack, dispatch::make<stickers::StickerList>(items), installed,
                             installed, false);
}

// ---- the fault it found ----

TEST(StickersAndGifsModelsCheck, AFlagUpdateAnnouncesEveryRowOfThePack) {
  auto packs = dispatch::make<stickers::StickerPackList>();
  addPack(*packs, "P", {}, false);
  addPack(*packs, "Q", {}, false);
  addPack(*packs, "P", {}, true);  // the market's row of an installed pack, now at the top
  ModelCheck check(*packs);
  check.run("updateStickerPackInList", [&] { packs->updateStickerPackInList("P", false, true); });
  check.run("installed again", [&] { packs->updateStickerPackInList("P", true, false); });
  EXPECT_EQ(check.faults(), Lines{});
  packs->release();
}

// ---- driven at random ----

TEST(StickersAndGifsModelsCheck, ThePacksWithTheirStickers) {
  auto packs = dispatch::make<stickers::StickerPackList>();
  ModelCheck check(*packs);
  check.drive(
      {{"addStickerPackToList",
        [&](Random& r) {
          std::vector<stickers::StickerItem> items;
          for (int i = upTo(r, 2); i > 0; --i) items.push_back(sticker(r));
          addPack(*packs, pick(r, packIds), items, coin(r));
        }},
       {"updateStickerPackInList",
        [&](Random& r) { packs->updateStickerPackInList(pick(r, packIds), coin(r), coin(r)); }},
       {"findStickersById", [&](Random& r) { packs->findStickersById(pick(r, packIds)); }}},
      kSteps / 3, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  packs->release();
}

TEST(StickersAndGifsModelsCheck, TheRecentStickers) {
  auto recent = dispatch::make<stickers::StickerList>();
  ModelCheck check(*recent);
  check.drive({{"addStickerToList", [&](Random& r) { recent->addStickerToList(sticker(r)); }},
               {"removeStickerFromList",
                [&](Random& r) { recent->removeStickerFromList(pick(r, packIds)); }},
               {"clear",
                [&](Random& r) {
                  if (upTo(r, 5) == 0) recent->clear();
                }}},
              kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  recent->release();
}

TEST(StickersAndGifsModelsCheck, TheGifColumns) {
  auto column = dispatch::make<gifs::GifColumnModel>();
  ModelCheck check(*column);
  check.drive({{"setNewData",
                [&](Random& r) {
                  std::vector<services::gif::GifDto> dealt;
                  for (int i = upTo(r, 3); i > 0; --i)
                    dealt.push_back({pick(r, hashes), pick(r, packIds), "https://g.invalid/",
                                     "https://t.invalid/", upTo(r, 200), false});
                  column->setNewData(gifs::dealGifColumns(dealt).a);
                }}},
              kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  column->release();
}

}  // namespace
