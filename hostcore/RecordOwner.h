#pragma once
// Whose record a run goes on with, decided once for the command line and the
// workbench. A record belongs to one device: what a run left in it for
// another device than the one this run is for (a result, a test skipped or
// aborted) is not carried into this one's record, and a record that names
// two devices is not run at all, since which one its results belong to
// cannot be told.

#include <QString>

#include "sequence/SequenceDocument.h"
#include "sequence/SequenceRecord.h"

namespace hostapp {

enum class RecordOwner {
  // The record is this device's, names none, or holds nothing of a run.
  ThisDevice,
  // Another device's: the run starts from the sequence's settings and
  // limits only.
  AnotherDevice,
  // It names more than one device: not run.
  TwoDevices,
};

struct RecordDecision {
  RecordOwner owner = RecordOwner::ThisDevice;
  // Who the results were measured on (AnotherDevice), or why no device can
  // be told ("it names 2 devices under test: ..."; TwoDevices).
  host::DeviceUnderTest measuredOn;
  QString conflict;
};

// stored: what the record holds (SequenceDocument::ReadStoredRun, or
// ReadStoredRunXml for a document in memory); runFor: the device the run is
// for; inPlace: whether the run writes the record's own file, where results
// that name no device become the named one's (elsewhere they may be any
// device's, so they count as another's).
RecordDecision recordOwner(const host::SequenceDocument::StoredRun& stored,
                           const host::DeviceUnderTest& runFor, bool inPlace);

}  // namespace hostapp
