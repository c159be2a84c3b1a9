// Shared set-up of the evaluation window tests: a base, number-coded bet tables built from
// lists, a temporary report folder and the scripted dialogs and opener.
#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app/evaluation/evaluation_inputs.h"
#include "support/fake_dialogs.h"
#include "support/fake_opener.h"

namespace brontevaskil::testing {

using Bets = std::vector<std::vector<int>>;

inline BetTable NumberTable(int k, const Bets& bets) {
  BetTable table(k, BetCoding::Number);
  for (const auto& bet : bets) {
    std::vector<uint8_t> values(bet.begin(), bet.end());
    values.resize(static_cast<size_t>(k), 0);
    table.append(values.data());
  }
  return table;
}

inline BaseCombination MakeBase(int16_t gameType, int16_t highest, int16_t k,
                                std::initializer_list<int> marked) {
  BaseCombination base;
  base.gameType = gameType;
  base.highestNumber = highest;
  base.k = k;
  for (int n : marked) base.marked[n] = true;
  return base;
}

inline BaseCombination MakeBase(int16_t gameType, int16_t highest, int16_t k, int firstMarked) {
  BaseCombination base;
  base.gameType = gameType;
  base.highestNumber = highest;
  base.k = k;
  for (int n = 1; n <= firstMarked; ++n) base.marked[n] = true;
  return base;
}

// The evaluation set-up as the main window makes it, for a base whose attach switch says
// whether the bets carry their extras (the windows read it so); run again after changing it.
inline void SetUpEvaluation(EvaluationInputs& in) {
  const std::optional<GameType> game = GameCatalogue().find(in.base.gameType);
  if (game) in.setup = MakeEvaluationSetup(*game, in.base, in.base.attachExtras);
}

// Owns what a window reads, so that a test only says what differs.
struct EvaluationFixture {
  QTemporaryDir folder;
  FakeDialogs dialogs;
  FakeOpener opener;
  BetTable reduced;
  BetTable imported{6, BetCoding::Number};
  BetTable conditioned{6, BetCoding::Index};
  std::vector<uint8_t> extras;
  EvaluationInputs inputs;

  EvaluationFixture(const BaseCombination& base, const Bets& bets) : reduced(NumberTable(base.k, bets)) {
    inputs.base = base;
    SetUpEvaluation(inputs);
    inputs.reduced = &reduced;
    inputs.imported = &imported;
    inputs.conditioned = &conditioned;
    inputs.extras = &extras;
    inputs.reportFolder = folder.path();
  }

  QString reportPath(const QString& name) const { return folder.filePath(name); }
  std::string readReport(const QString& name) const {
    QFile file(reportPath(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
  }
};

template <typename T = QWidget>
T* Find(const QWidget& window, const QString& name) {
  return window.findChild<T*>(name);
}

// The lines of a text with CR LF or LF ends (the boxes show LF, the reports hold CR LF).
inline std::vector<std::string> Lines(std::string text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace brontevaskil::testing
