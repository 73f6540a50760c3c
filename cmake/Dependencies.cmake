# Libraries from Debian 12 packages (scripts/packages.txt installs them).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(CURL REQUIRED)
pkg_check_modules(RE2 REQUIRED IMPORTED_TARGET re2)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc)
pkg_check_modules(CRYPTOPP REQUIRED IMPORTED_TARGET libcrypto++)
# Crypto++ is linked from its static archive: as a shared library it costs every start some
# 8,000 symbol look-ups (its vtables point at its own functions through exported names), for the
# few digests and keys we use. Each library that links it keeps its copy to itself.
find_library(CRYPTOPP_STATIC_LIBRARY NAMES libcrypto++.a libcryptopp.a
  HINTS ${CRYPTOPP_LIBRARY_DIRS} REQUIRED)
add_library(cryptopp_static INTERFACE)
target_include_directories(cryptopp_static INTERFACE ${CRYPTOPP_INCLUDE_DIRS})
target_link_libraries(cryptopp_static INTERFACE ${CRYPTOPP_STATIC_LIBRARY} Threads::Threads)
target_link_options(cryptopp_static INTERFACE
  "LINKER:--exclude-libs,${CMAKE_STATIC_LIBRARY_PREFIX}crypto++${CMAKE_STATIC_LIBRARY_SUFFIX}")

pkg_check_modules(QRCODEGEN REQUIRED IMPORTED_TARGET qrcodegencpp)

if(MIRVOK_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(MIRVOK_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
