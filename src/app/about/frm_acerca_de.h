// The About box: program name, version date and the maker's web address over a moving
// star field. The field is animated by a timer, so the rest of the program stays live.
#pragma once

#include <QDialog>

#include "app/about/star_field.h"
#include "app/common/app_settings.h"
#include "model/random_source.h"

class QTimer;

namespace brontevaskil {

class Opener;

class frmAcercaDe : public QDialog {
  Q_OBJECT

 public:
  frmAcercaDe(const QString& versionLabel, const MakerLinks& links, Opener& opener,
              QWidget* parent = nullptr);

  const StarField& starField() const { return field_; }
  QTimer* frameTimer() const { return timer_; }
  // Moves the field one frame and repaints (the timer calls it).
  void advance();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  StarField field_;
  RandomSource random_;
  QTimer* timer_;
  bool scattered_ = false;
};

inline constexpr const char* kVersionDate = "31/10/2018";

}  // namespace brontevaskil
