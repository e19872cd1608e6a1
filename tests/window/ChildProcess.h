#pragma once
// A program started by a test, with its standard output read line by line and its standard error kept.
// Every wait is bounded; a child still running when the object goes is killed.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

class ChildProcess {
public:
    // Changes to this process's environment for the child: a value sets the variable, nothing removes it.
    using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const EnvironmentChanges& environment = {});
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    pid_t pid() const { return pid_; }

    // The next line the child prints, waiting up to `timeout`; nothing on timeout or at the end of its output.
    std::optional<std::string> nextLine(std::chrono::milliseconds timeout);
    // Waits up to `timeout` for the child to end; its wait status, or nothing while it still runs.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    // What the child has written to standard error so far.
    std::string errorOutput();

    void signal(int number) const;

    // A memory figure of the running child from /proc/PID/status, in kB: "VmRSS" (resident now) or
    // "VmHWM" (peak resident). Nothing once the child has ended.
    std::optional<long> memoryKb(const std::string& field) const;

private:
    bool readInto(int fd, std::string& buffer, int timeoutMs);

    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string outBuffer_;
    std::string errBuffer_;
    std::optional<int> status_;
};

// Runs a program to its end (up to `timeout`) and returns its wait status, or nothing if it did not end.
std::optional<int> runToEnd(const std::string& program, const std::vector<std::string>& arguments,
                            std::chrono::milliseconds timeout = std::chrono::seconds(10));
