#include "main/StopSignal.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <sys/time.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t stopSignal = 0;
volatile std::sig_atomic_t reported = 0;
volatile std::sig_atomic_t resultsWritten = 0;
volatile std::sig_atomic_t endLimited = 0;
/// The status the program ends with, should its end's bound end it.
volatile std::sig_atomic_t endStatus = 0;
/// The status changed while the program ended: it ends with endStatus however it ends.
volatile std::sig_atomic_t endStatusChanged = 0;
/// The line the handler writes when the end's bound ends the program.
char endLine[256];
std::size_t endLineLength = 0;

void writeLine(const char* text, std::size_t length) {
    // Nothing more can be done about a standard error that does not take the line.
    ssize_t written = write(STDERR_FILENO, text, length);
    (void)written;
}

/// Only what is safe in a signal handler: the line for a signal the program did not report.
void writeSignalLine() {
    static const char none[] = "Fraymark: stopped by a signal; no results written\n";
    static const char kept[] = "Fraymark: stopped by a signal after the results were written\n";
    if (resultsWritten)
        writeLine(kept, sizeof(kept) - 1);
    else
        writeLine(none, sizeof(none) - 1);
}

/// What the program wrote so far goes out before an end that may be cut short.
void flushOutput() {
    std::cout.flush();
    std::fflush(nullptr);
}

void setTimer(long long microseconds) {
    itimerval timer{};
    timer.it_value.tv_sec = static_cast<time_t>(microseconds / 1000000);
    timer.it_value.tv_usec = static_cast<suseconds_t>(microseconds % 1000000);
    setitimer(ITIMER_REAL, &timer, nullptr);
}

/// Sets the timer to end in `microseconds`, unless it already ends sooner.
void endNoLaterThan(long long microseconds) {
    itimerval left{};
    getitimer(ITIMER_REAL, &left);
    long long running = left.it_value.tv_sec * 1000000LL + left.it_value.tv_usec;
    if (running == 0 || running > microseconds)
        setTimer(std::max(microseconds, 1LL));
}

/// The signals whose handlers read what the program sets.
sigset_t handledSignals(bool alarm) {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    if (alarm)
        sigaddset(&signals, SIGALRM);
    return signals;
}

/// The grace time or the end's bound is over.
void endNow(int) {
    if (stopSignal == 0 && endLimited) {
        writeLine(endLine, endLineLength);
        _exit(endStatus);
    }
    if (!reported)
        writeSignalLine();
    _exit(StopSignal::statusFor(stopSignal));
}

// A second signal (timeout sends one to the program and one to its group) changes nothing:
// the grace time already runs.
void onStop(int signalNumber) {
    if (stopSignal != 0)
        return;
    stopSignal = signalNumber;
    // The grace time, unless the end's bound comes first.
    endNoLaterThan(StopSignal::kGraceSeconds * 1000000LL);
}

/// The last word at the exit: a signal the program did not report ends it with the signal's
/// status, even when it would have ended well by itself within the grace time.
void atExit() {
    sigset_t stops = handledSignals(false);
    sigprocmask(SIG_BLOCK, &stops, nullptr);
    if (stopSignal != 0 && !reported) {
        writeSignalLine();
        _exit(StopSignal::statusFor(stopSignal));
    }
    // The exit began with another status than the one asked for since.
    if (endStatusChanged) {
        flushOutput();
        _exit(endStatus);
    }
    // What follows is no longer the program's (a sanitizer's leak check): it is not cut short.
    setTimer(0);
}

void handle(int signalNumber, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read that waits for a key gives up, so the loop gets to stop.
    action.sa_flags = 0;
    sigaction(signalNumber, &action, nullptr);
}

} // namespace

void StopSignal::install() {
    // Once, and before the game exists: the exit runs it after the game's teardown.
    static const bool registered = std::atexit(atExit) == 0;
    (void)registered;
    handle(SIGINT, onStop);
    handle(SIGTERM, onStop);
    handle(SIGALRM, endNow);
}

int StopSignal::received() {
    return stopSignal;
}

void StopSignal::report() {
    std::string name = stopSignal == SIGINT    ? "SIGINT"
                       : stopSignal == SIGTERM ? "SIGTERM"
                                               : "signal " + std::to_string(stopSignal);
    std::string line = "Fraymark: stopped by " + name + "; no results written\n";
    writeLine(line.data(), line.size());
    reported = 1;
}

void StopSignal::noteResultsWritten() {
    resultsWritten = 1;
}

void StopSignal::limitTheEnd(std::chrono::milliseconds bound, const std::string& cause,
                             int status) {
    flushOutput();
    std::ostringstream text;
    text << "[Lua] Finalizers still ran " << bound.count() / 1000.0 << " s after " << cause
         << "; the program ends without the rest of them\n";
    std::string line = text.str();
    // The handlers read what is set here.
    sigset_t handled = handledSignals(true);
    sigset_t before;
    sigprocmask(SIG_BLOCK, &handled, &before);
    if (endLimited) {
        endStatusChanged = endStatusChanged || status != endStatus;
        endStatus = status;
    } else {
        endLineLength = std::min(line.size(), sizeof(endLine));
        std::memcpy(endLine, line.data(), endLineLength);
        endStatus = status;
        endLimited = 1;
        // A signal's grace time that already runs is left as it is when it ends first.
        endNoLaterThan(std::chrono::duration_cast<std::chrono::microseconds>(bound).count());
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

bool StopSignal::ending() {
    return endLimited;
}

int StopSignal::statusFor(int signalNumber) {
    return 128 + signalNumber;
}

void StopSignal::reset() {
    setTimer(0);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGALRM, SIG_DFL);
    stopSignal = 0;
    reported = 0;
    resultsWritten = 0;
    endLimited = 0;
    endStatus = 0;
    endStatusChanged = 0;
}
