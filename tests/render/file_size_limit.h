// SPDX-License-Identifier: GPL-3.0-or-later
// A disk that fills up while a file is written, without root: a limit on the
// size of every file this process writes.
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace zyk::test {

// While it lives, this process may write no file beyond the given size: a
// write that would go further fails (EFBIG) as on a full disk, for any user.
// The signal the kernel raises then is ignored, as the program's own run
// under the shell's "trap '' XFSZ; ulimit -f" below has it.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit old_{};
    void (*previous_)(int) = nullptr;
};

} // namespace zyk::test
