#pragma once
// The names of the elements a stored sequence and its results are made of,
// and of the attributes more than one class reads or writes. They are the
// stored form: a file written by one release is read by the next, so none
// of them is ever renamed. Every layer that spells one takes it from here;
// an attribute that one class alone reads and writes stays in that class.

#include <QString>

namespace host::storedtag {

// The sequence and its entries.
inline const QString TestSequence = QStringLiteral("TestSequence");
inline const QString TestElement = QStringLiteral("TestElement");

// The parts of an entry, which its test element loads and writes.
inline const QString Info = QStringLiteral("Info");
inline const QString PlugInData = QStringLiteral("PlugInData");          // the configuration
inline const QString ExpectedResult = QStringLiteral("ExpectedResult");  // the limit set
inline const QString ResultItem = QStringLiteral("ResultItem");          // the result

// What the document holds for an entry beside its parts.
inline const QString Selected = QStringLiteral("Selected");
inline const QString RunOutcome = QStringLiteral("RunOutcome");

// The run's record and the analyzer identities, children of the root.
inline const QString DeviceUnderTest = QStringLiteral("DeviceUnderTest");
inline const QString Technician = QStringLiteral("Technician");
inline const QString Run = QStringLiteral("Run");
inline const QString MTIList = QStringLiteral("MTIList");
// An identity in "MTIList", and the attribute by which a result names one.
inline const QString MTI = QStringLiteral("MTI");

// Inside the configuration.
inline const QString TestGuideSettings = QStringLiteral("TestGuideSettings");
inline const QString ShockAdvice = QStringLiteral("ShockAdvice");

// Inside the limit set, and a result's names of the standards that judged
// it.
inline const QString Standards = QStringLiteral("Standards");
inline const QString Standard = QStringLiteral("Standard");
inline const QString Limit = QStringLiteral("Limit");

// Inside the result.
inline const QString Measurement = QStringLiteral("Measurement");
inline const QString Comment = QStringLiteral("Comment");
inline const QString ServiceRecord = QStringLiteral("ServiceRecord");
inline const QString Waveform = QStringLiteral("Waveform");
// A measurement's children; "Status" and "Value" are also a result's.
inline const QString Status = QStringLiteral("Status");
inline const QString Value = QStringLiteral("Value");
inline const QString Description = QStringLiteral("Description");
inline const QString Unit = QStringLiteral("Unit");

// Attributes more than one class reads.
inline const QString ClassName = QStringLiteral("ClassName");  // of an entry
inline const QString TestID = QStringLiteral("TestID");        // of an entry
inline const QString ID = QStringLiteral("ID");                // of an entry
inline const QString AlphaName = QStringLiteral("AlphaName");  // of a standard
inline const QString CompleteName = QStringLiteral("CompleteName");

}  // namespace host::storedtag
