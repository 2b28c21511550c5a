/*
 * Implements the button, status and standard objects the toolbar hands out. Guide-side setters
 * store the value and then call the toolbar's callback, when one was given, so the toolbar
 * redraws. show() is the toolbar's side and calls no callback.
 */
#include "ToolbarParts.h"

namespace orvanTGCL2 {

TgButton::TgButton(rt::Long id, QToolButton* widget, std::function<void()> changed)
    : id_(id), widget_(widget), changed_(std::move(changed)) {}

TgButton::~TgButton() = default;

void TgButton::SetEnabled(bool enabled) {
  // Records only what the guide asks for; the enabled state reported to the guide changes when the
  // toolbar calls show.
  guideEnabled_ = enabled;
  if (changed_) changed_();
}

void TgButton::show(bool shown, bool enabled, bool state) {
  // A hidden button always reports disabled: shown false gives false whatever enabled is.
  enabled_ = shown && enabled;
  state_ = state;
  // The widget is held by a QPointer, so once it is destroyed only the stored state changes.
  if (!widget_) return;
  widget_->setVisible(shown);
  widget_->setEnabled(enabled_);
  widget_->setChecked(state);
}

TgStatus::TgStatus(std::function<void()> changed) : changed_(std::move(changed)) {}
TgStatus::~TgStatus() = default;

void TgStatus::SetResultStatus(rt::Integer status) {
  resultStatus_ = status;
  if (changed_) changed_();
}

void TgStatus::SetText(const QString& text) {
  text_ = text;
  if (changed_) changed_();
}

void TgStatus::SetResultNote(const QString& note) {
  note_ = note;
  if (changed_) changed_();
}

void TgStatus::SetEarlierNote(const QString& note) {
  earlier_ = note;
  if (changed_) changed_();
}

TgSelection::TgSelection(QString alphaName, QString completeName, bool flag)
    : alphaName_(std::move(alphaName)), completeName_(std::move(completeName)), flag_(flag) {}
TgSelection::~TgSelection() = default;

}  // namespace orvanTGCL2
