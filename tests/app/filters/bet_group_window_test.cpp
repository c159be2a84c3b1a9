// The bet-group window: loading a text file, changing hits, saving and opening the XML
// group file, clearing, paging, the closing checks and the warning for a group whose bets
// were never loaded.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QTemporaryDir>

#include "app/common/click_image.h"
#include "app/common/disable_close_box.h"
#include "app/filters/bet_list_model.h"
#include "app/filters/frm_filtro_gruposapuestas.h"
#include "app/filters/frm_filtros.h"
#include "app/filters/hover_frame.h"
#include "filter_window_support.h"

namespace brontevaskil {
namespace {

using testing::FilterWindowFixture;
using testing::Find;
using testing::Retype;

// A text file of `count` bets: 01..06 shifted by the line number, within 1..49.
QString WriteBets(const QTemporaryDir& dir, const QString& name, int count) {
  QFile file(dir.filePath(name));
  // EXPECT rather than ASSERT, because gtest's ASSERT macros return void and cannot be used in a
  // function that returns a QString.
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  // Bet i holds (i + 7p) % 49 + 1 for p = 0..5. For i = 0 that gives 1, 8, 15, 22, 29, 36, the
  // "010815222936" checked below. For i = 48 it gives 49, 7, 14, 21, 28, 35. The six offsets 0..35
  // are all below 49, so the numbers within one bet never repeat.
  for (int i = 0; i < count; ++i) {
    QString line;
    for (int p = 0; p < 6; ++p)
      line += QStringLiteral("%1").arg((i + p * 7) % 49 + 1, 2, 10, QLatin1Char('0'));
    // Each line is twelve digits, two spaces, a trailing word and a CRLF, written as Latin-1. The
    // loads in these tests accept such lines, so text after the digits does not break parsing.
    file.write((line + QStringLiteral("  comentario\r\n")).toLatin1());
  }
  // Returns the full path, which is queued as the open dialog's answer and compared with the file
  // box's tooltip. The QFile destructor closes the file on return, so the data is on disk before
  // the window reads it.
  return file.fileName();
}

// Reads the display text of column 0 through the view's model rather than from widgets, so the
// same helper serves the 3-line list and the 12,000-line one.
QStringList Lines(const QListView* list) {
  QStringList lines;
  for (int r = 0; r < list->model()->rowCount(); ++r) lines << list->model()->index(r, 0).data().toString();
  return lines;
}

// findText returns -1 for a missing entry. The ASSERT stops the test there, naming the text,
// instead of going on with an empty selection.
void Select(QComboBox* combo, const QString& text) {
  const int index = combo->findText(text);
  ASSERT_GE(index, 0) << text.toStdString();
  combo->setCurrentIndex(index);
}

// The bet number is right-aligned in five places, then ". ", the six numbers as two digits each,
// four spaces and the min-max hits. 7 is padded to "    7", while 12000, the largest number, fills
// all five places.
TEST(BetGroupLine, Format) {
  GroupBet bet{{1, 2, 3, 40, 48, 49}, 2, 5};
  EXPECT_EQ(BetGroupLine(7, bet), QStringLiteral("    7. 010203404849    2-5"));
  EXPECT_EQ(BetGroupLine(12000, bet), QStringLiteral("12000. 010203404849    2-5"));
}

// Load a text file, change the hits of a run of bets, save as XML, clear, open the XML again:
// the same bets and hits.
TEST(FrmFiltroGRUPOSApuestas, LoadChangeSaveClearOpen) {
  // A fresh fixture per test. Its fake dialogs record every dialog shown and answer from queued
  // file names and yes/no answers.
  FilterWindowFixture f;
  QTemporaryDir dir;
  const QString text = WriteBets(dir, QStringLiteral("mis apuestas.txt"), 100);
  frmFiltroGRUPOSApuestas window(f.settings, f.inputs, f.services);
  // The close box starts disabled, so leaving goes through volver and its checks. The title's
  // first count is 0 while no bets are loaded.
  EXPECT_TRUE(IsCloseBoxDisabled(&window));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("GRUPOS DE APUESTAS (0/5)"));
  // The bet-range boxes are disabled and read "0" until a file is loaded, while the maximum-hits
  // box starts at 6.
  EXPECT_FALSE(Find<QComboBox>(window, QStringLiteral("cboI1"))->isEnabled());
  EXPECT_EQ(Find<QComboBox>(window, QStringLiteral("cboI1"))->currentText(), QStringLiteral("0"));
  EXPECT_EQ(Find<QComboBox>(window, QStringLiteral("cboAciertosMAX"))->currentText(), QStringLiteral("6"));

