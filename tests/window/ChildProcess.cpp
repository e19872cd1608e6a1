/*
 * Runs a program as a child through posix_spawn, with stdout and stderr on pipes, stdin from
 * /dev/null, and the parent's environment with named variables replaced or removed. A test reads
 * stdout line by line with nextLine, drains stderr with errorOutput, waits with waitForExit, sends
 * signals, and reads memory fields from /proc. The destructor kills and reaps any child that
 * waitForExit has not seen exit, then closes both pipes. runToEnd starts a program and waits for
 * it within a timeout.
 */
#include "tests/window/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Every variable named in changes is dropped from the inherited set and comes back only when it
// has a value, so an empty value removes it.
std::vector<std::string> childEnvironment(const ChildProcess::EnvironmentChanges& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        // An entry without '=' is matched by its whole text, because find gives npos and substr
        // then keeps everything.
        if (!changes.contains(text.substr(0, text.find('=')))) entries.push_back(text);
    }
    for (const auto& [name, value] : changes) {
        if (value) entries.push_back(name + "=" + *value);
    }
    return entries;
}

// The pointers point into the strings, so the vector must outlive their use and must not grow. The
// closing nullptr ends the array as exec expects.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

int remainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // A passed deadline gives 0 rather than a negative value, which poll would treat as waiting
    // forever.
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const EnvironmentChanges& environment) {
    int outPipe[2], errPipe[2];
    // With close-on-exec, the child keeps only the dup2 copies on descriptors 1 and 2 and none of
    // the original pipe ends.
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = childEnvironment(environment);
    // The pointer arrays are temporaries that live until the end of this full expression, long
    // enough for posix_spawn to copy them.
    const int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, pointersTo(argv).data(),
                                   pointersTo(envp).data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close its write ends, or reads would never see end of file after the child
    // exits.
    close(outPipe[1]);
    close(errPipe[1]);
    out_ = outPipe[0];
    err_ = errPipe[0];
    // posix_spawn returns the error number itself rather than setting errno.
    if (failed) throw std::runtime_error("cannot start " + program + ": " + std::strerror(failed));
}

ChildProcess::~ChildProcess() {
    // Only waitForExit sets status_, so a child it has not seen exit is killed and then reaped.
    if (!status_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    close(out_);
    close(err_);
}

bool ChildProcess::readInto(int fd, std::string& buffer, int timeoutMs) {
    pollfd ready{fd, POLLIN, 0};
    // A timeout, a poll error, end of file or a read error all give false. A timeout of 0 only
    // takes what is already there.
    if (poll(&ready, 1, timeoutMs) <= 0) return false;
    char chunk[4096];
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got <= 0) return false;
    buffer.append(chunk, static_cast<std::size_t>(got));
    return true;
}

std::optional<std::string> ChildProcess::nextLine(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // Whole lines come from the buffer first, and a partial line waits there for the rest of
        // its bytes.
        const auto end = outBuffer_.find('\n');
        if (end != std::string::npos) {
            std::string line = outBuffer_.substr(0, end);
            outBuffer_.erase(0, end + 1);
            return line;
        }
        // Each read waits only for the time left, so the whole call keeps to the one deadline.
        if (!readInto(out_, outBuffer_, remainingMs(deadline))) return std::nullopt;
    }
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!status_) {
        int status = 0;
        // The loop polls every 10 ms and keeps the raw wait status, which the caller decodes with
        // WIFEXITED and the like.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = status;
        } else if (Clock::now() >= deadline) {
            break;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // An empty result means the child was still running at the deadline.
    return status_;
}

std::string ChildProcess::errorOutput() {
    // This reads only what is already in the pipe and returns all of stderr gathered so far.
    while (readInto(err_, errBuffer_, 0)) {
    }
    return errBuffer_;
}

void ChildProcess::signal(int number) const { kill(pid_, number); }

std::optional<long> ChildProcess::memoryKb(const std::string& field) const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    const std::string prefix = field + ":";
    for (std::string line; std::getline(status, line);) {
        // A line such as "VmRSS:     1234 kB" gives 1234, because stol skips the leading spaces
        // and stops at the space before kB.
        if (line.starts_with(prefix)) return std::stol(line.substr(prefix.size()));
    }
    return std::nullopt;
}

std::optional<int> runToEnd(const std::string& program, const std::vector<std::string>& arguments,
                            std::chrono::milliseconds timeout) {
    // If the child is still running at the timeout, destroying it on return kills it.
    ChildProcess child(program, arguments);
    return child.waitForExit(timeout);
}
