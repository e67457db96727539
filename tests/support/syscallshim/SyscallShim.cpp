// The kernel's answers to a program's file system calls, as a test chooses them: preloaded
// (LD_PRELOAD) into a program, this library stands between it and the C library for open, write,
// fsync, close and rename on the files the program creates in one folder, and answers as a full
// disk, a used-up quota, a read-only disk or a network file system would. Everything else passes
// through untouched. It is not sanitised and uses neither the heap nor the C++ library, so that it
// can sit behind a sanitiser's runtime in the list of preloaded libraries.
//
// Chosen by the environment:
//   KS_SHIM_FOLDER   the folder (its path as the program names it) whose new files are answered for
//   KS_SHIM_FAIL     "call:errno" or "call:errno:n": that call (open, write, fsync, close, rename)
//                    fails with errno every time, after succeeding n times (default 0)
//   KS_SHIM_WRITE    "half": each write takes half of what it is asked (at least one byte);
//                    a number n: each write takes at most n bytes
//   KS_SHIM_KILL     "rename": the program is killed (SIGKILL) when it renames a file into the
//                    folder, as a save interrupted between its write and its rename

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct SAnswers {
    bool loaded = false;
    const char* folder = nullptr;
    std::size_t folderLength = 0;
    char failing[16] = {};
    int error = 0;
    long succeedFirst = 0;
    long writeAtMost = 0; // 0: all asked; -1: half
    bool killAtRename = false;
};

SAnswers gAnswers;
constexpr int kTracked = 4096;
bool gTracked[kTracked]; // descriptors of files created in the folder

const SAnswers& Answers() {
    if (!gAnswers.loaded) {
        gAnswers.loaded = true;
        gAnswers.folder = std::getenv("KS_SHIM_FOLDER");
        gAnswers.folderLength = gAnswers.folder != nullptr ? std::strlen(gAnswers.folder) : 0;
        if (const char* fail = std::getenv("KS_SHIM_FAIL")) {
            std::sscanf(fail, "%15[a-z]:%d:%ld", gAnswers.failing, &gAnswers.error, &gAnswers.succeedFirst);
        }
        if (const char* kill = std::getenv("KS_SHIM_KILL")) {
            gAnswers.killAtRename = std::strcmp(kill, "rename") == 0;
        }
        if (const char* write = std::getenv("KS_SHIM_WRITE")) {
            gAnswers.writeAtMost = std::strcmp(write, "half") == 0 ? -1 : std::atol(write);
        }
    }
    return gAnswers;
}

bool InFolder(const char* path) {
    const SAnswers& a = Answers();
    return a.folderLength > 0 && path != nullptr && std::strncmp(path, a.folder, a.folderLength) == 0 &&
           path[a.folderLength] == '/';
}

bool Tracked(int fd) {
    return fd >= 0 && fd < kTracked && gTracked[fd];
}

// True when this call is to fail now (errno is then set).
bool FailsNow(const char* call) {
    Answers();
    if (std::strcmp(call, gAnswers.failing) != 0) {
        return false;
    }
    if (gAnswers.succeedFirst > 0) {
        --gAnswers.succeedFirst;
        return false;
    }
    errno = gAnswers.error;
    return true;
}

template <typename Function> Function Next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

// The writer's build calls open itself (open64 only where files have 32-bit offsets).
int open(const char* path, int flags, ...) {
    static const auto next = Next<int (*)(const char*, int, ...)>("open");
    mode_t mode = 0;
    if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
        va_list rest;
        va_start(rest, flags);
        mode = mode_t(va_arg(rest, int));
        va_end(rest);
    }
    const bool creates = (flags & O_CREAT) != 0 && InFolder(path);
    if (creates && FailsNow("open")) {
        return -1;
    }
    const int fd = next(path, flags, mode);
    if (creates && fd >= 0 && fd < kTracked) {
        gTracked[fd] = true;
    }
    return fd;
}

ssize_t write(int fd, const void* data, size_t size) {
    static const auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
    if (!Tracked(fd)) {
        return next(fd, data, size);
    }
    if (FailsNow("write")) {
        return -1;
    }
    const long most = Answers().writeAtMost;
    if (most == -1 && size > 1) {
        size /= 2;
    } else if (most > 0 && size > size_t(most)) {
        size = size_t(most);
    }
    return next(fd, data, size);
}

int fsync(int fd) {
    static const auto next = Next<int (*)(int)>("fsync");
    if (Tracked(fd) && FailsNow("fsync")) {
        return -1;
    }
    return next(fd);
}

int close(int fd) {
    static const auto next = Next<int (*)(int)>("close");
    if (!Tracked(fd)) {
        return next(fd);
    }
    gTracked[fd] = false;
    // The descriptor is gone either way, as the kernel has it: a failed close still closes.
    const int result = next(fd);
    if (FailsNow("close")) {
        return -1;
    }
    return result;
}

int rename(const char* from, const char* to) {
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    if (InFolder(to) && Answers().killAtRename) {
        ::kill(::getpid(), SIGKILL);
    }
    if (InFolder(to) && FailsNow("rename")) {
        return -1;
    }
    return next(from, to);
}

} // extern "C"
