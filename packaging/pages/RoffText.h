#pragma once
// Text for the manual page's typesetter (roff with the man macros).

#include <QString>

namespace pages {

// Plain text, set as it stands: backslashes and minus signs escaped, and a
// line that would begin with a control character guarded.
QString roff(const QString& text);

// A usage line or an option as the command table writes it: option names in
// bold, the words that stand for a value (FILE, N, ...) in italics.
QString roffUsage(const QString& usage);

// The table's one-line summary as a sentence: a capital first letter and a
// full stop.
QString sentence(const QString& summary);

}  // namespace pages
