#pragma once
// Lets GoogleTest print Qt values readably in failure messages, instead of
// their bytes ("2-byte object <3C-00>"). Every test program includes it
// before its own code (tests/support/CMakeLists.txt), so that no test can
// forget it.

#include <QByteArray>
#include <QChar>
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <ostream>

inline void PrintTo(QStringView text, std::ostream* out) {
  *out << '"' << text.toString().toStdString() << '"';
}

inline void PrintTo(const QString& text, std::ostream* out) {
  PrintTo(QStringView(text), out);
}

inline void PrintTo(QLatin1String text, std::ostream* out) {
  *out << '"' << std::string(text.data(), static_cast<size_t>(text.size())) << '"';
}

inline void PrintTo(QChar c, std::ostream* out) {
  *out << '\'' << QString(c).toStdString() << "' (U+" << std::hex
       << static_cast<unsigned>(c.unicode()) << std::dec << ')';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
  *out << "QByteArray(\"" << bytes.toStdString() << "\")";
}

inline void PrintTo(const QStringList& list, std::ostream* out) {
  *out << '{';
  for (qsizetype i = 0; i < list.size(); ++i)
    *out << (i ? ", \"" : "\"") << list.at(i).toStdString() << '"';
  *out << '}';
}

inline void PrintTo(const QVariant& value, std::ostream* out) {
  *out << "QVariant(" << value.typeName() << ", " << value.toString().toStdString() << ')';
}