  // The fake open dialog returns this queued path.
  f.dialogs.fileNames.push_back(text);
  QTest::mouseClick(Find<ClickImage>(window, QStringLiteral("cmdCargarColumnas")), Qt::LeftButton);
  // Two dialogs appear: the open dialog, whose text names the expected line format, and then the
  // count message with the warning icon.
  ASSERT_EQ(f.dialogs.shown.size(), 2u);
  EXPECT_EQ(f.dialogs.shown[0].text, QStringLiteral("Cargar Apuestas - Formato: 010203040506"));
  EXPECT_EQ(f.dialogs.shown[1].text, QStringLiteral("Se han cargado 100 Apuestas (máximo 12000)"));
  EXPECT_EQ(f.dialogs.shown[1].icon, MessageIcon::Warning);
  auto* file = Find<QLineEdit>(window, QStringLiteral("txtFichero"));
  // The box shows only the file name, while the tooltip holds the full path.
  EXPECT_EQ(file->text(), QStringLiteral("mis apuestas.txt"));
  EXPECT_EQ(file->toolTip(), text);
  // After a load, the group's hit bounds default to the whole range, from 0 up to the number of
  // bets loaded, here 100.
  EXPECT_EQ(Find<QLineEdit>(window, QStringLiteral("txtAciertosMAXIMO"))->text(), QStringLiteral("100"));
  EXPECT_EQ(Find<QLineEdit>(window, QStringLiteral("txtAciertosMINIMO"))->text(), QStringLiteral("0"));
  // Loading switches the GRUPOSDEAPUESTAS filter on in the shared settings, and the title's first
  // count goes from 0 to 1.
  EXPECT_TRUE(IsEnabled(f.settings, FilterId::GRUPOSDEAPUESTAS));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("GRUPOS DE APUESTAS (1/5)"));
  auto* first = Find<QComboBox>(window, QStringLiteral("cboI1"));
  auto* last = Find<QComboBox>(window, QStringLiteral("cboI2"));
  // cboI1 has one entry per loaded bet and cboI2 starts on the last one, so by default the range
  // covers every bet.
  EXPECT_EQ(first->count(), 100);
  EXPECT_EQ(last->currentText(), QStringLiteral("100"));
  EXPECT_TRUE(first->isEnabled());
  QStringList lines = Lines(window.betList());
  ASSERT_EQ(lines.size(), 100);
  EXPECT_EQ(lines[0], QStringLiteral("    1. 010815222936    0-6"));

  // Hits 2..4 for bets 10..20.
  Select(first, QStringLiteral("10"));
  // Bets are numbered from 1 and rows from 0, so bets 10..20 are rows 9..19. The checks on rows 8
  // and 20 show that both ends are inclusive and that nothing outside the range changes.
  Select(last, QStringLiteral("20"));
  Select(Find<QComboBox>(window, QStringLiteral("cboAciertosMIN")), QStringLiteral("2"));
  Select(Find<QComboBox>(window, QStringLiteral("cboAciertosMAX")), QStringLiteral("4"));
  // cmdModificar applies hits 2..4 to every bet from cboI1 through cboI2.
  Find<QPushButton>(window, QStringLiteral("cmdModificar"))->click();
  lines = Lines(window.betList());
  EXPECT_TRUE(lines[8].endsWith(QStringLiteral("0-6")));
  EXPECT_TRUE(lines[9].endsWith(QStringLiteral("2-4")));
  EXPECT_TRUE(lines[19].endsWith(QStringLiteral("2-4")));
  EXPECT_TRUE(lines[20].endsWith(QStringLiteral("0-6")));
  // Group bounds 3..50, within the 100 bets, typed to see them travel through the XML file.
  Retype(Find<QLineEdit>(window, QStringLiteral("txtAciertosMINIMO")), QStringLiteral("3"));
  Retype(Find<QLineEdit>(window, QStringLiteral("txtAciertosMAXIMO")), QStringLiteral("50"));

