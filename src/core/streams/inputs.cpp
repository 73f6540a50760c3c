#include "core/streams/inputs.h"

#include "core/streams/defect.h"

namespace core::streams {

namespace {

[[noreturn]] void inputsAssert(const char* text) { assertionFailed(text); }

}  // namespace

InputStream newMemoryInputStream(std::string_view text) {
  InputStream s;
  if (!text.empty()) {
    s.start_ = reinterpret_cast<const std::uint8_t*>(text.data());
    s.end_ = s.start_ + text.size();
  }
  s.spanEndPos_ = static_cast<std::int64_t>(text.size());
  return s;
}

// A memory stream has no page buffers behind its span: once the span is read,
// the input has ended for good.
bool InputStream::readableSlow() const {
  return false;
}

std::uint8_t InputStream::peekByteSlow() const {
  inputsAssert("inputs(268, 3) `s.buffers != nil`");
}

void InputStream::fetchNextSpan() {
  if (start_ > end_) {
    inputsAssert(
        "inputs(269, 3) `s.span.startAddr <= s.span.endAddr` Buffer overrun in previous read!");
  }
  inputsAssert("inputs(268, 3) `s.buffers != nil`");
}

void InputStream::consumeTo(const std::uint8_t* to) {
  if (to < start_ || to > end_) inputsAssert("inputs(278, 3) `s.span.hasRunway`");
  start_ = to;
}

}  // namespace core::streams
