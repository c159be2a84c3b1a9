// The message catalogue: texts of message boxes and window captions that the language file
// beside the program ("Spanish.lng") may replace. The Spanish default is always written at
// the place of use; without a language file, or without an entry, the default is shown.
#pragma once

#include <QDateTime>
#include <QMutex>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "i18n/language_file.h"
#include "model/message.h"

namespace brontevaskil {

// The language is always Spanish: the language box of the main window stays hidden.
inline const QString kDefaultLanguage = QStringLiteral("Spanish");
// Section of the language file that holds the messages, keyed by message id.
inline const QString kMessagesSection = QStringLiteral("ERRORES");

class MessageCatalog {
 public:
  // Finds a file beside the program by name; returns an empty path when there is none.
  using Locator = std::function<QString(const QString& fileName)>;

  // Looks the language file up in the folders of DataSearchFolders(), in their order.
  MessageCatalog();
  explicit MessageCatalog(Locator locator);

  // "Spanish" -> "Spanish.lng".
  void setLanguage(const QString& language);
  QString language() const;
  // Uses exactly this file (tests, or a caller that located it itself); an empty path means
  // "no language file".
  void setLanguageFilePath(const QString& path);
  // Back to locating "<language>.lng" beside the program.
  void useDefaultLocation();

  // The language file as it is now on disk, or null when there is none. The file is read
  // again whenever it changed, so each message box sees the current file.
  std::shared_ptr<const LanguageFile> current() const;
  bool languageFileExists() const { return current() != nullptr; }

  // The entry `key` of `section`, or `fallback` when the file, section or entry is missing
  // or empty.
  QString lookup(const QString& section, const QString& key, const QString& fallback) const;
  QString lookupMessage(const QString& id, const QString& defaultText) const {
    return lookup(kMessagesSection, id, defaultText);
  }

  // The catalogue the program uses.
  static MessageCatalog& global();

 private:
  QString resolvePath() const;

  mutable QMutex mutex_;
  Locator locator_;
  QString language_ = kDefaultLanguage;
  std::optional<QString> pinnedPath_;
  // cache of the last file read
  mutable QString cachedPath_;
  mutable QDateTime cachedModified_;
  mutable qint64 cachedSize_ = -1;
  mutable std::shared_ptr<const LanguageFile> cached_;
};

// The text for message `id` ("FPRINCIPALnnnn") from the program's catalogue, or `defaultText`
// unchanged (trailing blanks included).
QString LookupMessage(const QString& id, const QString& defaultText);
QString LookupMessage(const MessageCatalog& catalog, const QString& id, const QString& defaultText);

// The text of a message handed back by an engine job: its parts joined, each part with an id
// looked up in the catalogue.
QString RenderMessage(const Message& message);
QString RenderMessage(const MessageCatalog& catalog, const Message& message);

}  // namespace brontevaskil
