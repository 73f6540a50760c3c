// The certificate is written as DER by hand and signed with Ed25519: a few hundred
// microseconds at start-up, where OpenSSL's key generation and encoders cost milliseconds of
// provider and random-generator set-up before the first window.

#include "tls_certificate.h"

#include <cryptopp/osrng.h>
#include <cryptopp/xed25519.h>

#include <cstdint>
#include <ctime>
#include <stdexcept>
#include <string_view>

namespace standin {

namespace {

using namespace std::string_view_literals;

// Tag bytes that start a DER element. The constructed ones (0x30, 0x31, 0xa0) have bit 0x20 set
// because their content is itself a run of elements.
constexpr std::uint8_t kInteger = 0x02;
constexpr std::uint8_t kBitString = 0x03;
constexpr std::uint8_t kUtf8String = 0x0c;
constexpr std::uint8_t kUtcTime = 0x17;
constexpr std::uint8_t kGeneralizedTime = 0x18;
constexpr std::uint8_t kSequence = 0x30;
constexpr std::uint8_t kSet = 0x31;
constexpr std::uint8_t kVersionTag = 0xa0;  // [0] EXPLICIT
// 1.3.101.112 and 2.5.4.3, encoded whole.
constexpr std::string_view kEd25519Oid = "\x06\x03\x2b\x65\x70"sv;
constexpr std::string_view kCommonNameOid = "\x06\x03\x55\x04\x03"sv;

// Wraps content in one tag-length-value element. The length comes before the content, so nested
// structures are built from the inside out by nesting calls.
std::string der(std::uint8_t tag, std::string_view content) {
  std::string out(1, static_cast<char>(tag));
  const std::size_t size = content.size();
  // Lengths under 128 fit in one byte. Longer ones get a byte holding 0x80 plus the count of
  // length bytes, then those bytes, highest first: 300 becomes 82 01 2c.
  if (size < 0x80) {
    out += static_cast<char>(size);
  } else {
    std::string digits;
    for (std::size_t rest = size; rest > 0; rest >>= 8)
      digits.insert(digits.begin(), static_cast<char>(rest & 0xff));
    out += static_cast<char>(0x80 | digits.size());
    out += digits;
  }
  out += content;
  return out;
}

std::string bitString(std::string_view bytes) {
  return der(kBitString, std::string(1, '\0') + std::string(bytes));  // no unused bits
}

// UTCTime up to 2049 and GeneralizedTime from 2050 on, as certificates must write them.
std::string certificateTime(std::chrono::system_clock::time_point at) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
  std::tm utc{};
  if (gmtime_r(&seconds, &utc) == nullptr) throw std::runtime_error("cannot read the time");
  // A two-digit UTCTime year from 50 up reads as 19xx, so 2050 would come out as 1950.
  const bool shortYear = utc.tm_year + 1900 < 2050;
  // The longer format gives 15 characters plus the terminator; strftime returns the length without
  // it, so the terminator stays out of the element.
  char text[20];
  const std::size_t size =
      std::strftime(text, sizeof text, shortYear ? "%y%m%d%H%M%SZ" : "%Y%m%d%H%M%SZ", &utc);
  return der(shortYear ? kUtcTime : kGeneralizedTime, std::string_view(text, size));
}

// An X.509 name is a sequence of sets of type-and-value pairs; this one has a single set with a
// single pair.
std::string localhostName() {
  return der(kSequence, der(kSet, der(kSequence, std::string(kCommonNameOid) +
                                                     der(kUtf8String, "localhost"))));
}

std::string pem(std::string_view bytes) {
  static constexpr char digits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string encoded;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    // The cast to an unsigned byte comes first: where char is signed, a byte from 0x80 up would
    // otherwise spread ones over the higher bits of the group.
    std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16;
    if (left > 1) group |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i + 1])) << 8;
    if (left > 2) group |= static_cast<std::uint8_t>(bytes[i + 2]);
    encoded += digits[(group >> 18) & 0x3f];
    encoded += digits[(group >> 12) & 0x3f];
    // Missing bytes count as zero bits and their places are padded: a lone last byte 0xff gives
    // "/w==".
    encoded += left > 1 ? digits[(group >> 6) & 0x3f] : '=';
    encoded += left > 2 ? digits[group & 0x3f] : '=';
  }
  std::string out = "-----BEGIN CERTIFICATE-----\n";
  for (std::size_t i = 0; i < encoded.size(); i += 64) {
    out.append(encoded, i, 64);
    out += '\n';
  }
  out += "-----END CERTIFICATE-----\n";
  return out;
}

}  // namespace

std::string makeLocalhostCertificate(std::chrono::system_clock::time_point now) {
  CryptoPP::AutoSeededRandomPool random;
  CryptoPP::ed25519::Signer signer;
  signer.AccessPrivateKey().GenerateRandom(random);
  const auto& key = dynamic_cast<const CryptoPP::ed25519PrivateKey&>(signer.GetPrivateKey());
  // A view into the signer's own key, valid only while the signer lives and filled by
  // GenerateRandom above.
  const std::string_view publicKey(reinterpret_cast<const char*>(key.GetPublicKeyBytePtr()),
                                   CryptoPP::ed25519PrivateKey::PUBLIC_KEYLENGTH);

  const std::string algorithm = der(kSequence, kEd25519Oid);
  const std::string name = localhostName();
  // The field order is fixed by X.509. Version 3 is written as 2, and the same name stands as
  // issuer and subject, which makes the certificate self-signed.
  const std::string tbs =
      der(kSequence,
          der(kVersionTag, der(kInteger, "\x02"sv)) + der(kInteger, "\x01"sv) + algorithm + name +
              der(kSequence,
                  certificateTime(now) + certificateTime(now + std::chrono::hours(24 * 365))) +
              name + der(kSequence, algorithm + bitString(publicKey)));

  std::string signature(signer.MaxSignatureLength(), '\0');
  const std::size_t signed_ =
      signer.SignMessage(random, reinterpret_cast<const CryptoPP::byte*>(tbs.data()), tbs.size(),
                         reinterpret_cast<CryptoPP::byte*>(signature.data()));
  signature.resize(signed_);
  // The signature covers the exact bytes of tbs, so they go in unchanged, and the algorithm here
  // must equal the one inside tbs.
  return pem(der(kSequence, tbs + algorithm + bitString(signature)));
}

}  // namespace standin