  // Clearing the dialog record so the checks below see only the save.
  f.dialogs.clear();
  // The answer ends in .txt, yet the file checked afterwards is grupo.xml, so the save writes the
  // .xml name. The proposed name, Grupo1.xml, carries the group number.
  f.dialogs.fileNames.push_back(dir.filePath(QStringLiteral("grupo.txt")));
  QTest::mouseClick(Find<ClickImage>(window, QStringLiteral("cmdGuardarColumnasXML")), Qt::LeftButton);
  ASSERT_EQ(f.dialogs.shown.size(), 1u) << f.messages().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(f.dialogs.shown[0].kind, testing::FakeDialogs::Kind::SaveFile);
  EXPECT_EQ(f.dialogs.shown[0].text, QStringLiteral("Guardar Grupo 1 en formato XML"));
  EXPECT_EQ(f.dialogs.shown[0].directory, QStringLiteral("Grupo1.xml"));
  const QString saved = dir.filePath(QStringLiteral("grupo.xml"));
  ASSERT_TRUE(QFile::exists(saved));

  // Clearing empties the list and the file box, puts the title count back to 0 and disables the
  // range box again.
  QTest::mouseClick(Find<ClickImage>(window, QStringLiteral("cmdBorrarColumnas")), Qt::LeftButton);
  EXPECT_TRUE(Lines(window.betList()).isEmpty());
  EXPECT_EQ(file->text(), QString());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("GRUPOS DE APUESTAS (0/5)"));
  EXPECT_FALSE(first->isEnabled());

  f.dialogs.clear();
  f.dialogs.fileNames.push_back(saved);
  // With nothing loaded, the open asks no question and shows no message. On failure, the stream
  // prints any message text.
  QTest::mouseClick(Find<ClickImage>(window, QStringLiteral("cmdAbrirColumnasXML")), Qt::LeftButton);
  EXPECT_EQ(f.dialogs.count(testing::FakeDialogs::Kind::Question), 0) << "nothing loaded: nothing to lose";
  EXPECT_EQ(f.dialogs.count(testing::FakeDialogs::Kind::Message), 0)
      << f.messages().join(QLatin1Char('|')).toStdString();
  // The reopened group equals the list after cmdModificar, so every bet and its hits survive the
  // round trip, including rows 9..19 at 2-4.
  EXPECT_EQ(Lines(window.betList()), lines);
  // The file box gets back the name of the original text file, not the XML, but the tooltip stays
  // empty because the full path is not restored.
  EXPECT_EQ(file->text(), QStringLiteral("mis apuestas.txt"));
  EXPECT_EQ(file->toolTip(), QString());
  // The group's bounds, 3 and 50, come back from the XML too.
  EXPECT_EQ(Find<QLineEdit>(window, QStringLiteral("txtAciertosMINIMO"))->text(), QStringLiteral("3"));
  EXPECT_EQ(Find<QLineEdit>(window, QStringLiteral("txtAciertosMAXIMO"))->text(), QStringLiteral("50"));

  // Opening over loaded bets asks first; No keeps them.
  f.dialogs.clear();
  // One answer is queued: No to the question asked before replacing loaded bets.
  f.dialogs.answers.push_back(false);
  QTest::mouseClick(Find<ClickImage>(window, QStringLiteral("cmdAbrirColumnasXML")), Qt::LeftButton);
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].kind, testing::FakeDialogs::Kind::Question);
  // The question defaults to No, so a stray Enter keeps the loaded bets.
  EXPECT_FALSE(f.dialogs.shown[0].defaultYes);
  EXPECT_EQ(Lines(window.betList()).size(), 100);
  // volver closes because bounds 3..50 pass the checks with 100 bets loaded.
  EXPECT_TRUE(window.volver());
}

// The name becomes the test-name suffix through the lambda of the instantiation. minimum and
// maximum are the texts typed into the group's hit boxes.
struct CloseCase {
  const char* name;
  const char* minimum;
  const char* maximum;
  const char* message;  // "" = closes
};

class BetGroupClosing : public ::testing::TestWithParam<CloseCase> {};

