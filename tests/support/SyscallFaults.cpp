/*
 * Runs the replace-file program as a child with the shim preloaded and turns its exit status and
 * output into an SOutcome. The contents go in as standard input, the wanted answers as KS_SHIM_
 * environment variables, and the result returns through a pipe with the error code on the first
 * line and the explanation after it. When the setup fails or the child does not report, the
 * outcome comes back with exited false.
 */
#include "SyscallFaults.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace SyscallFaults {

namespace {

// The libraries to preload: the sanitiser's runtime first where this program has one, then the shim.
std::string Preloads() {
    std::string list;
    Dl_info info{};
    if (void* asan = ::dlsym(RTLD_DEFAULT, "__asan_init");
        asan != nullptr && ::dladdr(asan, &info) != 0 && info.dli_fname != nullptr) {
        list = std::string(info.dli_fname) + ":";
    }
    return list + KS_SYSCALL_SHIM;
}

bool WriteAll(int fd, const UInt8* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero bytes written counts as failure, since retrying it could loop forever.
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

} // namespace

SOutcome ReplaceFileAnswered(const std::string& file, const ByteBlock& data, const SAnswers& answers) {
    SOutcome outcome;
    // The contents reach the child as its standard input, from a file in memory.
    const int input = ::memfd_create("contents", MFD_CLOEXEC);
    // The child shares this descriptor's file offset, so without the seek back to 0 it would start
    // at the end and read nothing.
    if (input < 0 || !WriteAll(input, data.data(), data.size()) || ::lseek(input, 0, SEEK_SET) != 0) {
        return outcome;
    }
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        ::close(input);
        return outcome;
    }

    // Everything the child needs is made before it is forked.
    std::vector<std::string> settings;
    for (char** each = environ; *each != nullptr; ++each) {
        const std::string entry = *each;
        // Inherited preload and shim settings are left out, so the child sees just the ones added
        // below.
        if (entry.rfind("LD_PRELOAD=", 0) != 0 && entry.rfind("KS_SHIM_", 0) != 0) {
            settings.push_back(entry);
        }
    }
    const std::size_t slash = file.rfind('/');
    settings.push_back("KS_SHIM_FOLDER=" +
                       (slash == std::string::npos ? std::string(".") : file.substr(0, slash)));
    if (!answers.failing.empty()) {
        // With failing "write", error 28 and succeedFirst 2 the entry reads
        // KS_SHIM_FAIL=write:28:2.
        settings.push_back("KS_SHIM_FAIL=" + answers.failing + ":" + std::to_string(answers.error) + ":" +
                           std::to_string(answers.succeedFirst));
    }
    // Compared with 0 rather than tested for being positive, because kHalf is -1.
    if (answers.writeAtMost != 0) {
        settings.push_back("KS_SHIM_WRITE=" + (answers.writeAtMost == kHalf
                                                   ? std::string("half")
                                                   : std::to_string(answers.writeAtMost)));
    }
    if (answers.killedAtRename) {
        settings.push_back("KS_SHIM_KILL=rename");
    }
    settings.push_back("LD_PRELOAD=" + Preloads());
    // These pointers lead into the strings of settings, which must not grow or change from here
    // until the child has started.
    std::vector<char*> environment;
    for (std::string& entry : settings) {
        environment.push_back(entry.data());
    }
    environment.push_back(nullptr);
    std::string program = KS_REPLACE_FILE_CHILD;
    std::string target = file;
    char* const arguments[] = {program.data(), target.data(), nullptr};

    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // The copies made by dup2 do not inherit close-on-exec, so standard input and output
        // survive execve while the original descriptors close.
        if (::dup2(input, 0) < 0 || ::dup2(report[1], 1) < 0) {
            ::_exit(126);
        }
        ::execve(arguments[0], arguments, environment.data());
        ::_exit(127);
    }
    ::close(input);
    ::close(report[1]);
    std::string said;
    char buffer[4096];
    // Reading ends when no write end of the pipe is open, which is why the parent closed its own
    // first. The output is drained before waitpid, as a child blocked on a full pipe would never
    // exit.
    for (;;) {
        const ssize_t n = ::read(report[0], buffer, sizeof buffer);
        if (n > 0) {
            said.append(buffer, std::size_t(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(report[0]);
    if (child < 0) {
        return outcome;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Set before the early return below, so a child killed at the rename reports killed true with
    // exited false.
    outcome.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    const std::size_t end = said.find('\n');
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || end == std::string::npos) {
        return outcome;
    }
    outcome.exited = true;
    // Output "-34", a line break and "no room" gives err -34 and told "no room".
    outcome.err = OSErr(std::atoi(said.substr(0, end).c_str()));
    outcome.told = said.substr(end + 1);
    return outcome;
}

} // namespace SyscallFaults
