#pragma once

// The local image server's certificate.

#include <chrono>
#include <string>

namespace standin {

// A self-signed X.509 certificate for "localhost" as PEM text, valid for a year from `now`.
// Each call draws a fresh Ed25519 key and forgets it once the certificate is signed.
std::string makeLocalhostCertificate(
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

}  // namespace standin
