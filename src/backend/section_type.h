#pragma once

#include <cstdint>

namespace backend {

// The kind of a main-window section.
enum class SectionType : std::uint8_t {
  HomePage = 0,
  Wallet = 1,
  Chat = 2,
  Community = 3,
  ProfileSettings = 4,
  QrCodeScanner = 5,
  CommunitiesPortal = 6,
  LoadingSection = 7,
  Swap = 8,
  Market = 9,
  Browser = 10,
};

}  // namespace backend
