/*
 * Gives the benchmark programs their common steps: filling a folder with copies of real documents,
 * starting a program and waiting for it, timing a piece of work, and printing a verdict. A caller
 * usually wraps run in secondsOf, builds a line with format and hands it to report, whose return
 * value it gathers into its own exit status. Failures to find input or to start a program are
 * thrown as std::runtime_error.
 */
#include "bench_support.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace paginox::bench {

// The steady clock is not moved by changes to the system time, so the difference cannot come out
// negative.
double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A value from /proc/self/io or /proc/self/status, e.g. "rchar:" or "VmHWM:".
std::uint64_t procValue(const char* file, const std::string& key) {
    std::ifstream in(file);
    // Reads word by word, so the key must match a whole word, colon included, and the number is
    // the word after it. A unit behind the number is left unread.
    for (std::string word; in >> word;) {
        if (word == key) {
            std::uint64_t value = 0;
            in >> value;
            return value;
        }
    }
    throw std::runtime_error(std::string("no ") + key + " in " + file);
}

// Runs a program with standard output on /dev/null and returns its exit status.
int run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The pointers refer to the strings in args, which outlive the call; posix_spawnp takes char*
    // but does not write through them.
    for (const auto& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    // The argument array has to end with a null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // The program is looked up on the PATH. The call returns an error number rather than setting
    // errno.
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::runtime_error("cannot start " + args[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal has no exit status; -1 makes it count as a failure for callers
    // that compare with 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool report(const std::string& line, bool pass) {
    std::cout << line << ": " << (pass ? "PASS" : "FAIL") << std::endl;
    return pass;
}

// The pattern may use fewer than three numbers, as printf ignores surplus arguments. Text beyond
// 199 characters is cut off.
std::string format(const char* pattern, double a, double b, double c) {
    char text[200];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

std::vector<std::filesystem::path> documentsIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> documents;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".indd")
            documents.push_back(entry.path());
    if (documents.empty())
        throw std::runtime_error("no documents in " + folder.string());
    std::sort(documents.begin(), documents.end());
    return documents;
}

void copyInTurns(const std::vector<std::filesystem::path>& originals, int count,
                 const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (int i = 0; i < count; ++i) {
        // Needs at least one original, which documentsIn guarantees for its result.
        const std::filesystem::path& original = originals[std::size_t(i) % originals.size()];
        std::filesystem::copy_file(original, folder / ("document " + std::to_string(1000 + i) +
                                                       " " + original.filename().string()));
    }
}

} // namespace paginox::bench
