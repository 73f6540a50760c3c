// The image server's certificate, read back by OpenSSL: a self-signed certificate for
// "localhost" that verifies with its own key, valid for a year, a fresh key each time.

#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <chrono>
#include <memory>
#include <string>

#include "standin_fixture.h"
#include "tls_certificate.h"

namespace standin_test {
namespace {

using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;
using std::chrono::system_clock;

// Gives a null pointer when the text holds no readable PEM certificate, so callers assert on the
// result before using it. The BIO reads `pem` in place without copying, which is fine because it
// is gone before this returns.
Certificate parse(const std::string& pem) {
  std::unique_ptr<BIO, decltype(&BIO_free)> in(
      BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
  return Certificate(PEM_read_bio_X509(in.get(), nullptr, nullptr, nullptr), X509_free);
}

// A name without a common name leaves the zeroed buffer untouched and gives an empty string.
std::string commonName(const X509_NAME* name) {
  char text[256] = {};
  X509_NAME_get_text_by_NID(const_cast<X509_NAME*>(name), NID_commonName, text, sizeof text);
  return text;
}

// Works only for key types that have a raw form of at most 64 bytes, such as Ed25519 with its 32;
// others give an empty string.
std::string publicKey(const X509* certificate) {
  const EVP_PKEY* key = X509_get0_pubkey(certificate);
  unsigned char bytes[64];
  std::size_t size = sizeof bytes;
  if (key == nullptr || EVP_PKEY_get_raw_public_key(key, bytes, &size) != 1) return {};
  return std::string(reinterpret_cast<const char*>(bytes), size);
}

system_clock::time_point at(int year, int month, int day) {
  return std::chrono::sys_days(std::chrono::year(year) / month / day);
}

// Seconds from `from` to the certificate time `time` (negative when it is earlier).
long long secondsFrom(system_clock::time_point from, const ASN1_TIME* time) {
  const std::time_t start = system_clock::to_time_t(from);
  std::unique_ptr<ASN1_TIME, decltype(&ASN1_TIME_free)> base(ASN1_TIME_set(nullptr, start),
                                                             ASN1_TIME_free);
  int days = 0, seconds = 0;
  // The -1 for a failed comparison equals neither offset the test expects, 0 and 31536000, so a
  // failure cannot pass as a match.
  if (ASN1_TIME_diff(&days, &seconds, base.get(), time) != 1) return -1;
  return days * 86400LL + seconds;
}

TEST(StandinCertificate, IsASelfSignedLocalhostCertificateValidForAYear) {
  // Both sides of 2050, where certificates change from UTCTime to GeneralizedTime.
  for (const system_clock::time_point now :
       {system_clock::now(), at(2049, 6, 1), at(2050, 1, 2), at(2130, 3, 4)}) {
    const std::string pem = standin::makeLocalhostCertificate(now);
    const Certificate certificate = parse(pem);
    ASSERT_NE(certificate, nullptr) << pem;
    // X.509 versions are encoded from zero, so 2 means version 3.
    EXPECT_EQ(X509_get_version(certificate.get()), 2);
    EXPECT_EQ(commonName(X509_get_subject_name(certificate.get())), "localhost");
    EXPECT_EQ(X509_NAME_cmp(X509_get_subject_name(certificate.get()),
                            X509_get_issuer_name(certificate.get())),
              0);
    EXPECT_EQ(X509_verify(certificate.get(), X509_get0_pubkey(certificate.get())), 1);
    // Certificate times hold whole seconds while the system clock is finer, so the fraction is
    // dropped before comparing.
    const auto from = std::chrono::floor<std::chrono::seconds>(now);
    EXPECT_EQ(secondsFrom(from, X509_get0_notBefore(certificate.get())), 0);
    // The year is a fixed 365 days: from 1 June 2049 it ends on 1 June 2050, so that one
    // certificate spans the change of time format.
    EXPECT_EQ(secondsFrom(from, X509_get0_notAfter(certificate.get())), 365LL * 86400);
  }
}

TEST(StandinCertificate, EachCertificateHasItsOwnKey) {
  const Certificate first = parse(standin::makeLocalhostCertificate());
  const Certificate second = parse(standin::makeLocalhostCertificate());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(publicKey(first.get()).size(), 32u);
  EXPECT_NE(publicKey(first.get()), publicKey(second.get()));
  // A tampered certificate no longer verifies with its key.
  std::string pem = standin::makeLocalhostCertificate();
  const Certificate original = parse(pem);
  ASSERT_NE(original, nullptr);
  // Starting from null makes OpenSSL allocate the buffer, which is freed below.
  unsigned char* der = nullptr;
  const int size = i2d_X509(original.get(), &der);
  ASSERT_GT(size, 100);
  der[size / 2] ^= 0x01;
  // Decoding advances the pointer it is given, so a second one is passed and `der` still points to
  // the start for the free.
  const unsigned char* read = der;
  Certificate tampered(d2i_X509(nullptr, &read, size), X509_free);
  OPENSSL_free(der);
  // The flipped bit may break the encoding itself; a null result then counts as refused.
  if (tampered != nullptr) {
    // Checked against the original's key, since the flip could have landed in the copy's own key.
    EXPECT_NE(X509_verify(tampered.get(), X509_get0_pubkey(original.get())), 1);
  }
}

TEST(StandinCertificate, TheExportGivesOneCertificatePerRun) {
  const std::string text = take(ImageServerTLSCert());
  // As each generated certificate has a fresh key, equal text shows that the second call returned
  // the first one's certificate.
  EXPECT_EQ(take(ImageServerTLSCert()), text);
  EXPECT_NE(parse(text), nullptr) << text;
}

}  // namespace
}  // namespace standin_test
