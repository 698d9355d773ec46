// Runs a built command-line program the way a modder's script does, for the tests of what it
// prints: no shell, in the test's own folder, its standard output and error into files there.
#pragma once

#include "platform/file_io.h"
#include "platform/testing/temp_folder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <string>
#include <vector>

extern char** environ;

namespace platform::testing {

struct ToolRun {
    int exitCode = -1; // -1 when it could not be started or did not exit by itself
    std::string output;
    std::string errors;
};

// `args` starts with the program's path; `env` replaces the environment, or keeps this one when
// empty.
inline ToolRun runTool(const TempFolder& dir, std::vector<std::string> args, std::vector<std::string> env = {})
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    const std::string outputPath = (dir / "stdout.txt").string(), errorsPath = (dir / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // In the test's folder, so that what a tool writes by mistake into its current folder stays there.
    posix_spawn_file_actions_addchdir_np(&actions, dir.string().c_str());
    pid_t pid = 0;
    ToolRun run;
    const int spawned =
        posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.empty() ? environ : envp.data());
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
