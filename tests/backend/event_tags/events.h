/*
 * Gives the compile checks two unrelated record types, and two events that share one of them.
 */
#pragma once

#include <memory>

#include "backend/event.h"

namespace tags {

struct CategoryArgs : backend::Args {};
struct ChannelArgs : backend::Args {};

inline constexpr backend::Event<"categoryCreated", CategoryArgs> categoryCreated;
inline constexpr backend::Event<"categoryDeleted", CategoryArgs> categoryDeleted;

}  // namespace tags
