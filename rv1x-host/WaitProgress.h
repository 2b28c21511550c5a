#pragma once
// A wait of the run, shown while it lasts. A run sits silent for up to half
// a minute at a time (a countdown, the analyzer's polls, the guide waiting
// for a shock or the pacer): when standard error is a terminal, a wait
// longer than 2 s shows one line, redrawn in place each second with what
// the run waits for and for how long, and cleared when the wait ends. In a
// pipe or a file nothing is written.

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "ui/Timer.h"

namespace hostapp {

class WaitProgress : public QObject {
 public:
  struct Wait {
    QString subject;     // "test 200"
    QString waitingFor;  // "no discharge measured"
    qint64 milliseconds = 0;
    qint64 limitMilliseconds = 0;  // 0: none
  };
  using Source = std::function<std::optional<Wait>()>;

  // terminal: whether standard error is one (a seam for the tests).
  explicit WaitProgress(Source source, bool terminal = StandardErrorIsATerminal());
  ~WaitProgress() override;
  WaitProgress(const WaitProgress&) = delete;
  WaitProgress& operator=(const WaitProgress&) = delete;

  static bool StandardErrorIsATerminal();
  // The line a wait shows.
  static QString Line(const Wait& wait);

 private:
  void Look();
  void Clear();

  Source source_;
  ui::Timer look_;
  bool shown_ = false;
};

}  // namespace hostapp
