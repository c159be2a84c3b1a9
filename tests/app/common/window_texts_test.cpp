/*
 * Tests ApplyWindowTexts, which finds a window's section in the language file by the name given
 * and replaces the title and child widgets' texts and tool tips, matched by object name. A widget
 * without an entry keeps what it was built with, and indexed names such as chkFiltros_3 can share
 * or pick entries. Each test builds a window with Add and checks it against the test Spanish.lng.
 */
#include "app/common/window_texts.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace brontevaskil {
namespace {

const QString kSpanish = QStringLiteral(TEST_DATA_DIR "/i18n/Spanish.lng");

// Widgets are children of window, which owns and deletes them; the "original" text and tool tip
// show which values the file left alone.
template <typename W>
W* Add(QWidget* window, const QString& name, const QString& text = QStringLiteral("original")) {
  auto* w = new W(window);
  w->setObjectName(name);
  if constexpr (!std::is_same_v<W, QLineEdit>) w->setText(text);
  w->setToolTip(QStringLiteral("tip original"));
  return w;
}

class WindowTextsTest : public ::testing::Test {
 protected:
  // Each test uses its own catalog, not the global one.
  void SetUp() override { catalog.setLanguageFilePath(kSpanish); }
  MessageCatalog catalog;
};

TEST_F(WindowTextsTest, ReplacesListedTextsAndLeavesMissingOnes) {
  QWidget window;
  window.setObjectName(QStringLiteral("frmReduccion"));
  window.setWindowTitle(QStringLiteral("Reducción"));
  auto* volver = Add<QPushButton>(&window, QStringLiteral("cmdVolver"));
  auto* porcentaje = Add<QPushButton>(&window, QStringLiteral("cmdPorcentaje"));
  auto* tipo = Add<QLabel>(&window, QStringLiteral("lblTipo"));

  // Returns true when a language file is loaded; cmdVolver gets only a text, cmdPorcentaje only a
  // tool tip.
  EXPECT_TRUE(ApplyWindowTexts(&window, QStringLiteral("FREDUCCION"), catalog));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Reducción del sistema"));
  EXPECT_EQ(volver->text(), QStringLiteral("Volver atrás"));  // key written in lower case in the file
  EXPECT_EQ(volver->toolTip(), QStringLiteral("tip original"));
  EXPECT_EQ(porcentaje->toolTip(), QStringLiteral("Porcentaje de garantía"));
  EXPECT_EQ(porcentaje->text(), QStringLiteral("original"));
  EXPECT_EQ(tipo->text(), QStringLiteral("original"));  // no entry
}

TEST_F(WindowTextsTest, ControlArraysByElementName) {
  QWidget window;
  QList<QCheckBox*> checks;
  // All twelve chkFiltros elements take one entry, while chkFiltrosX_1 has another base name and
  // no match.
  for (int i = 0; i < 12; ++i) checks << Add<QCheckBox>(&window, QStringLiteral("chkFiltros_%1").arg(i));
  auto* other = Add<QCheckBox>(&window, QStringLiteral("chkFiltrosX_1"));
  auto* titulo = Add<QLabel>(&window, QStringLiteral("lblTitulo"));

  EXPECT_TRUE(ApplyWindowTexts(&window, QStringLiteral("FFILTROS"), catalog));
  for (QCheckBox* c : checks) EXPECT_EQ(c->toolTip(), QStringLiteral("Activa o desactiva el filtro"));
  EXPECT_EQ(other->toolTip(), QStringLiteral("tip original"));
  EXPECT_EQ(titulo->text(), QStringLiteral("Filtros del sistema"));

  QWidget garantias;
  QList<QLabel*> titulos;
  // Here only element 1 has an entry, so 0 and 2 keep their text.
  for (int i = 0; i < 3; ++i) titulos << Add<QLabel>(&garantias, QStringLiteral("lbltitulo_%1").arg(i));
  EXPECT_TRUE(ApplyWindowTexts(&garantias, QStringLiteral("FGARANTIAS"), catalog));
  EXPECT_EQ(titulos[0]->text(), QStringLiteral("original"));
  EXPECT_EQ(titulos[1]->text(), QStringLiteral("Aciertos"));
  EXPECT_EQ(titulos[2]->text(), QStringLiteral("original"));
}

TEST_F(WindowTextsTest, WithoutLanguageFileNothingChanges) {
  catalog.setLanguageFilePath(QString());
  QWidget window;
  window.setWindowTitle(QStringLiteral("Acerca de"));
  // No language file gives false and no change.
  EXPECT_FALSE(ApplyWindowTexts(&window, QStringLiteral("FACERCADE"), catalog));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Acerca de"));
}

TEST_F(WindowTextsTest, WindowWithoutSectionIsLeftAlone) {
  QWidget window;
  window.setWindowTitle(QStringLiteral("BRONTEVASKIL 7.0Z"));
  // A loaded file without a FPRINCIPAL section still returns true, leaving the title as built.
  EXPECT_TRUE(ApplyWindowTexts(&window, QStringLiteral("FPRINCIPAL"), catalog));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("BRONTEVASKIL 7.0Z"));
}

}  // namespace
}  // namespace brontevaskil
