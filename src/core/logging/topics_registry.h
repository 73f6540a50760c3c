#pragma once

#include <cstdint>
#include <string_view>

#include "core/logging/sink_filter.h"

namespace core::logging {

// The platform's id of the calling thread, cached per thread.
int64_t getThreadId();

// The id of the thread that ran the program's start-up.
int64_t mainThreadId();

// Enters a topic under its name (replacing an entry of that name); main thread only.
TopicPair* registerLogTopic(std::string_view name, TopicPair& settings);

// Enters every topic of topics::all, in order.
void registerLogTopics();

// The settings pair entered under a name, or null.
TopicPair* registeredLogTopic(std::string_view name);
size_t registeredLogTopicCount();

}  // namespace core::logging
