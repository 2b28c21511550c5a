#include "xml/WholeFileDevice.h"

namespace host {

WholeFileDevice::WholeFileDevice(rt::WholeFileWriter& file) : file_(file) {
  open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 WholeFileDevice::readData(char*, qint64) {
  return -1;
}

qint64 WholeFileDevice::writeData(const char* data, qint64 size) {
  file_.write(data, size);
  return size;  // a failure is kept by the file, for its commit
}

}  // namespace host
