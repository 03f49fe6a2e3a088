#pragma once

// CARDSHELL_ADDRESS_SANITIZER is 1 in a build instrumented by AddressSanitizer: g++ says so with
// __SANITIZE_ADDRESS__, clang only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define CARDSHELL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CARDSHELL_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef CARDSHELL_ADDRESS_SANITIZER
#define CARDSHELL_ADDRESS_SANITIZER 0
#endif
