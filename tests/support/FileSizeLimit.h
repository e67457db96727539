#pragma once
// Real write failures for tests: work runs in a child process whose files may grow to at most
// limit bytes. The kernel then refuses every byte past the limit (EFBIG) exactly where a full disk
// refuses it (ENOSPC): in a write, or in the flush of bytes held until then. SIGXFSZ is ignored in
// the child, so the refusal reaches the program as an error rather than ending it. The child's
// state (its documents, alerts) goes with it; the files it wrote stay.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace FileSizeLimit {

struct SChildOutcome {
    bool exited = false; // the child ended by itself (not by a signal) and said what it saw
    std::string report;  // what work returned
};

constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();

// Runs work in a child limited to files of limit bytes and brings back what it returns.
SChildOutcome RunLimited(std::uint64_t limit, const std::function<std::string()>& work);

// The names in a folder, hidden ones included ("." and ".." left out), sorted.
std::string FolderEntries(const std::string& folder);

} // namespace FileSizeLimit
