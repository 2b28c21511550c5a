/*
 * Makes transports through a process-wide factory that can be replaced, falling back to
 * SerialControl when none is set.
 */
#include "serial/Transport.h"

#include <utility>

#include "serial/PortDevices.h"
#include "serial/SerialControl.h"

namespace serial {

namespace {
TransportFactory& factoryInPlace() {
  static TransportFactory factory;
  return factory;
}
}  // namespace

Transport::~Transport() = default;

QString Transport::deviceName() const {
  return deviceForPort(CommPort());
}

std::unique_ptr<Transport> newTransport() {
  // An empty std::function tests false, so an empty factory restores SerialControl.
  if (const TransportFactory& factory = factoryInPlace()) return factory();
  return std::make_unique<SerialControl>();
}

TransportFactory setTransportFactory(TransportFactory factory) {
  // The previous factory is returned, so a caller can put it back.
  return std::exchange(factoryInPlace(), std::move(factory));
}

}  // namespace serial
