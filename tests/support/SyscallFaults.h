#pragma once
// The file writer where the kernel answers its system calls as a test chooses: a small program
// that calls UFiles::ReplaceFile runs as a child process with a shim preloaded in front of the C
// library (tests/support/syscallshim). The shim answers for the files the program creates in the
// target's folder only: a call fails with an errno (after succeeding a number of times), or each
// write takes only a part of what it is asked, as a full disk, a used-up quota, a read-only disk or
// a network file system answer. The files the child wrote stay.
//
// The child is a separate program rather than a fork of the test, because a library can only be
// put in front of the C library when a program starts. In a build with AddressSanitizer the
// sanitiser's runtime must stay first in the list of libraries the program starts with, so it is
// preloaded first and the shim after it: the sanitiser's own wrappers of these calls then pass
// them on to the shim, and the shim on to the C library.

#include "MacTypes.h"

#include <string>

namespace SyscallFaults {

struct SAnswers {
    std::string failing;         // "open", "write", "fsync", "close" or "rename"; empty: none fails
    int error = 0;               // the errno it fails with
    int succeedFirst = 0;        // the times it succeeds before it fails (every time after)
    long writeAtMost = 0;        // each write takes at most this many bytes; kHalf: half of what is asked
    bool killedAtRename = false; // the child is killed (SIGKILL) when it would rename its file in
};
constexpr long kHalf = -1;

struct SOutcome {
    bool exited = false; // the child ran to its end and said what the writer answered
    bool killed = false; // the child was killed by SIGKILL
    OSErr err = 0;       // the writer's error code
    std::string told;    // UFiles::Explain of the writer's answer (empty on success)
};

// Replaces file with data in a child whose system calls on new files in file's folder are answered
// as answers say.
SOutcome ReplaceFileAnswered(const std::string& file, const ByteBlock& data, const SAnswers& answers);

} // namespace SyscallFaults
