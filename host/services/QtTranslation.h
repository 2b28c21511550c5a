#pragma once
// Qt's own words (the buttons of its dialogs and message boxes, "Cancel",
// "Yes") in the host's language, for every window of the program: the
// translation of every Qt module for the language service's language,
// installed once for the application.

#include <QString>

namespace host {

// Installs Qt's translation for the language service's language (none for
// English), replacing one installed before for another language. False
// when the language has no Qt translation on this machine or no
// application exists yet; the words are then Qt's English ones.
bool followLanguageInQt();
bool followLanguageInQt(const QString& language);

}  // namespace host
