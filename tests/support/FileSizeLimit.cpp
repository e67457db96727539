/*
 * Forks a child that runs work under a file size limit, sends its report back through a pipe and
 * signals success by exit status 0. The parent reads the pipe to its end, then reaps the child. A
 * separate helper lists a folder, so a test can see which files were left.
 */
#include "FileSizeLimit.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <vector>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace FileSizeLimit {

SChildOutcome RunLimited(std::uint64_t limit, const std::function<std::string()>& work) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return {};
    }
    // Output still held in stdio would be copied by the fork, and a flush in the child would write
    // it a second time.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return {};
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        // The soft limit only: the work may lift it again, as freeing space would.
        rlimit size{};
        ::getrlimit(RLIMIT_FSIZE, &size);
        size.rlim_cur = limit == kNoLimit ? size.rlim_max : rlim_t(limit);
        if (::setrlimit(RLIMIT_FSIZE, &size) != 0) {
            ::_exit(3);
        }
        std::string report;
        try {
            report = work();
        } catch (...) {
            ::_exit(4);
        }
        std::size_t sent = 0;
        // A single write may take only part of a long report, so each round sends what is left.
        while (sent < report.size()) {
            const ssize_t n = ::write(pipeEnds[1], report.data() + sent, report.size() - sent);
            if (n <= 0) {
                ::_exit(5);
            }
            sent += std::size_t(n);
        }
        ::close(pipeEnds[1]);
        // No exit handlers: they belong to the parent's test run.
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    // Reading comes before waiting: a child whose report is larger than the pipe holds blocks in
    // write until the parent drains it.
    SChildOutcome outcome;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n > 0) {
            outcome.report.append(buffer, std::size_t(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    outcome.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return outcome;
}

std::string FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        ::closedir(dir);
    }
    // readdir promises no order, so sorting makes the result comparable. A folder that cannot be
    // opened gives the same empty string as an empty one.
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& name : names) {
        out += (out.empty() ? "" : " ") + name;
    }
    return out;
}

} // namespace FileSizeLimit
