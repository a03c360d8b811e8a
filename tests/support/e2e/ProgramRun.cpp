/*
 * Runs the built program as a child process in a given directory, with standard input from
 * /dev/null, output and errors sent to files there, and SDL_VIDEODRIVER forced to dummy. The
 * parent polls every 5 ms, may send one signal after a delay or once a file appears, and kills the
 * child when the timeout passes. It returns the exit status, the captured text, wall and CPU time
 * and peak memory. RunDirectory can copy FRAYMARK_RUN_DIR into its directory, and lines splits
 * captured text.
 */
#include "support/e2e/ProgramRun.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

// The copy is recursive and overwrites files already present at path().
RunDirectory::RunDirectory(bool copyRunDir) {
    if (copyRunDir)
        fs::copy(FRAYMARK_RUN_DIR, path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

namespace {
std::string slurp(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
} // namespace

ProgramResult runProgram(const std::string& dir, const std::vector<std::string>& args,
                         double timeoutSeconds, int signalNumber, double signalAfterSeconds,
                         const std::string& signalOnceExists) {
    std::string outPath = dir + "/.stdout";
    std::string errPath = dir + "/.stderr";
    // All that allocates comes before the fork: runs may go side by side from several threads,
    // and the child of a threaded process may only call what is safe after a fork.
    std::string program = FRAYMARK_PROGRAM;
    // execve takes char*, hence the const_cast; the strings stay alive in program and args until
    // execve.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    // Any inherited SDL_VIDEODRIVER is dropped before dummy is added, so the child sees exactly
    // one.
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (std::string(*variable).rfind("SDL_VIDEODRIVER=", 0) != 0)
            environment.push_back(*variable);
    environment.push_back("SDL_VIDEODRIVER=dummy");
    std::vector<char*> envp;
    // environment is complete before pointers are taken, so no reallocation can move the strings.
    for (std::string& variable : environment)
        envp.push_back(&variable[0]);
    envp.push_back(nullptr);
    auto started = std::chrono::steady_clock::now();
    pid_t pid = fork();
    // In the child a failed chdir exits 127 like a failed execve, and _exit skips the parent's
    // exit handlers and buffered output.
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0)
            _exit(127);
        int in = open("/dev/null", O_RDONLY);
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    ProgramResult result;
    int status = 0;
    struct rusage usage {};
    for (;;) {
        // With WNOHANG, wait4 returns 0 while the child runs; usage is filled once it is reaped.
        pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid)
            break;
        double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // The signal goes out once, since signalNumber is cleared; with signalOnceExists set it
        // also waits for that file in dir.
        if (signalNumber != 0 && elapsed > signalAfterSeconds &&
            (signalOnceExists.empty() || fs::exists(fs::path(dir) / signalOnceExists))) {
            kill(pid, signalNumber);
            signalNumber = 0;
        }
        // After SIGKILL the blocking wait4 reaps the child and gets its usage.
        if (elapsed > timeoutSeconds) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    result.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // CPU time is user plus system time of the reaped child.
    result.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 +
                        usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
    // ru_maxrss is in kilobytes on Linux, so dividing by 1024 gives megabytes.
    result.peakMegabytes = usage.ru_maxrss / 1024.0;
    // A child ended by a signal, including a timeout kill, reports −1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = slurp(outPath);
    result.err = slurp(errPath);
    // The capture files are removed so that only the program's own files stay in dir.
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return result;
}

// getline drops each newline, a final newline adds no empty line, and empty text gives an empty
// vector.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line))
        result.push_back(line);
    return result;
}
