// The current base: what the user marked and chose on the main window.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace brontevaskil {

inline constexpr int kMaxNumber = 90;  // the grid shows 1..90
inline constexpr int kMaxExtra = 19;   // extra numbers 0..19
inline constexpr int kMinK = 2;
inline constexpr int kMaxK = 12;

// 0..4 for n, n-1, n-2, n-3, n-4: at level n-ℓ two bets cover each other when they share
// at least K−ℓ numbers.
using GuaranteeLevel = int16_t;

enum class BaseOrigin { FromScratch, FromFile };

enum class ExtraNumberMode : int16_t { Direct = 0, Sequential = 1, Random = 2 };

struct BaseCombination {
  int16_t gameType = 7;                       // index in the game list
  int16_t highestNumber = 49;                 // 2..90
  int16_t k = 6;                              // 2..12
  std::array<bool, kMaxNumber + 1> marked{};  // marked[n] for n = 1..90; [0] unused
  GuaranteeLevel guaranteeLevel = 0;
  std::array<bool, kMaxExtra + 1> markedExtras{};
  ExtraNumberMode extraMode = ExtraNumberMode::Direct;
  bool attachExtras = false;
  BaseOrigin origin = BaseOrigin::FromScratch;
  std::string betFileName;  // short name shown
  std::string betFilePath;  // full path, shown as tool tip
  bool loadExtrasFromFile = false;
  std::string baseFileName = "Sin guardar.xml";
  std::string baseFilePath;
  bool SavedFlag = true;
  bool BusyFlag = false;

  // V: how many numbers are marked.
  int16_t markedCount() const;
  // The marked numbers in ascending order: position p (1..V) is entry p-1.
  std::vector<uint8_t> numberList() const;
  // The marked extras in ascending order.
  std::vector<uint8_t> extraList() const;
  // Whether the bets carry extra numbers: the attach switch is ticked and the extras come
  // from the bet file or at least one is marked. A ticked switch with nothing marked (how a
  // game with a reintegro starts) means bets without extras, not an error.
  bool extrasInUse() const;
  // The switch is ticked but nothing is marked, so the bets go without extras.
  bool extrasSwitchedOnButNoneMarked() const;
  void clearMarks();
};

// K numbers, a complementary number and a reintegro.
struct WinningDraw {
  std::array<uint8_t, kMaxK> numbers{};  // positions 1..k are numbers[0..k-1]
  int16_t k = 6;
  uint8_t complementary = 0;
  uint8_t reintegro = 0;

  void reset(int newK) {
    numbers.fill(0);
    k = static_cast<int16_t>(newK);
    complementary = 0;
    reintegro = 0;
  }
  bool operator==(const WinningDraw&) const = default;
};

}  // namespace brontevaskil
