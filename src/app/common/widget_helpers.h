// Small constructors for the labelled controls of the main window.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QString>

namespace brontevaskil {

// Metrics of `widget`'s font in bold: group-box titles and most title bars are drawn that way,
// and a widget's size hint leaves them out.
inline QFontMetrics BoldMetrics(const QWidget* widget) {
  QFont f = widget->font();
  f.setBold(true);
  return QFontMetrics(f);
}

inline QLabel* BoldLabel(const QString& name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  if (!name.isEmpty()) label->setObjectName(name);
  QFont f = label->font();
  f.setBold(true);
  label->setFont(f);
  return label;
}

inline QLabel* NoteLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setStyleSheet(QStringLiteral("QLabel { color: #303030; } QLabel:disabled { color: #a0a0a0; }"));
  return label;
}

inline QComboBox* NamedCombo(const QString& name, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  return combo;
}

inline QLineEdit* ReadOnlyBox(const QString& name, const QString& text, QWidget* parent,
                              bool rightAligned = false) {
  auto* box = new QLineEdit(text, parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  if (rightAligned) box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont f = box->font();
  f.setBold(true);
  box->setFont(f);
  return box;
}

inline QCheckBox* NamedCheck(const QString& name, const QString& text, const QString& toolTip,
                             QWidget* parent) {
  auto* check = new QCheckBox(text, parent);
  check->setObjectName(name);
  if (!toolTip.isEmpty()) check->setToolTip(toolTip);
  return check;
}

}  // namespace brontevaskil
