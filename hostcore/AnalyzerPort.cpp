/*
 * Sets the host version and hands the analyzer's port to the product through the host services.
 * Asks a port for an analyzer through a query object created by its ProgID. Tells why a port's
 * serial device cannot be opened. Both diagnoses skip simulated ports, resolve the port to a
 * device and its access state, and word the message through problemOf. They differ only in whether
 * a missing device counts.
 */
#include "AnalyzerPort.h"

#include "SimulatedAnalyzer.h"
#include "com/CreateObject.h"
#include "serial/PortAccess.h"
#include "serial/PortDevices.h"
#include "services/HostServices.h"
#include "typelib/HostTypes.h"

namespace hostapp {

namespace {
const QString kQueryProgId = QStringLiteral("SelkamRV1XVTI.CRV1XQuery");
const QString kOldHostVersion = QStringLiteral("2.1.1");
const QString kPortAssigningHostVersion = QStringLiteral("2.1.2");
}  // namespace

void assignAnalyzerPort(const CommonOptions& options, int port) {
  // The version is set before the port is assigned. --scan picks the older version string,
  // otherwise the port-assigning one.
  com::must(host::VersionService::instance())
      .setHostVersion(options.scan ? kOldHostVersion : kPortAssigningHostVersion);
  com::must(com::must(host::PortAssignmentService::instance()).Assignment())
      .assign(host::kProduct, port);
}

host::OrvanQelMti queryAnalyzer(int port) {
  auto query = com::createObjectAs<host::IOrvanQelQuery>(kQueryProgId);
  return com::must(query).QueryMTI(port);
}

namespace {

QString problemOf(int port, const serial::PortDevice& device, const serial::PortAccess& access) {
  const QString where = QStringLiteral("port %1 is %2 (%3), %4")
                            .arg(port)
                            .arg(device.path, device.chosenBy(), access.reason());
  // A missing device is told without the access label, and every other kind is prefixed with it,
  // for example "<label>: port 3 is <path> (<chooser>), <reason>".
  return access.kind == serial::PortAccess::Missing ? where
                                                    : access.label() + QStringLiteral(": ") + where;
}

}  // namespace

QString portDeviceProblem(int port) {
  if (isSimulatedPort(port)) return {};
  const serial::PortDevice device = serial::portDevice(port);
  const serial::PortAccess access = serial::portAccess(device.path);
  return access.free() ? QString() : problemOf(port, device, access);
}

QString portAccessProblem(int port) {
  if (isSimulatedPort(port)) return {};
  const serial::PortDevice device = serial::portDevice(port);
  const serial::PortAccess access = serial::portAccess(device.path);
  if (access.free() || access.kind == serial::PortAccess::Missing) return {};
  return problemOf(port, device, access);
}

}  // namespace hostapp
