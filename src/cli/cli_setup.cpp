#include "cli/cli_setup.h"

#include "files/base_file_game_types.h"
#include "files/base_file_reader.h"
#include "files/bet_import_apply.h"
#include "files/game_catalogue.h"

namespace brontevaskil::cli {

void LoadBase(const QString& path, LoadedBase& loaded) {
  const Edition edition = Edition::full();
  LoadCatalogue(loaded.catalogue, edition);
  BaseFileOpenOptions options;
  options.fixedEdition = false;
  options.highestNumberLimit = edition.highestNumberLimit();
  options.gameTypes = GameTypesOf(loaded.catalogue);
  loaded.setup.base.origin = BaseOrigin::FromScratch;
  const BaseFileOpenResult result = OpenBaseFile(path, loaded.setup, options);
  loaded.opened = result.opened;
  loaded.messages.insert(loaded.messages.end(), result.messages.begin(), result.messages.end());
}

bool ImportBase(const QString& betFile, bool withExtras, LoadedBase& loaded, BetImportResult& imported) {
  BaseCombination& base = loaded.setup.base;
  // the base file's own imported-file warning says nothing new here
  std::erase_if(loaded.messages,
                [](const Message& m) { return !m.parts.empty() && m.parts[0].id == "FPRINCIPAL0017"; });
  NullProgress progress;
  imported = ImportBetsFromText(betFile, {base.k, base.highestNumber, withExtras}, progress);
  loaded.messages.insert(loaded.messages.end(), imported.messages.begin(), imported.messages.end());
  if (imported.refused || imported.stopped) return false;
  base.origin = BaseOrigin::FromFile;
  base.betFilePath = betFile.toStdString();
  base.attachExtras = withExtras;
  base.loadExtrasFromFile = withExtras;
  if (const auto warning = ApplyImportToBase(imported, withExtras, base)) loaded.messages.push_back(*warning);
  return true;
}

}  // namespace brontevaskil::cli
