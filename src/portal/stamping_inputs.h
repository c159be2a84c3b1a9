// What the stamping window reads from the open system, gathered once by the main window,
// and the checks made before the window opens.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

#include "model/bet_table.h"
#include "model/message.h"

namespace brontevaskil {

// The game names a portal knows.
inline const QString kGamePrimitiva = QStringLiteral("primitiva");
inline const QString kGameBonoloto = QStringLiteral("bonoloto");

// The largest number and extra number the portal's coding can carry, and the bet width.
inline constexpr int kPortalBetWidth = 6;
inline constexpr int kPortalMaxNumber = 49;
inline constexpr int kPortalMaxExtra = 9;

struct StampingInputs {
  // The reduced system, number-coded. Not owned: it must outlive the window.
  const BetTable* bets = nullptr;
  // One extra number per bet (entry j-1 for bet j) when `attachExtras`; not owned.
  const std::vector<uint8_t>* extras = nullptr;
  // The main window's attach switch ("chkGuardarREINTEGROS").
  bool attachExtras = false;
  // The game first shown and sent: the main window always opens with "primitiva".
  QString game = kGamePrimitiva;

  int32_t count() const { return bets ? bets->count() : 0; }
};

// Empty when the window may open; otherwise the message to show (program title). The
// checks come in this order: no bets (FPRINCIPAL0004), bets of other than six numbers, a
// number outside 1..49, a missing extra number or one above 9 while extras are attached.
// Run it after CheckExtraNumbers has attached the extras.
Message CheckStampingInputs(const StampingInputs& inputs);

}  // namespace brontevaskil
