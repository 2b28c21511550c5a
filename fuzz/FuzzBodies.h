#pragma once
// The bodies of the fuzzing harnesses: one plain function per parser of
// outside input, fed any bytes. Each answers what property the input broke
// (empty when none): a runtime error the parser should have reported
// instead of raising, a save that does not read back as it was saved. A
// crash, a hang or what the sanitizers see is the fuzzer's to catch.
// libFuzzer calls them from FuzzMain.cpp; the test suite replays every seed
// and regression input through the same functions
// (tests/fuzz/CorpusReplayTest.cpp).

#include <QByteArrayView>
#include <QString>
#include <span>

namespace fuzzing {

// The analyzer's reply to "M", read by both layouts, by the polls and by
// the five results that store one.
QString replyLine(QByteArrayView input);
// A waveform block: the first byte picks the generation and the range
// reply, the rest is the block; decoded, saved and loaded again.
QString waveformBlock(QByteArrayView input);
// A results or sequence document: loaded, saved, loaded again and saved
// again; the two saves must be the same text.
QString sequenceDocument(QByteArrayView input);
// A test template, loaded from a file as the plug-in does.
QString templateFile(QByteArrayView input);
// The registry store's INI text: read, written again, every value written
// and read back.
QString registryIni(QByteArrayView input);
// An operator file, read and planned for every test.
QString operatorFile(QByteArrayView input);

struct Harness {
  const char* name;  // the folder of its seeds, regressions and dictionary
  QString (*body)(QByteArrayView input);
};
std::span<const Harness> harnesses();

// Registers the deliverables of the library folder in the registry store
// that RV1X_REGISTRY names, so that the documents' test elements can be
// created by registered name; false when one does not register.
bool registerDeliverables(const QString& libraryDir);

}  // namespace fuzzing
