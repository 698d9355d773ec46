// One run of a tool as a whole process, as a modder runs it from a shell: its output thrown away
// (into /dev/null, or read through a pipe as a program reading it would), timed from its start to
// its exit, with the processor time the system counted for it.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

struct ProcessTime {
    double wall = -1; // microseconds; -1 when the run failed
    double cpu = -1;  // user and system, microseconds
};

enum class Output { Discarded, ReadThroughPipe };

// `arguments` after the program's own name; `worstExit` is the highest exit code that still counts
// as a run (a check that finds an error exits 1).
inline ProcessTime runProcess(const std::string& program, const std::vector<std::string>& arguments,
                              int worstExit = 0, Output output = Output::Discarded)
{
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeEnds[2] = {-1, -1};
    if (output == Output::ReadThroughPipe && pipe(pipeEnds) == 0) {
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    ProcessTime time;
    pid_t pid = 0;
    int status = -1;
    rusage usage{};
    const auto start = std::chrono::steady_clock::now();
    const bool started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    if (pipeEnds[0] >= 0) {
        close(pipeEnds[1]);
        static char drained[1 << 16];
        while (started && read(pipeEnds[0], drained, sizeof drained) > 0) {
        }
        close(pipeEnds[0]);
    }
    if (started)
        wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!started || !WIFEXITED(status) || WEXITSTATUS(status) > worstExit)
        return time;
    const auto us = [](const timeval& t) { return double(t.tv_sec) * 1e6 + double(t.tv_usec); };
    time.wall = std::chrono::duration<double, std::micro>(end - start).count();
    time.cpu = us(usage.ru_utime) + us(usage.ru_stime);
    return time;
}

} // namespace bench
