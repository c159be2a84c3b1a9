/*
 * Builds the BetSheet a print of the open base needs. It settles how many bets are printed,
 * whether extras are shown, the game's extra range, and the header texts. The bet price comes from
 * the player's prize table for the game type.
 */
#include "print/document_sheet.h"

#include "evaluation/evaluation_setup.h"
#include "evaluation/prize_table.h"
#include "files/prize_settings.h"

#include <algorithm>

namespace brontevaskil {

BetSheet SheetFor(const BaseDocument& doc, const BetTable& bets, int32_t count,
                  const std::vector<uint8_t>* extras, bool reduced, const QSettings& settings) {
  const BaseCombination& base = doc.base();
  BetSheet sheet;
  sheet.bets = &bets;
  // For example, a count of 500 over 300 bets prints 300, and a negative count prints none.
  sheet.count = std::clamp<int32_t>(count, 0, bets.count());
  // Extras are kept only when they cover every printed bet, so hasExtras() and the price's prize
  // shape agree.
  sheet.extras = extras != nullptr && static_cast<int32_t>(extras->size()) >= sheet.count ? extras : nullptr;
  sheet.extrasCaption = QString::fromStdString(doc.extrasCaption());
  sheet.highestNumber = base.highestNumber;
  const std::optional<GameType> game = doc.gameType();
  // Without a known game, or for one without extras, extraFirst and extraLast stay 0 and -1, an
  // empty range.
  if (game && game->hasExtras) {
    sheet.extraFirst = game->extrasFirst;
    sheet.extraLast = game->extrasLast;
  }
  PrintHeader& header = sheet.header;
  header.baseFileName = QString::fromStdString(base.baseFileName);
  header.gameType = QString::fromStdString(doc.gameTypeText());
  header.date = TodayText();
  header.bets = sheet.count;
  // For bets that are not the base's reduced system, the guarantee stays empty and HeaderLines
  // leaves it out.
  if (reduced) header.guarantee = QString::fromStdString(doc.levelText());
  // the price of a bet as the player's prize table for the game gives it
  if (game) {
    const PrizeShape shape = MakeEvaluationSetup(*game, base, sheet.extras != nullptr).prizes;
    header.betPrice = LoadPrizeTable(settings, base.gameType, shape).betPrice;
  }
  return sheet;
}

}  // namespace brontevaskil
