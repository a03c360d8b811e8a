#include "main/StopSignal.h"

#include <csignal>
#include <string>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t stopSignal = 0;
volatile std::sig_atomic_t reported = 0;
volatile std::sig_atomic_t resultsWritten = 0;

void writeLine(const char* text, std::size_t length) {
    // Nothing more can be done about a standard error that does not take the line.
    ssize_t written = write(STDERR_FILENO, text, length);
    (void)written;
}

/// Only what is safe in a signal handler: the program did not stop within the grace time.
void endNow(int) {
    static const char none[] = "Fraymark: stopped by a signal; no results written\n";
    static const char kept[] = "Fraymark: stopped by a signal after the results were written\n";
    if (!reported) {
        if (resultsWritten)
            writeLine(kept, sizeof(kept) - 1);
        else
            writeLine(none, sizeof(none) - 1);
    }
    _exit(StopSignal::statusFor(stopSignal));
}

// A second signal (timeout sends one to the program and one to its group) changes nothing:
// the grace time already runs.
void onStop(int signalNumber) {
    if (stopSignal != 0)
        return;
    stopSignal = signalNumber;
    alarm(StopSignal::kGraceSeconds);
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

int StopSignal::statusFor(int signalNumber) {
    return 128 + signalNumber;
}

void StopSignal::reset() {
    alarm(0);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGALRM, SIG_DFL);
    stopSignal = 0;
    reported = 0;
    resultsWritten = 0;
}
