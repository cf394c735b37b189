// OVT_ADDRESS_SANITIZER is defined where the build runs under
// AddressSanitizer: gcc tells by a macro of its own, clang by a feature test.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define OVT_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OVT_ADDRESS_SANITIZER 1
#endif
#endif
