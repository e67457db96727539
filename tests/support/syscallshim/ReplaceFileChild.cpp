// A small program that saves its standard input through the file writer into the file its
// argument names, and prints what the writer answered: the error code on one line, then the
// words an alert would show. Tests run it with the system call shim preloaded
// (SyscallShim.cpp, SyscallFaults.h).

#include "UFiles.h"

#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE < CONTENTS\n", argv[0]);
        return 2;
    }
    ByteBlock data;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(0, buffer, sizeof buffer);
        if (n < 0) {
            return 3;
        }
        if (n == 0) {
            break;
        }
        data.insert(data.end(), buffer, buffer + n);
    }
    const FileResult result = UFiles::ReplaceFile(FSSpec{argv[1]}, data);
    std::printf("%d\n%s", int(result.err), result ? "" : UFiles::Explain(result).c_str());
    return std::fflush(stdout) == 0 ? 0 : 4;
}
