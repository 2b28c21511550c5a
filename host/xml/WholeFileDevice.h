#pragma once
// A file being replaced whole (runtime/WholeFile.h), as the device the XML
// writers write to: the tree's stream writer hands it its text, and the
// document commits the file once the writing is done. It lies apart from
// both, so that the writer depends on no document.

#include <QIODevice>

#include "runtime/WholeFile.h"

namespace host {

class WholeFileDevice : public QIODevice {
 public:
  explicit WholeFileDevice(rt::WholeFileWriter& file);

 protected:
  qint64 readData(char*, qint64) override;
  // A failure is kept by the file, for its commit.
  qint64 writeData(const char* data, qint64 size) override;

 private:
  rt::WholeFileWriter& file_;
};

}  // namespace host
