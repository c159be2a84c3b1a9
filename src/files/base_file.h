// The XML base file: the whole set-up of one system (base, winning draw, imported file name,
// filter settings, reduction options), never its bets. Building and writing it; reading is
// in base_file_reader.h.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <string>

#include "filters/filter_settings.h"
#include "model/base_combination.h"
#include "model/message.h"
#include "reduction/reduction_options.h"

namespace brontevaskil {

// Everything a base file stores, as plain model records. The auto-save box of the main window
// is ReductionOptions::GuardarAuto; the imported file is BaseCombination::betFilePath.
struct BaseSetup {
  BaseCombination base;
  WinningDraw draw;
  FilterSettings filters;
  ReductionOptions options;

  BaseSetup() { ResetFilterSettings(filters); }
};

// Texts the document carries as the windows show them.
struct BaseDocumentTexts {
  std::string gameTypeText;  // the game type as the game list shows it ("08: Primitiva con Reintegro")
  std::string levelText;     // the guarantee level as the level list shows it ("5 (n-1)")
  QDateTime when = QDateTime::currentDateTime();  // fecha and hora, for information only
  std::string versionLabel = "7.0Z Mini";         // the edition that wrote the file, for information only
};

inline constexpr const char* kExtraModeTexts[] = {"Al directo", "Secuenciales", "Aleatorios"};

// The document as UTF-8 text: elements and attributes in the order of the file format.
QByteArray BuildBaseDocument(const BaseSetup& setup, const BaseDocumentTexts& texts);

// The path a chosen save name is written to: when a dot occurs among the last six characters
// of the file name, the name is cut before its last dot; then ".xml" is appended. Folder
// names are never touched.
QString BaseFileSavePath(const QString& chosen);

// The short name shown for a path: the part after its last folder separator.
QString ShortFileName(const QString& path);

struct BaseFileSaveResult {
  bool saved = false;
  QString path;     // where it was written
  Message message;  // FPRINCIPAL0012 when not saved
};

// Builds the document and writes it atomically to BaseFileSavePath(chosen), replacing an
// existing file. On success the base's file name and path are updated and SavedFlag is set;
// on failure nothing in `setup` changes.
BaseFileSaveResult SaveBaseFile(BaseSetup& setup, const BaseDocumentTexts& texts, const QString& chosen);

}  // namespace brontevaskil