// After loading 100 bets into group 3, its boxes are checked on "&Volver".
TEST_P(BetGroupClosing, ChecksTheMatches) {
  // Each case builds its own fixture and window, so no state passes between cases.
  const CloseCase c = GetParam();
  FilterWindowFixture f;
  QTemporaryDir dir;
  frmFiltroGRUPOSApuestas window(f.settings, f.inputs, f.services);
  // Paging to group 3 before the load puts the bets in group 3, the group named by the error
  // messages.
  window.showPage(3);
  f.dialogs.fileNames.push_back(WriteBets(dir, QStringLiteral("cien.txt"), 100));
  // loadText is called directly instead of clicking the image, and it uses the path queued just
  // before.
  window.loadText();
  // Dropping the load dialogs leaves only what volver shows.
  f.dialogs.clear();
  Retype(Find<QLineEdit>(window, QStringLiteral("txtAciertosMINIMO")), QLatin1String(c.minimum));
  Retype(Find<QLineEdit>(window, QStringLiteral("txtAciertosMAXIMO")), QLatin1String(c.maximum));
  const bool closed = window.volver();
  // An empty message, tested by its first character, marks a case that must close.
  EXPECT_EQ(closed, *c.message == '\0');
  if (closed) {
    EXPECT_TRUE(f.dialogs.shown.empty());
    return;
  }
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].text, QString::fromUtf8(c.message));
  EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Error);
}

