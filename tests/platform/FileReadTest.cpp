// A file read whole is a regular file within its bound, and nothing else
// is read or waited on; a path that is no regular file is never replaced.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "runtime/FileRead.h"
#include "runtime/WholeFile.h"

namespace {

// readBoundedFile is tried on a 100-byte file with bound 100 (read) and bound 99 (too large, so
// the bound is inclusive), on a FIFO, on a folder and on a missing path. Each refusal says why in
// its why text.
TEST(FileRead, ReadsARegularFileWithinItsBoundAndTellsWhyNotOtherwise) {
  QTemporaryDir dir;
  const auto at = [&](const char* name) { return dir.filePath(QLatin1String(name)); };
  QFile file(at("file"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(100, 'x'));
  file.close();
  // A plain open of a FIFO for reading waits for a writer, so the test would hang if the reader
  // opened it before checking what the path is.
  ASSERT_EQ(::mkfifo(QFile::encodeName(at("fifo")).constData(), 0600), 0);
  ASSERT_TRUE(QDir().mkdir(at("folder")));

  const struct {
    const char* name;
    qint64 limit;
    rt::Long error;  // 0: read
    const char* why;
  } cases[] = {
      {"file", 100, 0, ""},
      {"file", 99, rt::err::PathFileAccessError, "it is larger than 99 bytes"},
      {"fifo", 100, rt::err::PathFileAccessError, "it is a FIFO"},
      {"folder", 100, rt::err::PathFileAccessError, "it is a folder"},
      {"missing", 100, rt::err::FileNotFound, "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const rt::FileContent read = rt::readBoundedFile(at(c.name), c.limit);
    EXPECT_EQ(read.error, c.error);
    EXPECT_EQ(read.why, QLatin1String(c.why));
    // Content is empty on every refusal and the full 100 bytes on success.
    EXPECT_EQ(read.content.size(), c.error == 0 ? 100 : 0);
    // The check before a command agrees with the reader.
    EXPECT_EQ(rt::fileReadProblem(at(c.name), c.limit),
              c.error == rt::err::PathFileAccessError ? QLatin1String(c.why) : QString());
  }
  // readFileWhole raises a RuntimeError for the same FIFO where readBoundedFile returns an error.
  EXPECT_THROW(rt::readFileWhole(at("fifo"), 100, QStringLiteral("test")), rt::RuntimeError);
}

TEST(FileRead, AFifoOrAFolderIsNeverReplacedByAFileWrittenWhole) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath(QStringLiteral("fifo"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString link = dir.filePath(QStringLiteral("link"));
  ASSERT_TRUE(QFile::link(fifo, link));
  // The symbolic link is refused like the FIFO it points to, and the folder is refused too. Each
  // refusal is returned rather than raised.
  for (const QString& path : {fifo, link, dir.path()}) {
    SCOPED_TRACE(qPrintable(path));
    const std::optional<rt::RuntimeError> refused = rt::replaceFileWhole(path, "x");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->Number(), rt::err::PathFileAccessError);
    EXPECT_TRUE(refused->Description().contains(QStringLiteral("never replaced")));
  }
  EXPECT_EQ(rt::notRegularFile(fifo), QStringLiteral("a FIFO"));
  // System and Hidden are included in the listing, so any entry left behind, hidden or special,
  // would show up beside the two made here.
  EXPECT_EQ(QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{"fifo", "link"}))
      << "no temporary file is left beside them";
}

}  // namespace
