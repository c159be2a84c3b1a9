// The wait panel of a long run: a caption whose colour blinks, a progress bar and the stop
// image "Detener el proceso". The main window and the reduction window both use it.
#pragma once

#include <QFrame>

#include "model/random_source.h"

class QLabel;
class QTimer;

namespace brontevaskil {

class ClickImage;

class ProgressPanel : public QFrame {
  Q_OBJECT

 public:
  explicit ProgressPanel(QWidget* parent = nullptr);

  QLabel* caption() const { return caption_; }
  void setCaption(const QString& text);
  // 0..100: the bar's width is that share of its background.
  void setPercent(int percent);
  int percent() const { return percent_; }
  void setBarVisible(bool visible);
  void setStopVisible(bool visible);
  ClickImage* stopImage() const { return stop_; }

  // The caption's colour changes every few milliseconds while the run goes on. The colours
  // come from a generator of the panel's own, so a blinking caption never disturbs the
  // seeded sequence that a reduction draws from the program's generator.
  void startBlinking();
  void stopBlinking();
  bool isBlinking() const;

 signals:
  void stopRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void layoutBar();

  QLabel* caption_;
  QFrame* barBackground_;
  QLabel* bar_;
  QFrame* stopPanel_;
  ClickImage* stop_;
  QTimer* blinkTimer_;
  RandomSource blinkColours_;
  int percent_ = 0;
};

}  // namespace brontevaskil