// Equal bounds pass although the message says "menor que". A maximum equal to the count passes,
// blank boxes read as 0, and the count 100 appears in the message when the maximum exceeds it.
INSTANTIATE_TEST_SUITE_P(
    BetGroups, BetGroupClosing,
    ::testing::Values(
        CloseCase{"Whole", "0", "100", ""}, CloseCase{"Equal", "7", "7", ""},
        CloseCase{"BlankBoxesAreZero", "", "", ""},
        CloseCase{"Reversed", "5", "4",
                  "ERROR GRUPO 3: El número de aciertos mínimo ha de ser menor que el máximo"},
        CloseCase{"AboveCount", "0", "150",
                  "ERROR GRUPO 3: El número de aciertos máximo es mayor que el número Total de Apuestas "
                  "cargadas (Hay 100 cargadas)"}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// A base file reopened with group 2 named but no bets: closing warns for group 2 and the
// filter is switched off, its box in the list unticked.
TEST(FrmFiltroGRUPOSApuestas, NamedGroupWithoutBetsWarnsAndSwitchesOff) {
  // Group 2 (index 1) has a file name and bounds but no bets in memory. Group 4 is named too, yet
  // a single warning appears, for group 2.
  FilterWindowFixture f;
  BetGroup& second = f.settings.gruposDeApuestas[1];
  second.nombreFicheroGRUPOSdeAPUESTAS = "viejo.txt";
  second.aciertosMinimoGRUPOSdeAPUESTAS = 1;
  second.aciertosMaximoGRUPOSdeAPUESTAS = 3;
  f.settings.gruposDeApuestas[3].nombreFicheroGRUPOSdeAPUESTAS = "otro.txt";
  // The filter starts on, so the list's box starts ticked.
  SetEnabled(f.settings, FilterId::GRUPOSDEAPUESTAS, true);
  frmFiltros list(f.settings, f.inputs, f.services);
  EXPECT_TRUE(list.box(FilterId::GRUPOSDEAPUESTAS)->isChecked());
  // Clicking the filter's button in the list opens the group window, and the warning is shown
  // during that click.
  list.button(FilterId::GRUPOSDEAPUESTAS)->click();
  ASSERT_EQ(f.dialogs.shown.size(), 1u) << f.messages().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(f.dialogs.shown[0].text,
            QStringLiteral("AVISO GRUPO 2: Las Apuestas NO se han cargado, tiene que cargar manualmente el "
                           "fichero.\r\nEl filtro será desactivado si no lo hace."));
  EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Warning);
  // The box is unticked at once, before the list is accepted.
  EXPECT_FALSE(list.box(FilterId::GRUPOSDEAPUESTAS)->isChecked());
  // Accepting the list writes the unticked state into the settings.
  list.accept();
  EXPECT_FALSE(IsEnabled(f.settings, FilterId::GRUPOSDEAPUESTAS));
  // Only the enabled flag changes; the group's file name and bounds are kept.
  EXPECT_EQ(second.nombreFicheroGRUPOSdeAPUESTAS, "viejo.txt") << "its values stay for a later load";
}

// Paging stores the boxes into the group left; blank boxes become 0.
TEST(FrmFiltroGRUPOSApuestas, PagingStoresTheBoxes) {
  FilterWindowFixture f;
  QTemporaryDir dir;
  frmFiltroGRUPOSApuestas window(f.settings, f.inputs, f.services);
  // minus and plus step between the five groups, and minus is disabled on group 1.
  auto* minus = Find<QPushButton>(window, QStringLiteral("cmdMENOSBloque"));
  auto* plus = Find<QPushButton>(window, QStringLiteral("cmdMASBloque"));
  EXPECT_FALSE(minus->isEnabled());
  f.dialogs.fileNames.push_back(WriteBets(dir, QStringLiteral("diez.txt"), 10));
  window.loadText();
  // A blank minimum and a maximum of 9 for the ten loaded bets.
  Retype(Find<QLineEdit>(window, QStringLiteral("txtAciertosMINIMO")), QString());
  Retype(Find<QLineEdit>(window, QStringLiteral("txtAciertosMAXIMO")), QStringLiteral("9"));
  // Paging stores group 1's boxes before showing group 2, so the blank minimum is stored as 0.
  plus->click();
  EXPECT_EQ(Find<QLabel>(window, QStringLiteral("lblNumeroGrupo"))->text(), QStringLiteral("GRUPO 2"));
  EXPECT_EQ(f.settings.gruposDeApuestas[0].aciertosMinimoGRUPOSdeAPUESTAS, 0);
  EXPECT_EQ(f.settings.gruposDeApuestas[0].aciertosMaximoGRUPOSdeAPUESTAS, 9);
  // Group 2 has no bets of its own.
  EXPECT_TRUE(Lines(window.betList()).isEmpty());
  // Three more steps reach group 5, the last, where plus is disabled.
  for (int i = 0; i < 3; ++i) plus->click();
  EXPECT_FALSE(plus->isEnabled());
  // showPage(1) returns to group 1 with its ten bets and its stored maximum.
  window.showPage(1);
  EXPECT_EQ(Lines(window.betList()).size(), 10);
  EXPECT_EQ(Find<QLineEdit>(window, QStringLiteral("txtAciertosMAXIMO"))->text(), QStringLiteral("9"));
}

TEST(FrmFiltroGRUPOSApuestas, RefusalsAndFailures) {
  FilterWindowFixture f;
  QTemporaryDir dir;
  frmFiltroGRUPOSApuestas window(f.settings, f.inputs, f.services);
  // Saving and changing hits with nothing loaded both give the same message, and no save dialog is
  // shown.
  window.saveXml();
  window.setHits();
  EXPECT_EQ(f.messages(), (QStringList{QStringLiteral("No hay ningún fichero cargado"),
                                       QStringLiteral("No hay ningún fichero cargado")}));
  EXPECT_EQ(f.dialogs.count(testing::FakeDialogs::Kind::SaveFile), 0);
  f.dialogs.clear();

  // The second line has letters where digits belong.
  QFile bad(dir.filePath(QStringLiteral("mala.txt")));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("010203040506\r\n01020304xx06\r\n");
  bad.close();
  f.dialogs.fileNames.push_back(bad.fileName());
  window.loadText();
  // One bad line fails the whole load: the message is shown, the file box stays empty and no bet
  // is listed, not even the good first line.
  EXPECT_EQ(f.dialogs.last()->text, QStringLiteral("Error al cargar algunas Apuestas."));
  EXPECT_EQ(Find<QLineEdit>(window, QStringLiteral("txtFichero"))->text(), QString());
  EXPECT_TRUE(Lines(window.betList()).isEmpty());

  f.dialogs.fileNames.push_back(WriteBets(dir, QStringLiteral("tres.txt"), 3));
  window.loadText();
  // A range from bet 3 to bet 1 is reversed and is refused with its own message.
  Select(Find<QComboBox>(window, QStringLiteral("cboI1")), QStringLiteral("3"));
  Select(Find<QComboBox>(window, QStringLiteral("cboI2")), QStringLiteral("1"));
  f.dialogs.clear();
  window.setHits();
  EXPECT_EQ(f.messages(),
            QStringList{QStringLiteral(
                "ERROR: El número mínimo de Apuestas a modificar no puede ser mayor que el máximo")});
  // The range 1..3 is valid but hits 5..4 are refused, and row 0 keeps its default 0-6.
  Select(Find<QComboBox>(window, QStringLiteral("cboI1")), QStringLiteral("1"));
  Select(Find<QComboBox>(window, QStringLiteral("cboAciertosMIN")), QStringLiteral("5"));
  Select(Find<QComboBox>(window, QStringLiteral("cboAciertosMAX")), QStringLiteral("4"));
  f.dialogs.clear();
  window.setHits();
  EXPECT_EQ(f.messages(),
            QStringList{QStringLiteral(
                "ERROR: El número de aciertos mínimo de la Apuesta ha de ser menor que el máximo")});
  EXPECT_TRUE(Lines(window.betList())[0].endsWith(QStringLiteral("0-6")));

  // A cancelled dialog changes nothing.
  f.dialogs.clear();
  // No file name is queued, so the fake dialog returns as cancelled. The three bets stay and no
  // message appears.
  window.loadText();
  EXPECT_EQ(Lines(window.betList()).size(), 3);
  EXPECT_EQ(f.dialogs.count(testing::FakeDialogs::Kind::Message), 0);
}

// 12,000 bets: the list is a view over the group, not one widget per line.
TEST(FrmFiltroGRUPOSApuestas, LongListIsAViewOverTheGroup) {
  FilterWindowFixture f;
  QTemporaryDir dir;
  // Five more lines than the maximum: only kMaxGroupBets are kept and the message reports 12000.
  const QString path = WriteBets(dir, QStringLiteral("muchas.txt"), kMaxGroupBets + 5);
  frmFiltroGRUPOSApuestas window(f.settings, f.inputs, f.services);
  f.dialogs.fileNames.push_back(path);
  window.loadText();
  EXPECT_EQ(f.dialogs.last()->text, QStringLiteral("Se han cargado 12000 Apuestas (máximo 12000)"));
  EXPECT_EQ(window.betList()->model()->rowCount(), kMaxGroupBets);
  // Fewer than 20 child widgets for 12,000 rows shows the rows are drawn from the model, not built
  // as widgets.
  EXPECT_LT(window.betList()->findChildren<QWidget*>().size(), 20);
  // The last row starts with its five-place number "12000. ".
  EXPECT_EQ(window.betList()->model()->index(kMaxGroupBets - 1, 0).data().toString().left(7),
            QStringLiteral("12000. "));
  // The window is shown and events are processed so the view has a geometry. scrollTo then has to
  // bring the last row into the viewport.
  window.show();
  QApplication::processEvents();
  const QModelIndex lastLine = window.betList()->model()->index(kMaxGroupBets - 1, 0);
  window.betList()->scrollTo(lastLine);
  QApplication::processEvents();
  EXPECT_TRUE(window.betList()->viewport()->rect().intersects(window.betList()->visualRect(lastLine)));
}

// For each of the four image buttons, Enter draws the hover frame and Leave removes it. Each
// button also carries a tooltip.
TEST(FrmFiltroGRUPOSApuestas, ImageButtonsFrameWhileHovered) {
  FilterWindowFixture f;
  frmFiltroGRUPOSApuestas window(f.settings, f.inputs, f.services);
  for (const char* name :
       {"cmdCargarColumnas", "cmdBorrarColumnas", "cmdAbrirColumnasXML", "cmdGuardarColumnasXML"}) {
    auto* image = Find<ClickImage>(window, QLatin1String(name));
    EXPECT_FALSE(HasHoverFrame(image));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(image, &enter);
    EXPECT_TRUE(HasHoverFrame(image)) << name;
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(image, &leave);
    EXPECT_FALSE(HasHoverFrame(image)) << name;
    EXPECT_FALSE(image->toolTip().isEmpty());
  }
}

}  // namespace
}  // namespace brontevaskil
