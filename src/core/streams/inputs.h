#pragma once

#include <cstdint>
#include <string_view>

namespace core::streams {

// A byte input stream. Every stream of the program is a memory stream: it reads
// a text in place, without copying it, so the text must outlive the stream.
// The reading calls are inline; the slow paths run only at the end of the span.
class InputStream {
 public:
  InputStream() = default;

  // Whether another byte can be had.
  bool readable() const { return start_ != end_ || readableSlow(); }

  // The next byte, not consumed. The caller has seen readable() say yes.
  std::uint8_t peekByte() const {
    if (start_ != end_) return *start_;
    return peekByteSlow();
  }

  // Consumes one byte. The caller has seen readable() say yes.
  void advance() {
    if (start_ == end_) fetchNextSpan();
    ++start_;
  }

  // Returns the next byte and consumes it.
  std::uint8_t readByte() {
    if (start_ == end_) fetchNextSpan();
    return *start_++;
  }

  // Bytes consumed since the stream began.
  std::int64_t position() const { return spanEndPos_ - (end_ - start_); }

  // The unread bytes of the current span, for readers that scan runs in place.
  const std::uint8_t* spanStart() const { return start_; }
  const std::uint8_t* spanEnd() const { return end_; }
  // Consumes the bytes up to `to`, which lies inside the current span.
  void consumeTo(const std::uint8_t* to);

 private:
  friend InputStream newMemoryInputStream(std::string_view text);

  bool readableSlow() const;
  [[noreturn]] std::uint8_t peekByteSlow() const;
  void fetchNextSpan();

  const std::uint8_t* start_ = nullptr;
  const std::uint8_t* end_ = nullptr;
  std::int64_t spanEndPos_ = 0;
};

// A stream over the text's bytes, read in place (an empty text gives the null span).
InputStream newMemoryInputStream(std::string_view text);

}  // namespace core::streams
