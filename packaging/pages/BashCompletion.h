#pragma once
// Bash's completion of rv1x-host, made from the command table that prints
// --help: the commands, each command's options and the shared ones, and a
// file, a folder or nothing after an option that takes a value.

#include <QString>

namespace pages {

QString bashCompletion();

}  // namespace pages
