/*
 * Keeps track of which language file the program uses and hands out its parsed entries. The file
 * is read again only when its path, modification time or size has changed since the last read.
 * Every setter and current() take the one mutex, so one thread can change the language or the
 * pinned path while another renders a message, and each sees a consistent path and cache.
 * resolvePath reads those fields without locking and is called only while the lock is held. The
 * free functions send message lookups to the global catalogue or to a catalogue the caller passes
 * in.
 */
#include "i18n/message_catalog.h"

#include "i18n/data_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>

namespace brontevaskil {

namespace {

QString LocateBesideProgram(const QString& name) {
  return FindInFolders(name, DataSearchFolders());
}

}  // namespace

MessageCatalog::MessageCatalog() : MessageCatalog(LocateBesideProgram) {}

MessageCatalog::MessageCatalog(Locator locator) : locator_(std::move(locator)) {}

void MessageCatalog::setLanguage(const QString& language) {
  QMutexLocker lock(&mutex_);
  language_ = language;
}

QString MessageCatalog::language() const {
  QMutexLocker lock(&mutex_);
  return language_;
}

void MessageCatalog::setLanguageFilePath(const QString& path) {
  QMutexLocker lock(&mutex_);
  pinnedPath_ = path;
}

void MessageCatalog::useDefaultLocation() {
  QMutexLocker lock(&mutex_);
  pinnedPath_.reset();
}

QString MessageCatalog::resolvePath() const {
  // A pinned path takes priority over the language. When the pinned file is gone the result is
  // empty, and current() drops the cache instead of falling back to "<language>.lng".
  if (pinnedPath_) return QFileInfo(*pinnedPath_).isFile() ? *pinnedPath_ : QString();
  return locator_ ? locator_(language_ + QStringLiteral(".lng")) : QString();
}

std::shared_ptr<const LanguageFile> MessageCatalog::current() const {
  QMutexLocker lock(&mutex_);
  const QString path = resolvePath();
  if (path.isEmpty()) {
    // Clearing the stamps as well as the file means a file that comes back later is read fresh,
    // not compared against old values.
    cached_.reset();
    cachedPath_.clear();
    return nullptr;
  }
  const QFileInfo info(path);
  const QDateTime modified = info.lastModified();
  const qint64 size = info.size();
  // Either change triggers a new read: an edit that keeps the size but moves the modification
  // time, or one that keeps the time but changes the size.
  if (!cached_ || path != cachedPath_ || modified != cachedModified_ || size != cachedSize_) {
    std::optional<LanguageFile> file = LanguageFile::read(path);
    if (!file) {
      cached_.reset();
      cachedPath_.clear();
      return nullptr;
    }
    // The file is shared as a pointer to const, so a caller can keep using the old entries after a
    // later call replaces cached_.
    cached_ = std::make_shared<const LanguageFile>(std::move(*file));
    cachedPath_ = path;
    cachedModified_ = modified;
    cachedSize_ = size;
  }
  return cached_;
}

QString MessageCatalog::lookup(const QString& section, const QString& key, const QString& fallback) const {
  const auto file = current();
  return file ? file->value(section, key, fallback) : fallback;
}

MessageCatalog& MessageCatalog::global() {
  // This function-local static is built on first use, with the locator that searches beside the
  // program.
  static MessageCatalog catalog;
  return catalog;
}

QString LookupMessage(const QString& id, const QString& defaultText) {
  return MessageCatalog::global().lookupMessage(id, defaultText);
}

QString LookupMessage(const MessageCatalog& catalog, const QString& id, const QString& defaultText) {
  return catalog.lookupMessage(id, defaultText);
}

QString RenderMessage(const Message& message) {
  return RenderMessage(MessageCatalog::global(), message);
}

QString RenderMessage(const MessageCatalog& catalog, const Message& message) {
  const auto file = catalog.current();  // one read for all parts
  QString text;
  for (const MessagePart& part : message.parts) {
    const QString fallback = QString::fromStdString(part.text);
    // Parts without an id are literal text. When there is no file, every part falls back to its
    // own text.
    if (part.id.empty() || !file)
      text += fallback;
    else
      text += file->value(kMessagesSection, QString::fromStdString(part.id), fallback);
  }
  return text;
}

}  // namespace brontevaskil
