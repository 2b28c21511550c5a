#pragma once
// The host's side of the analyzer's port: the hand-over of port N to the
// product, as a host of version 2.1.2 or later does (with --scan the host
// plays an older version that assigns none, and the connection searches
// ports 1 to 16 itself), the port query the host asks whether an analyzer
// is there, and what a technician needs to know when port N's device
// cannot be opened.

#include "CommonOptions.h"
#include "typelib/OrvanQel.h"

namespace hostapp {

void assignAnalyzerPort(const CommonOptions& options, int port);

// What the port query finds on port N (empty when no analyzer answers);
// error 429 when the query is not registered.
host::OrvanQelMti queryAnalyzer(int port);

// Why port N's device cannot be opened, with the device and what chose it:
// "port 8 is /dev/ttyUSB3 (RV1X_PORT_8), which does not exist", "no
// permission: port 3 is ..., which your user may not read and write; it
// belongs to the group dialout: sudo usermod -aG dialout $USER, then log out
// and in again", "Port unavailable: port 3 is ..., held by minicom (PID
// 1234) through its lock file /run/lock/LCK..ttyUSB0"; empty when nothing
// speaks against opening it.
QString portDeviceProblem(int port);
// The same, only where the device is there but may not be opened (no
// permission, held by another program): no analyzer is asked then.
QString portAccessProblem(int port);

}  // namespace hostapp
