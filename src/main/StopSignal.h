#ifndef FRAYMARK_MAIN_STOPSIGNAL_H
#define FRAYMARK_MAIN_STOPSIGNAL_H

#include <chrono>
#include <string>

/// Turns an interrupt or a termination signal into a request to stop the battle, which the main
/// loop looks at once a frame. Should the program not stop within a grace time (a script that
/// never returns, a blocking read), it ends itself from the signal handler. A signal is always
/// reported: should the program end by itself after one, it ends with the signal's status.
class StopSignal {
public:
    /// Handles SIGINT and SIGTERM from now on. SDL's video start-up keeps a handler that is
    /// already there, but re-installs it with restarting system calls: install again after it.
    static void install();
    /// The signal that asked to stop, or 0.
    static int received();
    /// Writes the one line that tells why the program stops to standard error; the exit status
    /// to end with is statusFor(received()).
    static void report();
    /// From now on a signal no longer means the battle has no results: the teardown that
    /// follows them (a script's finalizers) may still be stopped.
    static void noteResultsWritten();
    /// The program ends (`cause`: "the results", "the error", "os.exit(3)"), and the rest of the
    /// process, the teams' finalizers included, may take at most `bound`: past it the program
    /// ends with `status` after one line on standard error, or, after a signal, as the signal
    /// asks. What the program wrote so far is flushed first, so that cutting the end loses none
    /// of it. Called again while the program ends, the bound and the line already set hold; only
    /// the status becomes the new one, and the program ends with it however it ends (a bot's
    /// os.exit in a finalizer at the close).
    static void limitTheEnd(std::chrono::milliseconds bound, const std::string& cause, int status);
    /// Whether the program is ending: limitTheEnd was called.
    static bool ending();
    /// The shell's convention: 128 plus the signal's number.
    static int statusFor(int signalNumber);
    /// Seconds the program is given to stop by itself.
    static const unsigned kGraceSeconds = 2;

    /// Tests: forget a received signal and put the default handlers back.
    static void reset();
};

#endif
