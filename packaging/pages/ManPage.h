#pragma once
// The manual page rv1x-host(1), made from the command table that prints
// --help: a section per command with its usage and options, the options
// every command shares, the simulator's options, and the program's
// environment, files and exit statuses.

#include <QString>

namespace pages {

QString manPage(const QString& version);

// rv1x-sim(1): the simulated analyzer's own --help (given as text), set as
// its manual page.
QString simulatorManPage(const QString& version, const QString& help);

}  // namespace pages
