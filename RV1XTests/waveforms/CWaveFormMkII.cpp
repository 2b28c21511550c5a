/*
 * The older generation: 10 samples per millisecond, a fixed array, no Mk attribute.
 */
#include "waveforms/CWaveFormMkII.h"

namespace orvanRV1Xtst {

CWaveFormMkII::CWaveFormMkII() : CWaveForm(WaveGeneration{10, 0.05, 0.01, kSamples, QString()}) {}

CWaveFormMkII::~CWaveFormMkII() = default;

// Signed 16-bit, high byte first: 0xFF, 0x38 gives 65280 − 65536 + 56 = −200.
rt::Integer CWaveFormMkII::BytesToInt16(rt::Byte bHiByte, rt::Byte bLoByte) {
  rt::Long t = bHiByte * 256;
  if (t & 0x8000) t -= 65536;
  return static_cast<rt::Integer>(t + bLoByte);
}

rt::Long CWaveFormMkII::RawSample(rt::Byte hiByte, rt::Byte loByte) {
  return BytesToInt16(hiByte, loByte);
}

}  // namespace orvanRV1Xtst
