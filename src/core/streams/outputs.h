#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "core/streams/buffers.h"

namespace core::streams {

struct OutputStream;

// Device operations of a stream that writes somewhere other than memory.
struct OutputStreamVTable {
  // Writes bytes to the device; with no bytes it pushes out what the pages hold.
  void (*writeSync)(OutputStream& s, const std::byte* bytes, size_t length) = nullptr;
  void (*flushSync)(OutputStream& s) = nullptr;
  void (*closeSync)(OutputStream& s) = nullptr;
};

// Bytes appended into a queue of fixed-size pages, so appending never moves
// what was already written. The writer fills `span` (the free bytes of the last
// page) directly; the page logic runs only when the span is used up.
struct OutputStream {
  const OutputStreamVTable* vtable = nullptr;  // null for a memory stream
  std::unique_ptr<PageBuffers> buffers;        // null for a stream that writes straight through
  PageSpan span;
  int64_t spanEndPos = 0;  // stream position at span.endAddr
  int64_t extCursorsCount = 0;

  int64_t position() const { return spanEndPos - span.len(); }
};

inline constexpr int64_t memoryPageSize = 4064;

// A memory stream: no device, pages of 4064 bytes.
OutputStream newMemoryOutputStream();

void writeByteSlow(OutputStream& s, std::byte b);
void writeBytesSlow(OutputStream& s, const std::byte* bytes, size_t length);

inline void writeByte(OutputStream& s, std::byte b) {
  if (s.span.hasRunway()) {
    *s.span.startAddr++ = b;
  } else {
    writeByteSlow(s, b);
  }
}

inline void writeByte(OutputStream& s, char c) {
  writeByte(s, static_cast<std::byte>(c));
}

inline void writeBytes(OutputStream& s, const void* bytes, size_t length) {
  if (length <= static_cast<size_t>(s.span.len())) {
    if (length != 0) std::memcpy(s.span.startAddr, bytes, length);
    s.span.startAddr += length;
  } else {
    writeBytesSlow(s, static_cast<const std::byte*>(bytes), length);
  }
}

inline void writeString(OutputStream& s, std::string_view text) {
  writeBytes(s, text.data(), text.size());
}

void writeUnsignedDecimal(OutputStream& s, uint64_t value);

// All bytes written so far as one string; the stream is left empty.
std::string getOutput(OutputStream& s);

// Writes one run of bytes to a C stream; failures are its own to handle.
using FileWriter = void (*)(const std::byte* bytes, size_t length, std::FILE* file);

// fwrite, failures ignored.
void plainFileWriter(const std::byte* bytes, size_t length, std::FILE* file);

// Hands every byte written so far, span by span, to `writer`; the stream is
// left empty even when a write fails.
void drainToFile(std::FILE* file, OutputStream& s, FileWriter writer = plainFileWriter);

// Drops every byte written so far.
void discardOutput(OutputStream& s);

}  // namespace core::streams
