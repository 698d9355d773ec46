// Running a command-line program of the project from a test, without a shell: its exit code and
// what it wrote on its two output streams, kept in files of the test's own folder.
#pragma once

#include "platform/file_io.h"
#include "platform/testing/temp_folder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace platform::testing {

struct ProgramRun {
    int exitCode = -1; // -1 when it could not be started or did not exit by itself
    std::string output;
    std::string errors;
};

// `args` starts with the program's path. The environment is the test's, less the variables that
// start with one of `dropped`, plus `added`.
inline ProgramRun runProgram(const TempFolder& dir, std::vector<std::string> args,
                             const std::vector<std::string>& added = {}, const std::vector<std::string>& dropped = {})
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = added;
    for (char** e = environ; *e; ++e) {
        bool keep = true;
        for (const std::string& prefix : dropped)
            keep = keep && !std::string_view(*e).starts_with(prefix);
        if (keep)
            env.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    const std::string outputPath = (dir / "stdout.txt").string();
    const std::string errorsPath = (dir / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    ProgramRun run;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    const auto text = [](const std::string& path) {
        const auto bytes = readWholeFile(path).value_or(std::vector<std::uint8_t>{});
        return std::string(bytes.begin(), bytes.end());
    };
    run.output = text(outputPath);
    run.errors = text(errorsPath);
    return run;
}

} // namespace platform::testing
