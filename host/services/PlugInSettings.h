#pragma once
// The RV-1X plug-in's settings in the registry: its key under
// HKEY_LOCAL_MACHINE and the names of its values. The plug-in's setup owns
// the key and writes the two numbers (with its defaults); the link reads
// "CommTimeOut" (applying defaults of its own), the discharge test
// "RangeThreshold", and the host program "Configuration", the template's
// path that an installer may write. Every layer that names one of them
// takes it from here.

#include <QString>

namespace host::rv1xsettings {

inline const QString kKey = QStringLiteral("Software\\Tavrin\\orvan\\RV-1X");

inline const QString Configuration = QStringLiteral("Configuration");
inline const QString CommTimeOut = QStringLiteral("CommTimeOut");
inline const QString RangeThreshold = QStringLiteral("RangeThreshold");

}  // namespace host::rv1xsettings
