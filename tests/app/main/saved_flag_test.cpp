// Leaving never loses unsaved work: every change of something the base file keeps clears the
// saved state, and the flows that start a base afresh end in the saved state.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <functional>

#include "app/common/markable_label.h"
#include "app/main/app_test_support.h"

namespace brontevaskil::testing {
namespace {

const QString kLeaveQuestion =
    QStringLiteral("NO HA GUARDADO LA COMBINACION ACTUAL EN XML, ¿ DESEA SALIR DE TODAS FORMAS ?");

// A main window just started, with a folder to save its base files in.
struct Scene {
  MainWindowFixture f;
  QTemporaryDir dir;

  Scene() { f.window->show(); }

  QComboBox* combo(const char* name) { return f.find<QComboBox>(QString::fromLatin1(name)); }
  QCheckBox* check(const char* name) { return f.find<QCheckBox>(QString::fromLatin1(name)); }
  void selectText(const char* name, const char* text) {
    combo(name)->setCurrentIndex(combo(name)->findText(QString::fromLatin1(text)));
  }
  void baseFromFile() { f.find<QRadioButton>(QStringLiteral("optBase_1"))->setChecked(true); }
  QString basePath() const { return dir.filePath(QStringLiteral("base.xml")); }
  void save() {
    f.dialogs.fileNames.push_back(basePath());
    f.window->saveBase();
  }
  // "Salir" answered No: true when the unsaved-work question was asked.
  bool asksBeforeLeaving() {
    f.dialogs.clear();
    f.dialogs.answers.push_back(false);
    f.window->exitProgram();
    return f.dialogs.count(FakeDialogs::Kind::Question) == 1 && f.dialogs.last()->text == kLeaveQuestion;
  }
};

using Step = std::function<void(Scene&)>;

struct ChangeCase {
  const char* name;
  Step prepare;  // brings the window where the user can make the change; saved afterwards
  Step change;   // the user's change
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
  *os << c.name;
}

class UserChangeClearsSavedFlag : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(UserChangeClearsSavedFlag, AndLeavingAsksAboutIt) {
  Scene s;
  ASSERT_TRUE(s.dir.isValid());
  if (GetParam().prepare) GetParam().prepare(s);
  s.save();
  ASSERT_TRUE(s.f.window->base().SavedFlag);
  GetParam().change(s);
  EXPECT_FALSE(s.f.window->base().SavedFlag);
  EXPECT_TRUE(s.asksBeforeLeaving());
  EXPECT_TRUE(s.f.window->isVisible());  // answered No
}

const ChangeCase kUserChanges[] = {
    {"K", [](Scene& s) { s.combo("cboTipoJuego")->setCurrentIndex(0); },
     [](Scene& s) { s.selectText("cboK", "7"); }},
    {"GameType", nullptr, [](Scene& s) { s.combo("cboTipoJuego")->setCurrentIndex(1); }},
    // 6/49 and Bonoloto share V and K: no list below the game type changes with it
    {"GameTypeOfTheSameShape", [](Scene& s) { s.combo("cboTipoJuego")->setCurrentIndex(3); },
     [](Scene& s) { s.combo("cboTipoJuego")->setCurrentIndex(5); }},
    {"GuaranteeLevel", nullptr, [](Scene& s) { s.combo("cboT")->setCurrentIndex(2); }},
    {"ExtrasMode", nullptr, [](Scene& s) { s.combo("cboTipoReintegros")->setCurrentIndex(1); }},
    {"AttachSwitch", nullptr, [](Scene& s) { s.check("chkGuardarREINTEGROS")->setChecked(false); }},
    // the attach switch is ticked already, so only the load switch itself changes
    {"LoadExtrasSwitch",
     [](Scene& s) {
       s.baseFromFile();
       s.check("chkGuardarREINTEGROS")->setChecked(true);
     },
     [](Scene& s) { s.check("chkCargarReintegros")->setChecked(true); }},
    {"HighestNumber", [](Scene& s) { s.combo("cboTipoJuego")->setCurrentIndex(0); },
     [](Scene& s) { s.selectText("cboV", "40"); }},
    {"Number", nullptr, [](Scene& s) { s.f.window->markNumber(5); }},
    {"Extra", nullptr,
     [](Scene& s) { emit s.f.find<MarkableLabel>(QStringLiteral("lblEstrella_3"))->clicked(); }},
    {"AutoSaveBox", nullptr, [](Scene& s) { s.check("chkGuardarAutomaticamente")->setChecked(true); }},
    // generating to disk takes the guarantee level back to n
    {"GenerateToDiskResetsTheLevel", [](Scene& s) { s.combo("cboT")->setCurrentIndex(2); },
     [](Scene& s) { s.check("chkGenerarADISCO")->setChecked(true); }},
    // the bet file's path is kept in the base file
    {"BetFileImport", [](Scene& s) { s.baseFromFile(); },
     [](Scene& s) { ImportFile(s.f, QStringLiteral("three_bets.txt")); }},
};

INSTANTIATE_TEST_SUITE_P(MainWindow, UserChangeClearsSavedFlag, ::testing::ValuesIn(kUserChanges),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

struct FlowCase {
  const char* name;
  Step prepare;  // unsaved changes, including ones the flow itself undoes step by step
  Step flow;
};

void PrintTo(const FlowCase& c, std::ostream* os) {
  *os << c.name;
}

class FlowEndsSaved : public ::testing::TestWithParam<FlowCase> {};

TEST_P(FlowEndsSaved, AndLeavingAsksNothing) {
  Scene s;
  ASSERT_TRUE(s.dir.isValid());
  if (GetParam().prepare) GetParam().prepare(s);
  GetParam().flow(s);
  EXPECT_TRUE(s.f.window->base().SavedFlag);
  EXPECT_FALSE(s.asksBeforeLeaving());
}

// From a file, with the load switch ticked and level n-2: the flows untick it and go back to n.
void FromFileWithLoadAndLevel(Scene& s) {
  s.baseFromFile();
  s.check("chkCargarReintegros")->setChecked(true);
  s.combo("cboT")->setCurrentIndex(2);
  ASSERT_FALSE(s.f.window->base().SavedFlag);
}

const FlowCase kFlows[] = {
    {"StartUp", nullptr, [](Scene&) {}},
    {"NewBase", FromFileWithLoadAndLevel,
     [](Scene& s) {
       s.f.dialogs.answers.push_back(true);
       s.f.window->newBase();
     }},
    {"OpenBaseFile",
     [](Scene& s) {
       s.save();
       s.combo("cboT")->setCurrentIndex(2);
       s.check("chkGuardarAutomaticamente")->setChecked(true);
       s.combo("cboTipoReintegros")->setCurrentIndex(2);
       s.f.window->markNumber(4);
     },
     [](Scene& s) {
       s.f.dialogs.answers.push_back(true);
       s.f.dialogs.fileNames.push_back(s.basePath());
       s.f.window->openBase();
       ASSERT_EQ(s.f.window->base().markedCount(), 0);
     }},
    {"BaseOriginSwitch", FromFileWithLoadAndLevel,
     [](Scene& s) { s.f.find<QRadioButton>(QStringLiteral("optBase_0"))->setChecked(true); }},
    {"GameTypeWithTheBaseFromAFile", FromFileWithLoadAndLevel,
     [](Scene& s) { s.combo("cboTipoJuego")->setCurrentIndex(3); }},
};

INSTANTIATE_TEST_SUITE_P(MainWindow, FlowEndsSaved, ::testing::ValuesIn(kFlows),
                         [](const ::testing::TestParamInfo<FlowCase>& info) { return info.param.name; });

// A change the user takes back at the question leaves the flag as it was, saved or not.
TEST(MainWindowSavedFlag, RefusedChangesLeaveTheFlagAsItWas) {
  for (const bool saved : {false, true}) {
    SCOPED_TRACE(saved ? "saved" : "unsaved");
    {
      Scene s;  // game type, with imported bets that would be lost
      s.baseFromFile();
      ImportFile(s.f, QStringLiteral("three_bets.txt"));
      if (saved) s.save();
      ASSERT_EQ(s.f.window->base().SavedFlag, saved);
      s.f.dialogs.answers.push_back(false);
      s.combo("cboTipoJuego")->setCurrentIndex(3);
      EXPECT_EQ(s.combo("cboTipoJuego")->currentIndex(), 7);
      EXPECT_EQ(s.f.window->base().SavedFlag, saved);
    }
    {
      Scene s;  // base origin, with a conditioned count that would be lost
      for (int n = 1; n <= 7; ++n) s.f.window->markNumber(n);
      if (saved) s.save();
      ASSERT_EQ(s.f.window->base().SavedFlag, saved);
      s.f.dialogs.answers.push_back(false);
      s.f.find<QRadioButton>(QStringLiteral("optBase_1"))->setChecked(true);
      EXPECT_TRUE(s.f.find<QRadioButton>(QStringLiteral("optBase_0"))->isChecked());
      EXPECT_EQ(s.f.window->base().SavedFlag, saved);
    }
  }
}

// Choosing the level that is already selected changes nothing that could be lost.
TEST(MainWindowSavedFlag, SameGuaranteeLevelAgainKeepsTheSavedState) {
  Scene s;
  s.combo("cboT")->setCurrentIndex(1);
  s.save();
  ASSERT_TRUE(s.f.window->base().SavedFlag);
  emit s.combo("cboT")->currentIndexChanged(1);  // the same level again
  EXPECT_TRUE(s.f.window->base().SavedFlag);
  s.combo("cboT")->setCurrentIndex(0);
  EXPECT_FALSE(s.f.window->base().SavedFlag);
}

}  // namespace
}  // namespace brontevaskil::testing
