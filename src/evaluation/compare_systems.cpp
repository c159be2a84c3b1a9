/*
 * Compares two bet systems side by side and words the result in Spanish. For each side,
 * CompareSystems checks the positions, computes guarantees over the full system and odds over the
 * whole game, and runs a backtest when a history is given, with one shared progress reporter. The
 * first failure or stop ends the whole comparison. GuaranteedHits reduces a guarantee table to one
 * hits level. ComparisonVerdict turns both sides' guarantees and bet counts into a sentence.
 * ComparisonReportText lays the figures out in fixed-width columns with CR LF line ends.
 */
#include "evaluation/compare_systems.h"

#include <cmath>
#include <cstdio>

#include "evaluation/guarantee_engine.h"
#include "evaluation/text_format.h"
#include "model/number_text.h"
#include "model/system_positions.h"

namespace brontevaskil {

namespace {

// The integer part is grouped by GroupedNumber, and the two decimals come from the %.2f text after
// its dot. For example, 1234.5 gives grouped 1234 followed by ",50 €".
std::string Euros(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string s = text;
  const auto dot = s.find('.');
  return GroupedNumber(static_cast<int64_t>(value)) + "," + s.substr(dot + 1) + " €";
}

// A negative value means no category covers every draw.
std::string Guarantee(int hits, int k) {
  return hits < 0 ? std::string("ningún premio asegurado")
                  : std::to_string(hits) + " si " + std::to_string(k);
}

std::string Bets(int32_t n) {
  return GroupedNumber(n) + (n == 1 ? " apuesta" : " apuestas");
}

}  // namespace

// Walks rows from index 6 down, adding their counts, and stops at the first index that does not
// exist for k. For example, with total 100 and counts 0, 40 and 60 at rows 6, 5 and 4, the sum
// reaches 100 at row 4, which gives Category(4, k). It returns -1 if the sum never reaches the
// total.
int GuaranteedHits(const GuaranteeTable& table) {
  int64_t reached = 0;
  for (int r = 6; r >= 0; --r) {
    if (!GuaranteeTable::IndexExists(r, table.k)) break;
    reached += table.rows[static_cast<size_t>(r)].count;
    if (reached == table.total) return GuaranteeTable::Category(r, table.k);
  }
  return -1;
}

std::string ComparisonVerdict(const SystemFigures& a, const SystemFigures& b, int k) {
  const std::string ga = Guarantee(a.guaranteedHits, k);
  const std::string gb = Guarantee(b.guaranteedHits, k);
  // With equal guarantees, the number of bets alone decides.
  if (a.guaranteedHits == b.guaranteedHits) {
    if (a.bets == b.bets)
      return "Los dos sistemas garantizan lo mismo (" + ga + ") con el mismo coste (" + Bets(a.bets) + ").";
    const bool aCheaper = a.bets < b.bets;
    const SystemFigures& cheap = aCheaper ? a : b;
    const SystemFigures& dear = aCheaper ? b : a;
    return std::string("El sistema ") + (aCheaper ? "A" : "B") + " es más barato para la misma garantía (" +
           ga + "): " + Bets(cheap.bets) + " frente a " + Bets(dear.bets) + ", " +
           GroupedNumber(dear.bets - cheap.bets) + " menos.";
  }
  // A higher guaranteedHits ranks better, and -1 ranks below every level.
  const bool aBetter = a.guaranteedHits > b.guaranteedHits;
  const SystemFigures& better = aBetter ? a : b;
  const SystemFigures& worse = aBetter ? b : a;
  const std::string name = aBetter ? "A" : "B";
  const std::string guarantees = "(" + (aBetter ? ga : gb) + " frente a " + (aBetter ? gb : ga) + ")";
  // For example, A guaranteeing 4 with 50 bets against B guaranteeing 3 with 80 gives the "no
  // cuesta más" sentence.
  if (better.bets <= worse.bets)
    return "El sistema " + name + " garantiza más " + guarantees + " y no cuesta más: " + Bets(better.bets) +
           " frente a " + Bets(worse.bets) + ".";
  return "El sistema " + name + " garantiza más " + guarantees + ", pero cuesta " +
         GroupedNumber(better.bets - worse.bets) + " apuestas más: " + Bets(better.bets) + " frente a " +
         Bets(worse.bets) + ".";
}

Comparison CompareSystems(const CompareInput& in, ProgressReporter& progress) {
  Comparison out;
  for (size_t s = 0; s < 2; ++s) {
    const BetTable* bets = in.bets[s];
    // A missing or empty side stops everything with the catalog error FPRINCIPAL0004.
    if (bets == nullptr || bets->count() == 0) {
      out.error = Message::catalog(MessageIcon::Error, "FPRINCIPAL0004", "ERROR: No hay apuestas generadas");
      return out;
    }
    const SystemPositions checked = ToSystemPositions(*bets, in.k, in.numberList);
    if (!checked.ok()) {
      out.error = checked.error;
      return out;
    }
    SystemFigures& f = out.sides[s];
    f.bets = bets->count();
    // Without a prize table, each bet costs 1.
    const double price = in.prizes != nullptr ? in.prizes->betPrice : 1.0;
    f.cost = price * f.bets;
    GuaranteeBasis basis;
    // The guarantee basis is always the full system of the number list, whatever the sides hold.
    basis.kind = GuaranteeBasisKind::FullSystem;
    basis.numberList = in.numberList;
    GuaranteeResult g = CalculateGuarantees(basis, *bets, in.k, progress);
    // A missing table covers both a stop and an error, so both fields are passed on.
    if (!g.table) {
      out.stopped = g.stopped;
      out.error = g.error;
      return out;
    }
    f.guarantees = *g.table;
    f.guaranteedHits = GuaranteedHits(f.guarantees);
    GameOddsInput odds{bets, in.highest, in.k, in.shape, in.extras[s], in.prizes};
    f.odds = CalculateGameOdds(odds, progress);
    if (!f.odds.ok()) {
      out.stopped = f.odds.stopped;
      out.error = f.odds.error;
      return out;
    }
    // The backtest runs only for a non-empty history. The backtest input's sharedExtra keeps its
    // default.
    if (in.history != nullptr && !in.history->empty()) {
      BacktestInput bt;
      bt.bets = bets;
      bt.draws = in.history;
      bt.drawShape = in.drawShape;
      bt.prizeShape = in.shape;
      bt.extras = in.extras[s];
      if (in.prizes != nullptr) bt.prizes = *in.prizes;
      const BacktestResult r = RunBacktest(bt, progress);
      if (!r.ok) {
        out.stopped = r.stopped;
        out.error = r.error;
        return out;
      }
      f.backtested = true;
      f.totals = r.totals;
      f.backtestDraws = static_cast<int64_t>(in.history->size());
      f.backtestCost = r.cost;
      f.backtestWinnings = r.winnings;
    }
  }
  // The verdict is written only after both sides have finished without a stop or error.
  out.verdict = ComparisonVerdict(out.sides[0], out.sides[1], in.k);
  return out;
}

std::string ComparisonReportText(const Comparison& c, int k, const std::string& nameA,
                                 const std::string& nameB) {
  std::string t;
  const auto line = [&](const std::string& text) { t += text + kCrLf; };
  // Pads by characters, not bytes, so labels with accents such as "Garantía" still line up in
  // columns of 30 and 24.
  const auto pad = [](std::string text, int width) {
    while (CharacterCount(text) < width) text += ' ';
    return text;
  };
  const auto row = [&](const std::string& label, const std::string& a, const std::string& b) {
    line(pad(label, 30) + pad(a, 24) + b);
  };
  line("COMPARACION DE SISTEMAS");
  line("-----------------------");
  line("A: " + nameA);
  line("B: " + nameB);
  line("");
  row("", "A", "B");
  const SystemFigures& a = c.sides[0];
  const SystemFigures& b = c.sides[1];
  row("Apuestas", GroupedNumber(a.bets), GroupedNumber(b.bets));
  row("Coste", Euros(a.cost), Euros(b.cost));
  row("Garantía", Guarantee(a.guaranteedHits, k), Guarantee(b.guaranteedHits, k));
  // Cumulative guarantee percentages are shown from index 6 down, for as long as an index exists
  // for k.
  for (int r = 6; r >= 0; --r) {
    if (!GuaranteeTable::IndexExists(r, k)) break;
    const int hits = GuaranteeTable::Category(r, k);
    row("  " + std::to_string(hits) + " si " + std::to_string(k),
        Percent000(a.guarantees.rows[static_cast<size_t>(r)].cumulativePercent, ",") + "%",
        Percent000(b.guarantees.rows[static_cast<size_t>(r)].cumulativePercent, ",") + "%");
  }
  line("Probabilidad en todo el juego:");
  // Only categories present on both sides get a row.
  for (size_t i = 0; i < a.odds.categories.size() && i < b.odds.categories.size(); ++i) {
    const auto p = [&](const GameOdds& o) {
      // A zero chance prints "nunca". Any other chance prints its rounded reciprocal, so 0.0001
      // becomes 1 entre 10000, grouped.
      const double chance = o.pAny(i).value();
      return chance > 0 ? "1 entre " + GroupedNumber(std::llround(1.0 / chance)) : std::string("nunca");
    };
    row("  De " + a.odds.categories[i].name, p(a.odds), p(b.odds));
  }
  row("  Algún premio", Percent000(a.odds.pAnyPrize().value() * 100, ",") + "%",
      Percent000(b.odds.pAnyPrize().value() * 100, ",") + "%");
  // Past draws are shown only when both sides were backtested.
  if (a.backtested && b.backtested) {
    line("Sorteos pasados (" + GroupedNumber(a.backtestDraws) + "):");
    // Shows at most four lines, from k hits down to k-3, never below 0.
    for (int h = k; h >= 0 && h >= k - 3; --h)
      row("  Apuestas con " + std::to_string(h), GroupedNumber(a.totals.hits[static_cast<size_t>(h)]),
          GroupedNumber(b.totals.hits[static_cast<size_t>(h)]));
    row("  Coste", Euros(a.backtestCost), Euros(b.backtestCost));
    row("  Premios", Euros(a.backtestWinnings), Euros(b.backtestWinnings));
  }
  line("");
  line(c.verdict);
  return t;
}

}  // namespace brontevaskil
