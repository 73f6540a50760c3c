/*
 * Declares the typed events the stickers service emits and the records they carry. Each constant
 * ties an event's name to its record type, so an emitter and a listener using the same constant
 * agree on both. The started and failed events, and the one that ends a market load, carry no
 * record: their arrival is the whole message. Loads report in sequence, a started event first and
 * then either done or failed.
 */
#pragma once

// The stickers service's events and their argument records. "messageSendingFailed" is the chat
// service's own event and record: the chat screens follow it whichever service emits it.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "backend/args.h"
#include "backend/event.h"
#include "services/chat/dto/stickers.h"
#include "services/chat/event_args.h"

namespace services::stickers {

using chat::StickerDto;
using chat::StickerPackDto;
using chat::StickerPackStatus;

// Pack id to pack; the iteration order is the ids' order.
using StickerPackTable = std::map<std::string, StickerPackDto, std::less<>>;

// One pack of a market load. A pack from the market's own list has isBought set when its status is
// Purchased, and isPending false; a pack known only from the pending purchases has isPending true
// and isBought false.
struct StickerPackLoadedArgs : backend::Args {
  StickerPackDto stickerPack;
  bool isInstalled = false;
  bool isBought = false;
  bool isPending = false;
};

struct RecentStickersLoadedArgs : backend::Args {
  std::vector<StickerDto> stickers;
};

// Carries a copy of the service's whole installed table, not just the packs of the latest answer.
struct InstalledStickerPacksLoadedArgs : backend::Args {
  StickerPackTable packs;
};

struct StickerPackInstalledArgs : backend::Args {
  std::string packId;
};

// On a failed send txHash is empty; error is empty when the send carried no error response.
struct StickerTransactionSentArgs : backend::Args {
  std::int64_t chainId = 0;
  std::string packId;
  std::string txHash;
  std::string error;
};

// Shared by the confirmed and the reverted event; the event itself tells which outcome it was.
struct StickerTransactionResultArgs : backend::Args {
  std::string transactionHash;
  std::string packID;
  std::string transactionType;
};

inline constexpr backend::Event<"stickerPackLoaded", StickerPackLoadedArgs> stickerPackLoaded;
inline constexpr backend::Event<"allStickerPacksLoaded"> allStickerPacksLoaded;
inline constexpr backend::Event<"allStickerPacksLoadFailed"> allStickerPacksLoadFailed;
inline constexpr backend::Event<"stickerPackInstalled", StickerPackInstalledArgs>
    stickerPackInstalled;
inline constexpr backend::Event<"loadRecentStickersStarted"> loadRecentStickersStarted;
inline constexpr backend::Event<"loadRecentStickersDone", RecentStickersLoadedArgs>
    loadRecentStickersDone;
inline constexpr backend::Event<"loadRecentStickersFailed"> loadRecentStickersFailed;
inline constexpr backend::Event<"loadInstalledStickerPacksStarted">
    loadInstalledStickerPacksStarted;
inline constexpr backend::Event<"loadInstalledStickerPacksDone", InstalledStickerPacksLoadedArgs>
    loadInstalledStickerPacksDone;
inline constexpr backend::Event<"loadInstalledStickerPacksFailed"> loadInstalledStickerPacksFailed;
using chat::messageSendingFailed;
inline constexpr backend::Event<"stickerTransactionSent", StickerTransactionSentArgs>
    stickerTransactionSent;
inline constexpr backend::Event<"stickerTransactionConfirmed", StickerTransactionResultArgs>
    stickerTransactionConfirmed;
inline constexpr backend::Event<"stickerTransactionReverted", StickerTransactionResultArgs>
    stickerTransactionReverted;

}  // namespace services::stickers
