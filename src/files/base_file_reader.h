// Reading an XML base file back into the set-up. Element names are taken in any letter case,
// attribute names exactly; every value is checked against its width and range before use,
// and faults are collected per section in the open-error list instead of stopping the reading.
#pragma once

#include <QByteArray>
#include <QDomElement>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/base_file.h"
#include "files/xml_guard.h"
#include "model/message.h"

namespace brontevaskil {

// How the reader applies a game type, which the model's game catalogue knows.
struct BaseFileGameTypes {
  // Applies list index `index` to the base (V, K, extras, winning draw reset); false when
  // the list has no such index.
  std::function<bool(int16_t index, BaseCombination& base, WinningDraw& draw)> apply;
  // The extras offered by the base's current game type (first, last), or none.
  std::function<std::optional<std::pair<int, int>>(const BaseCombination& base)> extras;
};

// A base file is a few kilobytes; the fullest one the program can write (every group and
// related row holding every number, every path at its longest) is about 260 KB and 2,000
// elements. Anything larger, or shaped unlike any base file, is refused before it is parsed.
inline constexpr qint64 kLargestBaseFile = qint64{1} << 20;
inline constexpr XmlLimits kBaseFileLimits{.elements = 10000, .attributes = 32, .valueLength = 16 * 1024};

struct BaseFileOpenOptions {
  // The fixed edition never takes the game type, V or K from a file.
  bool fixedEdition = false;
  int highestNumberLimit = kMaxNumber;  // the last item of the V list
  BaseFileGameTypes gameTypes;
};

// The open-error list: one line per faulty section.
class OpenErrorList {
 public:
  // Appends label + " : " + description + CR LF when the description is not empty.
  void add(const std::string& label, const std::string& description);
  const std::string& text() const { return text_; }
  bool empty() const { return text_.empty(); }

 private:
  std::string text_;
};

struct BaseFileOpenResult {
  // False when the file could not be read or is not well-formed XML: then nothing in the
  // set-up changed (file name and SavedFlag included) and `messages` holds FPRINCIPAL0011.
  bool opened = false;
  OpenErrorList errors;
  // Values the game does not admit and names the program does not know: dropped, as the
  // windows would, and told in one warning.
  OpenErrorList warnings;
  std::vector<Message> messages;  // to show in order: the error list, the imported-file warning
  bool combinationRead = false;   // marks, game type or K changed: refresh counts and notation
  bool gameTypeApplied = false;   // the game type of the file was applied
  // The base comes from a bet file: its combination was kept and the reduced count shows "0".
  bool reducedCountCleared = false;
  std::string importedFrom;  // the bet file the base was once imported from, when warned
};

// Opens and reads `path` into `setup`: parses first, then resets the reduction options and
// the filter settings and reads every section. Sets the base file name and path and SavedFlag.
BaseFileOpenResult OpenBaseFile(const QString& path, BaseSetup& setup, const BaseFileOpenOptions& options);
// The same from bytes already read.
BaseFileOpenResult ReadBaseDocument(const QByteArray& content, const QString& path, BaseSetup& setup,
                                    const BaseFileOpenOptions& options);

// Reads the Filtros element into the settings and enabled flags, one error line per filter.
// A filter whose name the program does not know is a line of `warnings`.
void ReadFilterSection(const QDomElement& filtros, FilterSettings& settings, OpenErrorList& errors,
                       OpenErrorList& warnings);

}  // namespace brontevaskil
