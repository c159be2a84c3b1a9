// The "FIGURAS" panel of DECENAS, SEGUIDOS and TERMINACIONES: one numbered box per figure.
// The boxes are written into the FigureSet when the window closes; a click only tells the
// window (which switches its filter on). Figures exist for six-number bets only, so with
// another K the panel is hidden and its boxes unticked.
#pragma once

#include <QGroupBox>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class QCheckBox;

namespace brontevaskil {

class FigurePanel : public QGroupBox {
  Q_OBJECT

 public:
  FigurePanel(std::span<const std::string_view> captions, QWidget* parent);

  void load(std::span<const uint8_t> flags);
  void store(std::span<uint8_t> flags) const;
  // For K other than 6.
  void clearAndHide();
  QCheckBox* box(int figure) const { return boxes_.at(static_cast<size_t>(figure - 1)); }

 signals:
  void clicked();

 private:
  std::vector<QCheckBox*> boxes_;
};

}  // namespace brontevaskil
