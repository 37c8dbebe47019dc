// The main of the test programs that mount file systems of their own: before
// the QApplication starts any thread, the process enters a mount namespace of
// its own (without root, inside a user namespace in which it may mount), and
// makes every mount in it private, so that nothing mounted there is seen
// outside. Then as TestMain: the offscreen platform and a settings folder.
#include "support/PrivateMounts.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

std::string gSkipReason;

bool WriteProcFile(const char* path, const std::string& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ::close(fd);
    return written;
}

std::string EnterPrivateMounts()
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid == 0) {
        if (::unshare(CLONE_NEWNS) != 0)
            return std::string("no mount namespace: ") + std::strerror(errno);
    } else {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return std::string("no user and mount namespace: ") + std::strerror(errno);
        // The same user and group inside, so that the files keep their owner.
        if (!WriteProcFile("/proc/self/setgroups", "deny") ||
            !WriteProcFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
            !WriteProcFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"))
            return std::string("no user mapping: ") + std::strerror(errno);
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("mounts cannot be made private: ") + std::strerror(errno);
    return {};
}

} // namespace

const std::string& PrivateMountsSkipReason() { return gSkipReason; }

int main(int argc, char** argv)
{
    gSkipReason = EnterPrivateMounts();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const TestEnvironment environment;

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
