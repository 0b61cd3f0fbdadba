// SPDX-License-Identifier: GPL-3.0-or-later
// What "zykloide --render FILE.png" costs as a whole process, against a bare
// program writing a white PNG of the same size (blank_png.cpp): the CPU time
// of each child, user and system, at the heaviest setting (both curves, gear
// form, inner radius 300, outer radius 200, 16 turns) in the designed size and
// a large one. The two alternate for several rounds.
#include "interleaved.h"

#include <QDir>
#include <QTemporaryDir>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

namespace {

constexpr int Rounds = 9;

// CPU microseconds of one run of the program with these arguments; 0 when it
// fails.
double ChildMicros(const std::vector<std::string> &args)
{
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return 0.0;
    int status = 0;
    rusage use{};
    if (wait4(pid, &status, 0, &use) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", args[0].c_str());
        return 0.0;
    }
    return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1e6 +
           double(use.ru_utime.tv_usec + use.ru_stime.tv_usec);
}

} // namespace

int main()
{
    QTemporaryDir folder;
    const std::string file =
        QDir(folder.path()).filePath(QStringLiteral("frame.png")).toStdString();
    std::printf("--render PNG as a process against a bare program writing a blank PNG "
                "(CPU time of the child):\n");
    for (const bench::FrameArea size : {bench::FrameArea{826, 665}, bench::FrameArea{4000, 4000}}) {
        const std::string w = std::to_string(size.width), h = std::to_string(size.height);
        const std::vector<std::string> render = {
            ZYK_PROGRAM, "--render", file, "--size",  w + "x" + h, "--inner", "300",  "--outer",
            "200",       "--turns",  "16", "--angle", "5760",      "--curve", "both", "--gear"};
        const std::vector<std::string> blank = {ZYK_BLANK_PNG, w, h, file};
        const bench::Comparison c = bench::Interleave(
            Rounds, [&] { return ChildMicros(blank); }, [&] { return ChildMicros(render); });
        bench::Report("--render / blank PNG " + w + "x" + h, c, "us");
    }
    return 0;
}
