/*
 * Applies the language file's texts to a window. The i18n table is looked up by section, and each
 * entry targets one of three things: the window itself (empty control name), one control found by
 * objectName, or every element "<array>_<i>" of a control array. Replace picks the caption
 * property or the tooltip, looks the key up with the current text as default and sets the property
 * only when the text differs. The result is false only when the catalogue has no current file.
 */
#include "app/common/window_texts.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>

#include <map>

#include "i18n/window_texts.h"

namespace brontevaskil {

namespace {

// The visible text of a control ("caption"): a button's or label's text, a frame's title,
// the window title of a window.
const char* CaptionProperty(QObject* control, bool isWindow) {
  // The order matters: windows use their title, group boxes "title", any control with a "text"
  // property uses it, and anything else falls back to "windowTitle".
  if (isWindow) return "windowTitle";
  if (qobject_cast<QGroupBox*>(control)) return "title";
  if (control->metaObject()->indexOfProperty("text") >= 0) return "text";
  return "windowTitle";
}

void Replace(QObject* control, TextProperty property, bool isWindow, const QString& key,
             const QString& section, const LanguageFile& file) {
  const char* name = property == TextProperty::ToolTip ? "toolTip" : CaptionProperty(control, isWindow);
  const QString current = control->property(name).toString();
  // The current text is the default, so a key missing from the file leaves the control unchanged.
  const QString text = file.value(section, key, current);
  if (text != current) control->setProperty(name, text);
}

// The elements of control array `name` in index order.
std::map<int, QObject*> ArrayElements(QWidget* window, const QString& name) {
  std::map<int, QObject*> elements;
  // The escaped name is anchored on both ends. E.g. "lblN" matches "lblN_12" with index 12, but
  // not "lblNumero_3" or "lblN_x".
  const QRegularExpression pattern(QStringLiteral("^%1_(\\d+)$").arg(QRegularExpression::escape(name)));
  // findChildren searches the whole tree, not just direct children.
  for (QObject* child : window->findChildren<QObject*>()) {
    const auto match = pattern.match(child->objectName());
    // emplace keeps the first object found when two share an index; the map returns them in
    // ascending index order.
    if (match.hasMatch()) elements.emplace(match.captured(1).toInt(), child);
  }
  return elements;
}

}  // namespace

bool ApplyWindowTexts(QWidget* window, const QString& section) {
  return ApplyWindowTexts(window, section, MessageCatalog::global());
}

bool ApplyWindowTexts(QWidget* window, const QString& section, const MessageCatalog& catalog) {
  const auto file = catalog.current();
  if (!file) return false;
  const WindowTextSection* texts = FindWindowTextSection(section);
  // A window without a section is not an error, so the result stays true.
  if (!texts || !window) return true;
  for (const WindowTextEntry& entry : texts->entries) {
    const QString key = QString::fromLatin1(entry.key);
    const QString control = QString::fromLatin1(entry.control);
    if (control.isEmpty()) {
      Replace(window, entry.property, true, key, section, *file);
    } else if (entry.everyElement) {
      for (const auto& [index, element] : ArrayElements(window, control))
        Replace(element, entry.property, false, key, section, *file);
    } else if (QObject* found = window->findChild<QObject*>(control)) {
      Replace(found, entry.property, false, key, section, *file);
    }
  }
  return true;
}

}  // namespace brontevaskil
