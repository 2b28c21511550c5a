// rv1x-host register into the system-wide registry that every user's lies
// over, its removal, and a registry it cannot write.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "QtPrinters.h"
#include "TestSupport.h"

namespace {

constexpr int kLibraries = 5;  // the three deliverables and the two host controls

struct Outcome {
  int status = -1;
  QString errors, output;
};

// The built program as a user without --registry or RV1X_REGISTRY runs it:
// the user's registry in the home given, over the system-wide one given.
class Register : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(QDir().mkpath(home()));
  }

  QString home() const { return dir_.filePath(QStringLiteral("home")); }
  QString userRegistry() const { return home() + QStringLiteral("/.config/rv1x/registry.ini"); }
  QString systemRegistry() const { return dir_.filePath(QStringLiteral("etc/rv1x/registry.ini")); }

  QProcessEnvironment environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"RV1X_REGISTRY", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
      environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("HOME"), home());
    environment.insert(QStringLiteral("RV1X_SYSTEM_REGISTRY"), systemRegistry());
    return environment;
  }

  // prefix: what runs the program (another user), before it.
  static Outcome host(const QStringList& arguments, const QProcessEnvironment& environment,
                      const QStringList& prefix = {}) {
    QProcess program;
    program.setProcessEnvironment(environment);
    const QString rv1xHost = testsupport::builtProgram(QStringLiteral("rv1x-host"));
    if (prefix.isEmpty())
      program.start(rv1xHost, arguments);
    else
      program.start(prefix.first(), prefix.mid(1) + QStringList{rv1xHost} + arguments);
    EXPECT_TRUE(program.waitForFinished(testsupport::kChildWaitMs))
        << qPrintable(arguments.join(u' '));
    return Outcome{program.exitCode(), QString::fromLocal8Bit(program.readAllStandardError()),
                   QString::fromLocal8Bit(program.readAllStandardOutput())};
  }
  Outcome host(const QStringList& arguments) const { return host(arguments, environment()); }

  static QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir dir_;
};

// Registered machine-wide once, every user runs every command without a
// register step of their own; the settings the plug-in writes at run time
// go to the user's own file.
TEST_F(Register, TheSystemWideRegistrationServesEveryUserUntilItIsRemoved) {
  const QStringList system{QStringLiteral("register"), QStringLiteral("--system")};
  const Outcome registered = host(system);
  EXPECT_EQ(registered.status, 0) << qPrintable(registered.errors);
  EXPECT_EQ(registered.output.count(QStringLiteral("registered ")), kLibraries)
      << qPrintable(registered.output);
  EXPECT_TRUE(registered.output.endsWith(QStringLiteral("registry %1\n").arg(systemRegistry())))
      << qPrintable(registered.output);
  EXPECT_FALSE(QFile::exists(userRegistry()));
  const QByteArray machineWide = contentOf(systemRegistry());
  EXPECT_TRUE(machineWide.contains("[HKEY_CLASSES_ROOT]"));

  const Outcome catalogue = host({QStringLiteral("catalogue")});
  EXPECT_EQ(catalogue.status, 0) << qPrintable(catalogue.errors);
  EXPECT_TRUE(catalogue.output.contains(QStringLiteral("RV1XTests.CTestDischarge")))
      << qPrintable(catalogue.output);
  EXPECT_EQ(contentOf(systemRegistry()), machineWide) << "a user's run never writes it";
  const QByteArray own = contentOf(userRegistry());
  EXPECT_TRUE(own.contains("CommTimeOut=600")) << own.constData();
  EXPECT_FALSE(own.contains("HKEY_CLASSES_ROOT")) << own.constData();

  const Outcome removed = host(system + QStringList{QStringLiteral("--remove")});
  EXPECT_EQ(removed.status, 0) << qPrintable(removed.errors);
  EXPECT_EQ(removed.output.count(QStringLiteral("unregistered ")), kLibraries)
      << qPrintable(removed.output);
  EXPECT_FALSE(contentOf(systemRegistry()).contains("InprocServer32"));
  const Outcome unregistered = host({QStringLiteral("catalogue")});
  EXPECT_NE(unregistered.status, 0);
  EXPECT_TRUE(unregistered.errors.contains(QStringLiteral("rv1x-host register first")))
      << qPrintable(unregistered.errors);
}

TEST_F(Register, SystemWideAndANamedRegistryAreTwoStores) {
  const Outcome both = host({QStringLiteral("--registry"), dir_.filePath(QStringLiteral("r.ini")),
                             QStringLiteral("register"), QStringLiteral("--system")});
  EXPECT_EQ(both.status, 64);
  EXPECT_FALSE(QFile::exists(systemRegistry()));
  const Outcome unknown = host({QStringLiteral("register"), QStringLiteral("--sytem")});
  EXPECT_EQ(unknown.status, 64);
  EXPECT_TRUE(unknown.errors.contains(QStringLiteral("usage: rv1x-host register")))
      << qPrintable(unknown.errors);
}

// Where the registry cannot be written, register says which file and why in
// one line, and calls nothing registered.
TEST_F(Register, ARegistryThatCannotBeWrittenIsToldOnceWithWhy) {
  QFile blocker(dir_.filePath(QStringLiteral("blocker")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const QString folder = dir_.filePath(QStringLiteral("folder.ini"));
  ASSERT_TRUE(QDir().mkpath(folder));

  // A home the user may not write: root may write anywhere, so root runs
  // the program as nobody, for whom the test's folders are only readable.
  const bool root = ::geteuid() == 0;
  const QStringList asNobody{QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
                             QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")};
  ASSERT_TRUE(QFile::setPermissions(
      dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                       QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
  ASSERT_TRUE(QFile::setPermissions(home(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                QFile::ExeOther | QFile::ReadGroup |
                                                QFile::ExeGroup));

  const struct {
    const char* what;
    QString registry;  // RV1X_REGISTRY; empty: the user's own under the home
    QStringList prefix;
    QString file, why;
  } cases[] = {
      {"a file where its folder should be",
       blocker.fileName() + QStringLiteral("/r.ini"),
       {},
       blocker.fileName() + QStringLiteral("/r.ini"),
       QStringLiteral("%1 is not a folder").arg(blocker.fileName())},
      {"a folder where the file should be", folder, {}, folder, QStringLiteral("it is a folder")},
      {"a home the user may not write", QString(), root ? asNobody : QStringList(), userRegistry(),
       QStringLiteral("the folder %1 cannot be written (Permission denied)").arg(home())},
  };
  // Where the build lies in a folder nobody may enter, that case cannot run.
  const bool nobodyRuns =
      !root || host({QStringLiteral("--help")}, environment(), asNobody).status == 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.prefix.isEmpty() && !nobodyRuns) {
      std::printf("not tried: %s (nobody may not run the built program)\n", c.what);
      continue;
    }
    QProcessEnvironment environment = this->environment();
    if (!c.registry.isEmpty()) environment.insert(QStringLiteral("RV1X_REGISTRY"), c.registry);
    const Outcome failed = host({QStringLiteral("register")}, environment, c.prefix);
    EXPECT_EQ(failed.status, 1);
    EXPECT_FALSE(failed.output.contains(QStringLiteral("registered ")))
        << qPrintable(failed.output);
    EXPECT_EQ(failed.errors,
              QStringLiteral("rv1x-host: error: the registry %1 cannot be written: %2\n")
                  .arg(c.file, c.why));
  }
}

}  // namespace
