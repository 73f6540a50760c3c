#pragma once

// Where a JSON string's plain run ends: the first quote, backslash or control character
// from `from`, or `end`. Sixteen bytes are tested at a time, since the strings of the
// backend's long replies (chat keys, ids) run to a hundred bytes and more.

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace core::json {

// The bytes a string cannot hold as they are: the writer escapes exactly these.
constexpr bool endsStringRun(std::uint8_t c) {
  return c == '"' || c == '\\' || c < 0x20;
}

inline const std::uint8_t* findStringStop(const std::uint8_t* from, const std::uint8_t* end) {
  const std::uint8_t* q = from;
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i lastControl = _mm_set1_epi8(0x1F);
  while (end - q >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    // A byte is a control character when the larger of it and 0x1F is 0x1F.
    const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(bytes, lastControl), lastControl);
    const __m128i stops = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)), control);
    const int mask = _mm_movemask_epi8(stops);
    if (mask != 0) return q + __builtin_ctz(static_cast<unsigned>(mask));
    q += 16;
  }
#endif
  while (q != end && !endsStringRun(*q)) ++q;
  return q;
}

}  // namespace core::json
