#ifndef FRAYMARK_TESTS_SUPPORT_E2E_PROGRAMRUN_H
#define FRAYMARK_TESTS_SUPPORT_E2E_PROGRAMRUN_H

#include "support/TempDirectory.h"

#include <map>
#include <string>
#include <vector>

/// A fresh working directory for one run of the real program, removed when it goes away.
class RunDirectory : public TempDirectory {
public:
    /// Empty, or a copy of the build's run directory when copyRunDir is set.
    explicit RunDirectory(bool copyRunDir = false);
};

/// What one run of the program gave.
struct ProgramResult {
    int status = -1;          ///< exit status, or -1 when it did not exit normally
    std::string out;          ///< standard output
    std::string err;          ///< standard error
    double wallSeconds = 0;   ///< elapsed time
    double cpuSeconds = 0;    ///< user + system time of the program
    double peakMegabytes = 0; ///< the program's largest resident size
};

/// Runs the program headless in `dir` with the arguments, standard input closed; kills it
/// after timeoutSeconds. With a signal number, sends it that signal after signalAfterSeconds
/// and, with signalOnceExists, not before that file exists in `dir` (the program got there).
ProgramResult runProgram(const std::string& dir, const std::vector<std::string>& args,
                         double timeoutSeconds = 120, int signalNumber = 0,
                         double signalAfterSeconds = 0, const std::string& signalOnceExists = "");

/// Lines of a text, without their line ends.
std::vector<std::string> lines(const std::string& text);

#endif
