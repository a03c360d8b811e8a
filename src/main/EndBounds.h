#ifndef FRAYMARK_MAIN_ENDBOUNDS_H
#define FRAYMARK_MAIN_ENDBOUNDS_H

#include <chrono>

#if defined(__SANITIZE_ADDRESS__)
#define FRAYMARK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FRAYMARK_ASAN 1
#endif
#endif

/// How long the end of the program may take, from the moment it begins to end ("Exit ok .", a
/// bot's os.exit, an error once the scripts ran) to the end of the process, whatever the
/// scripts' finalizers do. Eight seconds run some seven million raising finalizers; the
/// address sanitizer makes each raised error about five times as slow, and its build must still
/// run well over a million.
namespace EndBounds {
#ifdef FRAYMARK_ASAN
/// What the teams' states share to run their finalizers before they close.
constexpr std::chrono::milliseconds kStates{26000};
/// The end of the process at the latest.
constexpr std::chrono::milliseconds kProcess{29500};
#else
constexpr std::chrono::milliseconds kStates{8000};
constexpr std::chrono::milliseconds kProcess{9500};
#endif
} // namespace EndBounds

#endif
