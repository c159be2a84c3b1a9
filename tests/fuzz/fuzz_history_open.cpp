// Opening a history on arbitrary bytes: the file is a database of this program, or it is
// refused with a message and its bytes unchanged. Read-only opening never changes it; every
// draw read back fits its game.
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include "fuzz_check.h"
#include "history/draw_history.h"

using namespace brontevaskil;

namespace {

QByteArray Hash(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("h.sqlite"));
  for (HistoryAccess access : {HistoryAccess::ReadOnly, HistoryAccess::ReadWrite}) {
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
    {
      QFile f(path);
      FUZZ_CHECK(f.open(QIODevice::WriteOnly));
      f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const QByteArray before = Hash(path);
    bool opened = false;
    {
      DrawHistory history;
      history.setCatalogue(GameCatalogue());
      history.setBusyTimeout(0);
      QString notice, error;
      opened = history.open(path, access, &notice, &error);
      FUZZ_CHECK(opened || !error.isEmpty());
      FUZZ_CHECK(history.keptAside().isEmpty());  // a file the player names is never set aside
      if (opened)
        for (const GameType& game : BuiltInGameTypes()) {
          const DrawShape shape = DrawShapeOf(game);
          for (PastDraw d : history.draws(game)) FUZZ_CHECK(CheckDraw(d, shape) == nullptr);
        }
    }
    if (!opened || access == HistoryAccess::ReadOnly) FUZZ_CHECK(Hash(path) == before);
  }
  return 0;
}
