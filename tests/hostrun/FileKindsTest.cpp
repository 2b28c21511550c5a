// Every file rv1x-host reads or writes is a regular file: an output that is
// a device, a FIFO, a socket or a folder is refused before the analyzer is
// asked and stays what it was; an input that is one, or that is larger than
// its kind's bound, stops the command at once. A picture the program draws
// takes its role like every other file it writes.

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <cstring>
#include <functional>

#include "HostRunFixture.h"

namespace hostruntest {
namespace {

// A kind of path that is no plain file, made at the path; false when the
// machine refuses it.
struct NodeKind {
  const char* what;
  std::function<bool(const QString& path)> make;
  mode_t type;  // what it still is after the command (0: a regular file)
  bool outputToo;
};

bool makeSocket(const QString& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = QFile::encodeName(path);
  if (fd < 0 || name.size() >= static_cast<qsizetype>(sizeof(address.sun_path))) return false;
  std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return bound;
}

// Larger than the bound of every kind of file the program reads; sparse,
// so that it costs no disk.
bool makeOversized(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.resize(qint64{65} << 20);
}

const NodeKind kCharacterDevice{"a character device",
                                [](const QString& path) {
                                  // A copy of the machine's null device, in the test's own folder.
                                  return ::mknod(QFile::encodeName(path).constData(),
                                                 S_IFCHR | 0666, makedev(1, 3)) == 0;
                                },
                                S_IFCHR, true};

const NodeKind kOtherKinds[] = {
    {"a FIFO",
     [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
     S_IFIFO, true},
    {"a socket", makeSocket, S_IFSOCK, true},
    {"a folder", [](const QString& path) { return QDir().mkdir(path); }, S_IFDIR, true},
    {"an oversized file", makeOversized, S_IFREG, false},
};

mode_t typeOf(const QString& path) {
  struct stat status {};
  return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

class FileKinds : public HostRunTest {
 protected:
  void SetUp() override {
    const ProgramRun run = host({"--unattended", "--simulate", "run", "--tests", "100", "--results",
                                 path("good.xml"), "1"});
    ASSERT_EQ(run.status, 0) << qPrintable(run.errors);
  }

  // Every command that reads or writes the node: refused, exit 2, the node
  // named and still what it was, nothing measured.
  void refusesEverywhere(const NodeKind& kind) {
    const QString node = QStringLiteral("NODE");
    const QStringList run{"--unattended", "--simulate", "run", "--tests", "100"};
    const struct {
      QStringList arguments;
      bool output;
    } cases[] = {
        {run + QStringList{"--results", "r.xml", "--report", node, "1"}, true},
        {run + QStringList{"--results", node, "1"}, true},
        {{"report", "good.xml", node}, true},
        {{"resave", "good.xml", node}, true},
        {{"export", "good.xml", node}, true},
        {{"workbench", "--sequence", "good.xml", "--screenshot", node}, true},
        {{"--trace", node, "catalogue"}, true},
        {run + QStringList{"--results", "r.xml", "--operator", node, "1"}, false},
        {{"--unattended", "--simulate", "run", "--sequence", node, "--results", "r.xml", "1"},
         false},
        {{"--template", node, "catalogue"}, false},
        {{"--registry", node, "catalogue"}, false},
        {{"resave", node, "out.xml"}, false},
        {{"report", node, "out.pdf"}, false},
        {{"export", node, "out.csv"}, false},
    };
    for (const auto& c : cases) {
      if (c.output && !kind.outputToo) continue;
      const QString at = path(QStringLiteral("node"));
      QStringList arguments;
      for (const QString& argument : c.arguments)
        arguments.append(argument == node ? at : argument);
      SCOPED_TRACE(qPrintable(QString::fromLatin1(kind.what) + u' ' + arguments.join(u' ')));
      ASSERT_TRUE(kind.make(at));
      const ProgramRun refused = host(arguments);
      EXPECT_EQ(refused.status, 2) << qPrintable(refused.errors);
      EXPECT_TRUE(refused.errors.contains(at)) << qPrintable(refused.errors);
      EXPECT_FALSE(refused.errors.contains(QStringLiteral("running test")))
          << qPrintable(refused.errors);
      EXPECT_TRUE(refused.output.isEmpty()) << qPrintable(refused.output);
      EXPECT_EQ(typeOf(at), kind.type);
      for (const char* written : {"r.xml", "out.xml", "out.pdf", "out.csv"})
        EXPECT_FALSE(QFile::exists(path(QLatin1String(written)))) << written;
      QDir(at).removeRecursively();
      QFile::remove(at);
    }
  }
};

TEST_F(FileKinds, AFifoASocketAFolderOrAnOversizedFileIsRefusedWhereverItIsNamed) {
  for (const NodeKind& kind : kOtherKinds) refusesEverywhere(kind);
}

TEST_F(FileKinds, ACharacterDeviceIsNeitherReadNorReplaced) {
  const QString probe = path(QStringLiteral("probe"));
  if (!kCharacterDevice.make(probe))
    GTEST_SKIP() << "mknod is refused on this machine (" << std::strerror(errno)
                 << "): the character device is not tried";
  QFile::remove(probe);
  refusesEverywhere(kCharacterDevice);
}

// A picture is written like every other file: never over a file of
// another role, through a link or by the name the pictures of a folder
// take.
TEST_F(FileKinds, APictureNeverReplacesAFileOfAnotherRole) {
  const QString pictures = path(QStringLiteral("pictures"));
  ASSERT_TRUE(QDir().mkdir(pictures));
  ASSERT_TRUE(QFile::link(path(QStringLiteral("good.xml")),
                          pictures + QStringLiteral("/01-100-opened.png")));
  const QString templateFile = path(QStringLiteral("template.mpc"));
  ASSERT_TRUE(
      QFile::copy(testsupport::buildLibraryDir() + QStringLiteral("/orvanRV1X.mpc"), templateFile));
  const QByteArray before = [&] {
    QFile in(path(QStringLiteral("good.xml")));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
  }();
  const struct {
    QStringList arguments;
    const char* role;
  } cases[] = {
      {{"workbench", "--sequence", "good.xml", "--screenshot", "good.xml"}, "sequence document"},
      {{"edit", "--sequence", "good.xml", "--index", "1", "--screenshot", "good.xml", "100"},
       "sequence document"},
      {{"--template", templateFile, "preferences", "--screenshot", templateFile}, "template"},
      {{"--unattended", "--simulate", "run", "--sequence", "good.xml", "--screenshots", pictures,
        "1"},
       "sequence document"},
      {{"--unattended", "--simulate", "run", "--tests", "100", "--results",
        pictures + QStringLiteral("/02-100-opened.png"), "--screenshots", pictures, "1"},
       "results document"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(qPrintable(c.arguments.join(u' ')));
    const ProgramRun refused = host(c.arguments);
    EXPECT_EQ(refused.status, 2) << qPrintable(refused.errors);
    EXPECT_TRUE(refused.errors.contains(QLatin1String(c.role))) << qPrintable(refused.errors);
    EXPECT_TRUE(refused.errors.contains(QStringLiteral("picture"))) << qPrintable(refused.errors);
    EXPECT_FALSE(refused.errors.contains(QStringLiteral("running test")));
    QFile in(path(QStringLiteral("good.xml")));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), before);
  }
}

}  // namespace
}  // namespace hostruntest
