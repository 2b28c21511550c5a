#include "DeviceHolder.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <cstdio>

namespace testsupport {

namespace {

// In the child only calls that are safe after fork: it answers one byte on
// the pipe, 1 when it holds what it was asked to, then waits to be killed.
[[noreturn]] void hold(const QByteArray& device, DeviceHolder::Hold what, int uid, int answer) {
  char held = 1;
  if (uid >= 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(uid, uid, uid) != 0 ||
                   ::setresuid(uid, uid, uid) != 0 || ::prctl(PR_SET_DUMPABLE, 1) != 0))
    held = 0;
  if (held && what != DeviceHolder::Hold::Nothing) {
    const int fd = ::open(device.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) held = 0;
    if (held && what == DeviceHolder::Hold::Flock && ::flock(fd, LOCK_EX | LOCK_NB) != 0) held = 0;
    if (held && what == DeviceHolder::Hold::Exclusive && ::ioctl(fd, TIOCEXCL) != 0) held = 0;
  }
  if (::write(answer, &held, 1) != 1) _exit(1);
  for (;;) ::pause();
}

}  // namespace

DeviceHolder::DeviceHolder(const QString& device, Hold hold, int uid)
    : device_(QFile::encodeName(device)), exclusive_(hold == Hold::Exclusive) {
  const QByteArray& path = device_;
  int pipeline[2];
  if (::pipe(pipeline) != 0) return;
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeline[0]);
    testsupport::hold(path, hold, uid, pipeline[1]);
  }
  ::close(pipeline[1]);
  pid_ = child;
  char held = 0;
  ok_ = child > 0 && ::read(pipeline[0], &held, 1) == 1 && held == 1;
  ::close(pipeline[0]);
}

DeviceHolder::~DeviceHolder() {
  if (pid_ <= 0) return;
  ::kill(static_cast<pid_t>(pid_), SIGKILL);
  ::waitpid(static_cast<pid_t>(pid_), nullptr, 0);
  // Exclusive mode outlives its holder while another descriptor (the
  // test's own pseudo-terminal) keeps the terminal open.
  if (exclusive_) {
    const int fd = ::open(device_.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
      ::ioctl(fd, TIOCNXCL);
      ::close(fd);
    }
  }
}

qint64 endedProcessId() {
  const pid_t child = ::fork();
  if (child == 0) _exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

QByteArray uucpLock(qint64 pid) {
  return QByteArray::number(pid).rightJustified(10, ' ') + '\n';
}

}  // namespace testsupport
