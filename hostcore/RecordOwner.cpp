/*
 * Decides whose record a stored run is, from the devices the record names and the device the new
 * run is for.
 */
#include "RecordOwner.h"

namespace hostapp {

RecordDecision recordOwner(const host::SequenceDocument::StoredRun& stored,
                           const host::DeviceUnderTest& runFor, bool inPlace) {
  RecordDecision decision;
  decision.measuredOn = stored.record.device;
  decision.conflict = host::devicesConflict(stored.devices);
  if (!decision.conflict.isEmpty()) {
    decision.owner = RecordOwner::TwoDevices;
    return decision;
  }
  const bool unnamedInPlace = inPlace && !host::namesDevice(decision.measuredOn);
  // AnotherDevice needs all four: stored results, a named target, no in-place run on an unnamed
  // record, and a different measured device. An in-place run on a record naming no device stays
  // ThisDevice.
  if (stored.holdsResults && host::namesDevice(runFor) && !unnamedInPlace &&
      !host::sameDevice(decision.measuredOn, runFor))
    decision.owner = RecordOwner::AnotherDevice;
  return decision;
}

}  // namespace hostapp
