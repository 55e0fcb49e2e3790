#pragma once
// Two registers working on one data folder at the same moment: each body runs in a process of
// its own, both forked from this thread (forking from a second thread could copy a lock that
// the first one holds). Returns both exit codes.
#include <cstdio>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

inline std::pair<int, int> RunTogether(const std::function<int()>& first, const std::function<int()>& second) {
    std::fflush(nullptr);
    pid_t a = fork();
    if (a == 0) _exit(first());
    pid_t b = fork();
    if (b == 0) _exit(second());
    int statusA = 0, statusB = 0;
    waitpid(a, &statusA, 0);
    waitpid(b, &statusB, 0);
    auto code = [](int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; };
    return {code(statusA), code(statusB)};
}
