// Reading back a PDF the program wrote, as a reader would: its text through pdftotext (in
// the order it was drawn) and its page count through pdfinfo, both from poppler-utils.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <map>

namespace brontevaskil::testing {

// The text of `path`, or of its pages first..last (1-based) when given.
inline QString PdfText(const QString& path, int first = 0, int last = 0) {
  QStringList args{QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
  if (first > 0) args << QStringLiteral("-f") << QString::number(first);
  if (last > 0) args << QStringLiteral("-l") << QString::number(last);
  args << path << QStringLiteral("-");
  QProcess p;
  p.start(QStringLiteral("pdftotext"), args);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The page count pdfinfo reads, -1 when it cannot read the file.
inline int PdfPages(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {path});
  p.waitForFinished(60000);
  static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                        QRegularExpression::MultilineOption);
  const QRegularExpressionMatch m = pages.match(QString::fromUtf8(p.readAllStandardOutput()));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The printed bets: "12. 03 07 12 18 23 27 + 5" as bet number -> how often each text shows.
inline std::map<QString, int> PrintedBets(const QString& text) {
  static const QRegularExpression entry(QStringLiteral("(\\d+)\\. (\\d\\d(?: \\d\\d)*(?: \\+ \\d+)?)"));
  std::map<QString, int> seen;
  for (auto it = entry.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    ++seen[m.captured(1) + QStringLiteral(". ") + m.captured(2)];
  }
  return seen;
}

}  // namespace brontevaskil::testing
