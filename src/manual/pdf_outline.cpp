/*
 * Reads a PDF that is already on disk, finds its objects through its newest cross-reference table,
 * and appends an incremental update holding an outline tree, link annotations and a rewritten
 * catalogue. AddPdfOutline loads the bytes into a PdfFile. Parse, through ReadObjects, fills in
 * the object map, the trailer's numbers and, for each page, its object, its link list and its
 * MediaBox size. Every addition goes into one map keyed by object number, and new numbers count up
 * from the old trailer's /Size. The map is then written in ascending order, followed by a
 * cross-reference section grouped into runs of consecutive numbers and a trailer whose /Prev
 * points at the old table. Every parse failure returns before the file is reopened for appending.
 */
#include "manual/pdf_outline.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <vector>

namespace brontevaskil::manual {
namespace {

// The four vectors share one index: pages[i], annots[i], width[i] and height[i] all describe the
// i-th entry of the root's /Kids.
struct PdfFile {
  QByteArray bytes;
  std::map<int, QByteArray> objects;  // number -> text between "obj" and "endobj"
  int catalog = 0;
  int info = 0;
  // The old trailer's /Size, which is the first number free for new objects.
  int size = 0;
  // The byte offset of the table that was read; the update's trailer repeats it as /Prev.
  qint64 lastXref = 0;
  std::vector<int> pages;   // page objects in order
  std::vector<int> annots;  // each page's /Annots array object (0 when none)
  std::vector<double> height, width;
};

// Stores the reason only when a pointer is given, and always returns false so that callers can
// write `return Fail(...)`.
bool Fail(QString* error, const QString& why) {
  if (error) *error = why;
  return false;
}

// Returns N from the first "key N 0 R" in the text, or 0 when there is none. For example, "/Pages
// 2 0 R" gives 2. Only generation-0 references match.
int RefAfter(const QByteArray& text, const char* key) {
  const QRegularExpression re(QString::fromLatin1(key) + QStringLiteral("\\s+(\\d+)\\s+0\\s+R"));
  const QRegularExpressionMatch m = re.match(QString::fromLatin1(text));
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Reads the objects through the file's cross-reference table, so that nothing inside a
// compressed stream is ever taken for an object.
bool ReadObjects(PdfFile& pdf, QString* error) {
  // The last "startxref" is taken, so a file that has already been updated is read through its
  // newest table.
  const qint64 startAt = pdf.bytes.lastIndexOf("startxref");
  if (startAt < 0) return Fail(error, QStringLiteral("sin startxref"));
  bool ok = false;
  // Reads the first line of the 24 bytes that follow the 9-letter keyword as the offset. For
  // example, "startxref\n12345\n%%EOF" gives 12345.
  pdf.lastXref = pdf.bytes.mid(startAt + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
  // The offset must fall inside the file and land on a classic "xref" keyword. A file that uses a
  // cross-reference stream fails here.
  if (!ok || pdf.lastXref <= 0 || pdf.lastXref >= pdf.bytes.size() ||
      !pdf.bytes.mid(pdf.lastXref).startsWith("xref"))
    return Fail(error, QStringLiteral("tabla de referencias extraña"));
  const qint64 trailerAt = pdf.bytes.indexOf("trailer", pdf.lastXref);
  if (trailerAt < 0) return Fail(error, QStringLiteral("sin trailer"));
  const QList<QByteArray> lines = pdf.bytes.mid(pdf.lastXref, trailerAt - pdf.lastXref).split('\n');
  // `number` is the object that the next entry describes, and `left` is how many entries remain in
  // the current subsection.
  int number = -1, left = 0;
  for (int i = 1; i < lines.size(); ++i) {
    const QList<QByteArray> parts = lines[i].simplified().split(' ');
    // A two-field line seen while no entries remain is a subsection header. For example, "0 6"
    // announces entries for objects 0 to 5.
    if (left == 0 && parts.size() == 2) {
      number = parts[0].toInt();
      left = parts[1].toInt();
      continue;
    }
    if (parts.size() != 3 || left == 0) continue;
    --left;
    // The number advances for free entries too, so that later entries stay matched to their
    // objects.
    const int object = number++;
    if (parts[2] != "n") continue;
    const qint64 at = parts[0].toLongLong();
    const QByteArray head = QByteArray::number(object) + " 0 obj";
    // The body ends at the first "endobj" after the offset. The header check below is what ties
    // that offset to this object.
    const qint64 end = pdf.bytes.indexOf("endobj", at);
    // The offset must be positive and land exactly on "N 0 obj", so an object of any other
    // generation is refused.
    if (at <= 0 || end < 0 || !pdf.bytes.mid(at, head.size()).startsWith(head))
      return Fail(error, QStringLiteral("referencia rota"));
    // only dictionaries and arrays are read; streams are left alone
    const QByteArray body = pdf.bytes.mid(at + head.size(), end - at - head.size());
    // An object whose body contains "stream" anywhere is left out of the map, so later lookups
    // treat it as missing.
    if (!body.contains("stream")) pdf.objects[object] = body;
  }
  // The trailer text runs from "trailer" up to "startxref".
  const QByteArray trailer = pdf.bytes.mid(trailerAt, startAt - trailerAt);
  pdf.catalog = RefAfter(trailer, "/Root");
  pdf.info = RefAfter(trailer, "/Info");
  const QRegularExpressionMatch size =
      QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(QString::fromLatin1(trailer));
  // /Size is required because the new object numbers start from it.
  if (pdf.catalog == 0 || !size.hasMatch()) return Fail(error, QStringLiteral("trailer extraño"));
  pdf.size = size.captured(1).toInt();
  return true;
}

// Walks from the catalogue to its /Pages root and then to that root's /Kids. Only the direct kids
// are read, each is taken as a page, and each must carry its own /MediaBox whose lower-left corner
// is 0 0.
bool Parse(PdfFile& pdf, QString* error) {
  if (!ReadObjects(pdf, error)) return false;
  if (!pdf.objects.count(pdf.catalog)) return Fail(error, QStringLiteral("sin catálogo"));
  const int root = RefAfter(pdf.objects[pdf.catalog], "/Pages");
  if (!pdf.objects.count(root)) return Fail(error, QStringLiteral("sin páginas"));
  static const QRegularExpression kidsRe(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]"));
  const QRegularExpressionMatch kids = kidsRe.match(QString::fromLatin1(pdf.objects[root]));
  if (!kids.hasMatch()) return Fail(error, QStringLiteral("sin lista de páginas"));
  static const QRegularExpression refRe(QStringLiteral("(\\d+)\\s+0\\s+R"));
  static const QRegularExpression boxRe(
      QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
  for (auto it = refRe.globalMatch(kids.captured(1)); it.hasNext();) {
    const int page = it.next().captured(1).toInt();
    if (!pdf.objects.count(page)) return Fail(error, QStringLiteral("falta una página"));
    const QByteArray& dict = pdf.objects[page];
    const QRegularExpressionMatch box = boxRe.match(QString::fromLatin1(dict));
    if (!box.hasMatch()) return Fail(error, QStringLiteral("página sin tamaño"));
    pdf.pages.push_back(page);
    // This is 0 when the page has no referenced /Annots object.
    pdf.annots.push_back(RefAfter(dict, "/Annots"));
    pdf.width.push_back(box.captured(1).toDouble());
    pdf.height.push_back(box.captured(2).toDouble());
  }
  // Guarantees at least one page, so `pages - 1` in AddPdfOutline is never negative.
  if (pdf.pages.empty()) return Fail(error, QStringLiteral("sin páginas"));
  return true;
}

// Fixed notation with two decimals. For example, 631.5 becomes "631.50", never an exponent form.
QByteArray Num(double v) {
  return QByteArray::number(v, 'f', 2);
}

QByteArray PdfText(const QString& text) {
  // UTF-16BE with its byte order mark, written in hexadecimal: no escaping needed.
  QByteArray bytes("\xFE\xFF", 2);
  // Iterates over UTF-16 code units, so a character outside the BMP goes out as its two
  // surrogates. For example, "Añ" gives <FEFF004100F1>.
  for (const QChar c : text) {
    bytes.append(static_cast<char>(c.unicode() >> 8));
    bytes.append(static_cast<char>(c.unicode() & 0xFF));
  }
  return "<" + bytes.toHex().toUpper() + ">";
}

}  // namespace

bool AddPdfOutline(const QString& path, const QList<PdfBookmark>& bookmarks, const QList<PdfLink>& links,
                   QString* error) {
  PdfFile pdf;
  {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Fail(error, file.errorString());
    pdf.bytes = file.readAll();
  }
  if (!Parse(pdf, error)) return false;
  const int pages = static_cast<int>(pdf.pages.size());
  // Clamps the page into range and the top fraction into 0..1, then turns the fraction into PDF's
  // bottom-up y. For example, a height of 842 and top 0.25 give y = 842 × 0.75 = 631.50, so page
  // object 12 becomes "12 0 R /XYZ 0 631.50 0". The zoom of 0 leaves the reader's zoom as it is.
  const auto dest = [&](const PdfPlace& place) {
    const int p = std::clamp(place.page, 0, pages - 1);
    const double y = pdf.height[static_cast<size_t>(p)] * (1.0 - std::clamp(place.top, 0.0, 1.0));
    return QByteArray::number(pdf.pages[static_cast<size_t>(p)]) + " 0 R /XYZ 0 " + Num(y) + " 0";
  };

  // Keyed by object number, so the update is written in ascending order and replaced objects keep
  // their old numbers.
  std::map<int, QByteArray> added;  // new and replaced objects
  int next = pdf.size;

  // Bookmarks: a tree by level, each item linked to its parent, siblings and children.
  const int outlines = next++;
  // `parent` is an object number, while `children` holds indexes into `items`.
  struct Item {
    int object, parent, level;
    std::vector<int> children;
  };
  std::vector<Item> items;
  std::vector<int> top;
  std::vector<int> stack;  // indexes into items
  // The stack is the chain of open ancestors. Popping every item whose level is greater than or
  // equal to the new one makes the bookmark a child of the nearest earlier item with a smaller
  // level. For example, levels 1, 2, 2, 1 give: the first item at the top, the second and third as
  // children of the first, and the fourth at the top again.
  for (const PdfBookmark& b : bookmarks) {
    while (!stack.empty() && items[static_cast<size_t>(stack.back())].level >= b.level) stack.pop_back();
    const int index = static_cast<int>(items.size());
    items.push_back(
        {next++, stack.empty() ? outlines : items[static_cast<size_t>(stack.back())].object, b.level, {}});
    (stack.empty() ? top : items[static_cast<size_t>(stack.back())].children).push_back(index);
    stack.push_back(index);
  }
  // Finds the parent's child list by searching for its object number, so the work grows
  // quadratically with the number of bookmarks.
  const auto siblingsOf = [&](const Item& item) -> const std::vector<int>& {
    if (item.parent == outlines) return top;
    for (const Item& other : items)
      if (other.object == item.parent) return other.children;
    return top;
  };
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    const std::vector<int>& siblings = siblingsOf(item);
    // The item's position among its siblings decides whether it gets /Prev and /Next.
    const auto at = std::find(siblings.begin(), siblings.end(), static_cast<int>(i)) - siblings.begin();
    // bookmarks[i] and items[i] match because the loop above pushes exactly one item per bookmark,
    // in order.
    QByteArray o = "<< /Title " + PdfText(bookmarks[static_cast<int>(i)].title) + " /Parent " +
                   QByteArray::number(item.parent) + " 0 R /Dest [" +
                   dest(bookmarks[static_cast<int>(i)].place) + "]";
    if (at > 0)
      o += " /Prev " +
           QByteArray::number(items[static_cast<size_t>(siblings[static_cast<size_t>(at - 1)])].object) +
           " 0 R";
    if (at + 1 < static_cast<long>(siblings.size()))
      o += " /Next " +
           QByteArray::number(items[static_cast<size_t>(siblings[static_cast<size_t>(at + 1)])].object) +
           " 0 R";
    // A negative /Count makes each item with children start closed.
    if (!item.children.empty())
      o += " /First " + QByteArray::number(items[static_cast<size_t>(item.children.front())].object) +
           " 0 R /Last " + QByteArray::number(items[static_cast<size_t>(item.children.back())].object) +
           " 0 R /Count -" + QByteArray::number(static_cast<int>(item.children.size()));
    added[item.object] = o + " >>";
  }
  QByteArray root = "<< /Type /Outlines";
  // The root's /Count is the number of top-level items only.
  if (!top.empty())
    root += " /First " + QByteArray::number(items[static_cast<size_t>(top.front())].object) + " 0 R /Last " +
            QByteArray::number(items[static_cast<size_t>(top.back())].object) + " 0 R /Count " +
            QByteArray::number(static_cast<int>(top.size()));
  added[outlines] = root + " >>";

  // The catalogue again, now pointing at the bookmarks and opening with them shown.
  QByteArray catalog = pdf.objects[pdf.catalog].trimmed();
  // Removes the closing ">>" and appends the new keys. A catalogue that already has /Outlines is
  // refused rather than given a second one.
  if (!catalog.endsWith(">>") || catalog.contains("/Outlines"))
    return Fail(error, QStringLiteral("catálogo extraño"));
  catalog.chop(2);
  added[pdf.catalog] =
      catalog + " /Outlines " + QByteArray::number(outlines) + " 0 R /PageMode /UseOutlines >>";

  // Links: each page's link list gets the new ones after what it held.
  std::map<int, QByteArray> newLinks;  // page index -> references
  for (const PdfLink& link : links) {
    // Links on a page outside the file's range are dropped without an error.
    if (link.page < 0 || link.page >= pages) continue;
    const auto p = static_cast<size_t>(link.page);
    const double w = pdf.width[p], h = pdf.height[p];
    const int object = next++;
    // Flips the top-left fractions into PDF's bottom-left coordinates. For example, with w 595 and
    // h 842, an area of left 0.1, top 0.2, right 0.9 and bottom 0.25 gives Rect [59.50 631.50
    // 535.50 673.60].
    added[object] = "<< /Type /Annot /Subtype /Link /Border [0 0 0] /Rect [" + Num(link.area.left() * w) +
                    " " + Num(h * (1 - link.area.bottom())) + " " + Num(link.area.right() * w) + " " +
                    Num(h * (1 - link.area.top())) + "] /Dest [" + dest(link.target) + "] >>";
    // References are collected per page, each with a leading space, so one list update covers all
    // of that page's new links.
    newLinks[link.page] += " " + QByteArray::number(object) + " 0 R";
  }
  for (const auto& [page, refs] : newLinks) {
    const int list = pdf.annots[static_cast<size_t>(page)];
    if (list == 0) {
      // a page without a link list gets one in its own dictionary
      const int pageObject = pdf.pages[static_cast<size_t>(page)];
      QByteArray dict = pdf.objects[pageObject].trimmed();
      if (!dict.endsWith(">>")) return Fail(error, QStringLiteral("página extraña"));
      dict.chop(2);
      added[pageObject] = dict + " /Annots [" + refs + " ] >>";
      continue;
    }
    // The list is referenced but was not read into the map, either because it is absent or because
    // it is a stream.
    if (!pdf.objects.count(list)) return Fail(error, QStringLiteral("lista de enlaces perdida"));
    QByteArray old = pdf.objects[list].trimmed();
    if (!old.startsWith('[') || !old.endsWith(']'))
      return Fail(error, QStringLiteral("lista de enlaces extraña"));
    // Drops the closing bracket, appends the new references and closes it again. For example, "[ 5
    // 0 R ]" becomes "[ 5 0 R 40 0 R 41 0 R ]".
    old.chop(1);
    added[list] = old + refs + " ]";
  }

  // The update: objects, their cross-reference section and a trailer pointing back.
  QByteArray update = "\n";
  std::map<int, qint64> offsets;
  for (const auto& [number, body] : added) {
    // Offsets are absolute: the old file's size plus what the update already holds.
    offsets[number] = pdf.bytes.size() + update.size();
    update += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
  }
  const qint64 xrefAt = pdf.bytes.size() + update.size();
  update += "xref\n";
  // Groups consecutive object numbers into subsections. For example, objects 1, 30, 31 and 32 give
  // "1 1" followed by "30 3". Each entry is exactly 20 bytes: a 10-digit offset, then " 00000 n ",
  // then a newline.
  for (auto it = offsets.begin(); it != offsets.end();) {
    auto end = it;
    int count = 0;
    while (end != offsets.end() && end->first == it->first + count) {
      ++end;
      ++count;
    }
    update += QByteArray::number(it->first) + " " + QByteArray::number(count) + "\n";
    for (; it != end; ++it) update += QByteArray::number(it->second).rightJustified(10, '0') + " 00000 n \n";
  }
  update +=
      "trailer\n<< /Size " + QByteArray::number(next) + " /Root " + QByteArray::number(pdf.catalog) + " 0 R";
  if (pdf.info != 0) update += " /Info " + QByteArray::number(pdf.info) + " 0 R";
  update += " /Prev " + QByteArray::number(pdf.lastXref) + " >>\nstartxref\n" + QByteArray::number(xrefAt) +
            "\n%%EOF\n";

  QFile file(path);
  // Append mode leaves the original bytes untouched. A short write is reported as a failure.
  if (!file.open(QIODevice::Append) || file.write(update) != update.size())
    return Fail(error, file.errorString());
  return true;
}

}  // namespace brontevaskil::manual
