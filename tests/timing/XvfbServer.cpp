/*
 * Runs Xvfb as a child process and learns its display number through a pipe. Start finds the
 * program, forks, and lets the child replace itself with the server while the parent waits for the
 * number and then sets DISPLAY. The child's process id is kept from the fork on, so the destructor
 * also ends a server that never reported a display.
 */
#include "timing/XvfbServer.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

XvfbServer::~XvfbServer()
{
    // The id stays -1 until a fork succeeds, and kill with -1 would signal every process the user
    // may signal. The wait after it reaps the child, so no zombie is left.
    if (mPid > 0) {
        ::kill(mPid, SIGTERM);
        int status = 0;
        ::waitpid(mPid, &status, 0);
    }
}

std::string XvfbServer::FindProgram(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t begin = 0;
    // A last entry without a colon ends at the string's size, and the step past it ends the loop.
    // For "/a:/b", begin goes 0, 3, 6, and 6 is beyond the size of 5.
    while (begin <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', begin), dirs.size());
        const std::string candidate = dirs.substr(begin, end - begin) + "/" + program;
        struct stat info {};
        // Empty entries are skipped. The regular file check matters because a directory can pass
        // the X_OK test too.
        if (end > begin && ::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode)
            && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        begin = end + 1;
    }
    return {};
}

bool XvfbServer::Start(std::string* error, const std::string& screen, int repeatDelayMs, int repeatIntervalMs)
{
    const std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) {
        *error = "Xvfb is not installed (Debian package xvfb)";
        return false;
    }
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the server, which gets only the duplicate made for
    // it in the child.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        *error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        *error = std::string("fork: ") + std::strerror(errno);
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        // The server must not outlive a test that crashes.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no signal will come; a changed parent id
        // reveals that.
        if (::getppid() != parent)
            ::_exit(1);
        ::close(fds[0]);
        const int writeFd = ::dup(fds[1]); // without close-on-exec, for -displayfd
        const int devNull = ::open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            ::dup2(devNull, STDOUT_FILENO);
            ::dup2(devNull, STDERR_FILENO);
        }
        // -displayfd lets the server take the first free display and tell us
        // which one once it accepts connections.
        const std::string fd = std::to_string(writeFd);
        const std::string delay = std::to_string(repeatDelayMs);
        const std::string interval = std::to_string(repeatIntervalMs);
        std::vector<const char*> argv{xvfb.c_str(), "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                                      "-ac", "-nolisten", "tcp", "-noreset", "-ardelay", delay.c_str(),
                                      "-arinterval", interval.c_str(), nullptr};
        ::execv(xvfb.c_str(), const_cast<char* const*>(argv.data()));
        ::_exit(127);
    }
    ::close(fds[1]);
    mPid = pid;

    // Generous: a loaded machine starts the server slowly.
    std::string number;
    bool done = false;
    // At most 600 passes of up to 100 ms each, so about 60 seconds. An interrupted poll uses up a
    // pass and is tried again.
    for (int waited = 0; !done && waited < 60000; waited += 100) {
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, 100);
        if (ready < 0 && errno != EINTR)
            break;
        if (ready <= 0)
            continue;
        char buffer[32];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        // The parent has closed its own write end, so the read returns 0 once the child's copies
        // are gone.
        if (n <= 0)
            break; // the server exited
        // The number may arrive in pieces, and only the newline completes it: "1" and then "2\n"
        // give "12". Digits without a newline count as a failed start.
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] == '\n')
                done = true;
            else if (!done)
                number += buffer[i];
        }
    }
    ::close(fds[0]);
    if (!done || number.empty()) {
        *error = "Xvfb did not start";
        return false;
    }
    mDisplay = ":" + number;
    ::setenv("DISPLAY", mDisplay.c_str(), 1);
    return true;
}
