// Harness of the evaluation windows, with its own QApplication (Google Benchmark cannot host
// a window's event loop).
//
//   bench_evaluation_windows [perf [ROUNDS] [CLI]]
//     Guarantees over the full 6/49 system for 1,000 of its bets: from "&Calcular" to the
//     table shown in the window, against the engine alone on the same bets and against
//     `brontevaskil-cli guarantees` (CLI, by default the tool of the same build) on a base
//     file and bet file of the same system, all in the same run. While the window computes,
//     a 5 ms timer on the window's thread records the longest gap between its ticks: the
//     longest the event loop went without running; the same timer over an idle second is
//     the machine's own baseline.
//   bench_evaluation_windows show guarantees|hits|large|scrutiny|analysis|analysis-pct
//     Opens one window over a system computed from a Primitiva (or Bonoloto) base, to look at.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/common/background_run.h"
#include "app/common/dialogs.h"
#include "app/evaluation/evaluation_inputs.h"
#include "app/evaluation/frm_analisis.h"
#include "app/evaluation/frm_escrutar_simple.h"
#include "app/evaluation/frm_garantias_total.h"
#include "evaluation/guarantee_engine.h"
#include "files/base_file.h"
#include "files/opener.h"
#include "model/extra_numbers.h"
#include "model/game_type.h"
#include "model/generation.h"
#include "model/notation.h"
#include "model/random_source.h"
#include "pipeline/compute_system.h"

namespace brontevaskil {
namespace {

// Answers every box with its default and prints it; opens nothing.
class ConsoleDialogs final : public Dialogs {
 public:
  void showMessage(const QString& text, MessageIcon, const QString&) override {
    std::fprintf(stderr, "[mensaje] %s\n", qPrintable(text));
  }
  bool askYesNo(const QString& text, MessageIcon, bool defaultYes, const QString&) override {
    std::fprintf(stderr, "[pregunta] %s\n", qPrintable(text));
    return defaultYes;
  }
  QString openFileName(const QString&, const QString&, const QStringList&, int*) override { return {}; }
  QString saveFileName(const QString&, const QString&, const QStringList&, int*) override { return {}; }
};

class PrintOpener final : public Opener {
 public:
  bool openFile(const QString& path) override {
    std::fprintf(stderr, "[abrir] %s\n", qPrintable(path));
    return true;
  }
  bool openUrl(const QUrl&) override { return true; }
};

// The full 6/49 system and every (count/bets)-th bet of it, as the CLI benchmark takes 1,000.
struct System649 {
  BaseCombination base;
  BetTable conditioned{6, BetCoding::Index};
  BetTable evaluated{6, BetCoding::Number};
};

System649 MakeSystem649(int bets = 1000) {
  System649 s;
  s.base.gameType = game::k6of49;
  s.base.highestNumber = 49;
  s.base.k = 6;
  for (int n = 1; n <= 49; ++n) s.base.marked[n] = true;
  NullProgress quiet;
  GenerateFullSystem(49, 6, s.conditioned, quiet);
  for (int32_t b = 1; b <= s.conditioned.count() && s.evaluated.count() < bets;
       b += s.conditioned.count() / bets)
    s.evaluated.append(s.conditioned.bet(b));  // positions 1..49 are the numbers themselves
  return s;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

bool WriteCliInputs(const System649& s, const QString& folder, QString& basePath, QString& betsPath) {
  BaseSetup setup;
  setup.base = s.base;
  setup.options.Tipo = 0;  // level n keeps every bet: nothing to reduce before the guarantees
  BaseDocumentTexts texts;
  texts.gameTypeText = "04: 6/49";
  texts.levelText = "6 (n)";
  const BaseFileSaveResult saved =
      SaveBaseFile(setup, texts, QDir(folder).filePath(QStringLiteral("base649")));
  if (!saved.saved) return false;
  basePath = saved.path;
  betsPath = QDir(folder).filePath(QStringLiteral("apuestas.txt"));
  QFile bets(betsPath);
  if (!bets.open(QIODevice::WriteOnly)) return false;
  for (int32_t b = 1; b <= s.evaluated.count(); ++b) {
    QByteArray line;
    for (int p = 1; p <= 6; ++p)
      line += QByteArray::number(s.evaluated.at(b, p)).rightJustified(2, '0') + (p < 6 ? " " : "\r\n");
    bets.write(line);
  }
  return true;
}

int RunPerf(int rounds, const QString& cli) {
  const System649 s = MakeSystem649();
  EvaluationInputs in;
  in.base = s.base;
  in.reduced = &s.evaluated;
  in.conditioned = &s.conditioned;
  in.conditionedCount = s.conditioned.count();
  QTemporaryDir folder;
  in.reportFolder = folder.path();
  QString basePath, betsPath;
  const bool withCli = !cli.isEmpty() && WriteCliInputs(s, folder.path(), basePath, betsPath);

  ConsoleDialogs dialogs;
  PrintOpener opener;
  std::vector<double> engine, window, process, stalls, idleStalls;
  int64_t engineSignature = -1, windowSignature = -2;
  for (int round = 0; round < rounds; ++round) {
    // The engine alone, on this thread, as the command-line tool calls it.
    GuaranteeBasis basis;
    basis.numberList = s.base.numberList();
    NullProgress quiet;
    QElapsedTimer clock;
    clock.start();
    const GuaranteeResult direct = CalculateGuarantees(basis, s.evaluated, 6, quiet);
    engine.push_back(clock.nsecsElapsed() / 1e9);
    engineSignature =
        direct.table ? direct.table->rows[6].count * 1000003LL + direct.table->rows[2].count : -1;

    // The window: from the click on "&Calcular" to the table in the grid.
    frmGarantiasTOTAL w(in, dialogs, opener);
    w.show();
    QApplication::processEvents();
    auto* apu6 = w.findChild<QLabel*>(QStringLiteral("lblApu6"));
    QTimer ticker;
    ticker.setInterval(5);
    QElapsedTimer sinceTick;
    double longestGap = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      longestGap = std::max(longestGap, sinceTick.nsecsElapsed() / 1e6);
      sinceTick.restart();
    });
    // The same timer over an idle second first: how long this machine keeps any thread waiting.
    QEventLoop idle;
    longestGap = 0;
    sinceTick.start();
    ticker.start();
    QTimer::singleShot(1000, &idle, &QEventLoop::quit);
    idle.exec();
    ticker.stop();
    idleStalls.push_back(longestGap);
    longestGap = 0;
    QEventLoop loop;
    QObject::connect(w.backgroundRun(), &BackgroundRun::finished, &loop, &QEventLoop::quit,
                     Qt::QueuedConnection);
    clock.restart();
    sinceTick.start();
    ticker.start();
    w.findChild<QPushButton*>(QStringLiteral("cmdCalcularGarantias"))->click();
    loop.exec();
    ticker.stop();
    window.push_back(clock.nsecsElapsed() / 1e9);
    stalls.push_back(longestGap);
    windowSignature = w.table() ? w.table()->rows[6].count * 1000003LL + w.table()->rows[2].count : -2;
    if (apu6->text().isEmpty()) {
      std::fprintf(stderr, "the window showed no table\n");
      return 1;
    }

    if (withCli) {
      QProcess tool;
      clock.restart();
      tool.start(cli, {QStringLiteral("guarantees"), basePath, QStringLiteral("--bets"), betsPath});
      tool.waitForFinished(-1);
      process.push_back(clock.nsecsElapsed() / 1e9);
      if (tool.exitCode() != 0) {
        std::fprintf(stderr, "brontevaskil-cli failed: %s\n", tool.readAllStandardError().constData());
        return 1;
      }
    }
  }
  std::printf("guarantees 6/49, 1000 bets, %d rounds (medians)\n", rounds);
  std::printf("  engine alone          %.3f s\n", Median(engine));
  std::printf("  window Calcular->grid %.3f s   ratio to engine %.2f\n", Median(window),
              Median(window) / Median(engine));
  if (withCli)
    std::printf("  brontevaskil-cli      %.3f s   window/cli ratio %.2f\n", Median(process),
                Median(window) / Median(process));
  std::printf("  longest event-loop gap during the run: %.1f ms (worst round %.1f ms)\n", Median(stalls),
              *std::max_element(stalls.begin(), stalls.end()));
  std::printf("  longest gap of the same timer over an idle second: %.1f ms (worst round %.1f ms)\n",
              Median(idleStalls), *std::max_element(idleStalls.begin(), idleStalls.end()));
  std::printf("  same table: %s\n", engineSignature == windowSignature ? "yes" : "NO");
  return engineSignature == windowSignature ? 0 : 1;
}

// A system computed from a base as the main window would: `marked` numbers, level n-2.
struct RealSystem {
  BaseCombination base;
  ComputeResult computed;
  std::vector<uint8_t> extras;
};

RealSystem ComputeRealSystem(int16_t gameType, int marked) {
  RealSystem s;
  s.base.gameType = gameType;
  s.base.highestNumber = 49;
  s.base.k = 6;
  const int picks[] = {3, 7, 9, 12, 15, 18, 21, 24, 27, 30, 33, 38, 41, 45, 48};
  for (int i = 0; i < marked && i < 15; ++i) s.base.marked[picks[i]] = true;
  s.base.guaranteeLevel = 2;
  FilterSettings filters;
  ResetFilterSettings(filters);
  ReductionOptions options;
  options.Tipo = 2;
  options.ActivarCiclos = 0;
  NullProgress quiet;
  s.computed = ComputeSystem({s.base, filters, options, nullptr, false, RandomSource::instance(), quiet, {}});
  if (gameType == game::kPrimitiva) {
    s.base.attachExtras = true;
    s.base.extraMode = ExtraNumberMode::Sequential;
    for (int d : {1, 4, 7}) s.base.markedExtras[d] = true;
    s.extras = AttachExtraNumbers(s.base.extraList(), s.base.extraMode, s.computed.reducedCount,
                                  RandomSource::instance());
  }
  return s;
}

// The guarantees window over the 6/49 system of the timing, long enough to watch it run.
int ShowLargeRun() {
  const System649 s = MakeSystem649(5000);
  EvaluationInputs in;
  in.base = s.base;
  in.reduced = &s.evaluated;
  in.conditioned = &s.conditioned;
  in.conditionedCount = s.conditioned.count();
  QTemporaryDir folder;
  in.reportFolder = folder.path();
  ConsoleDialogs dialogs;
  PrintOpener opener;
  frmGarantiasTOTAL w(in, dialogs, opener);
  QTimer::singleShot(300, &w, [&w] { w.calculate(); });
  w.exec();
  return 0;
}

int RunShow(const QString& which) {
  if (which == QStringLiteral("large")) return ShowLargeRun();
  const bool hits = which == QStringLiteral("hits");
  RealSystem s = ComputeRealSystem(hits ? game::kBonoloto : game::kPrimitiva, 14);
  EvaluationInputs in;
  in.base = s.base;
  in.reduced = &s.computed.reduced;
  in.conditioned = &s.computed.conditioned;
  in.conditionedCount = s.computed.conditionedCount;
  in.extras = &s.extras;
  in.gameTypeText = hits ? QStringLiteral("06: Bonoloto") : QStringLiteral("08: Primitiva con Reintegro");
  const NotationTexts notation = BuildNotationTexts(s.base.markedCount(), 6, 2, BaseOrigin::FromScratch);
  in.notationText = QString::fromStdString(notation.tipologia);
  in.extrasCaption = QStringLiteral("Reintegros");
  for (int d = 0; d <= 9; ++d) in.extraShown[d] = true;
  QTemporaryDir folder;
  in.reportFolder = folder.path();
  std::fprintf(stderr, "system: %d bets of %d numbers\n", s.computed.reducedCount, s.base.markedCount());

  ConsoleDialogs dialogs;
  PrintOpener opener;
  RandomSource& random = RandomSource::instance();
  WinningDraw draw;
  draw.reset(6);
  const uint8_t drawn[] = {3, 9, 15, 21, 27, 40};
  std::copy(std::begin(drawn), std::end(drawn), draw.numbers.begin());
  draw.complementary = 12;
  draw.reintegro = 4;
  std::unique_ptr<QDialog> window;
  if (which == QStringLiteral("guarantees") || hits) {
    auto* g = new frmGarantiasTOTAL(in, dialogs, opener);
    window.reset(g);
    QTimer::singleShot(300, g, [g, hits] {
      if (hits) {
        g->findChild<QComboBox*>(QStringLiteral("cboTipoGarantias"))->setCurrentIndex(4);
      } else {
        g->calculate();
      }
    });
  } else if (which == QStringLiteral("scrutiny")) {
    window = std::make_unique<frmEscrutarSimple>(in, draw, dialogs, opener, random);
  } else if (which == QStringLiteral("analysis") || which == QStringLiteral("analysis-pct")) {
    auto* a = new frmAnalisis(in, dialogs, opener);
    window.reset(a);
    if (which.endsWith(QStringLiteral("pct"))) QTimer::singleShot(300, a, [a] { a->switchView(); });
  } else {
    std::fprintf(stderr, "show guarantees|hits|large|scrutiny|analysis|analysis-pct\n");
    return 2;
  }
  window->exec();
  return 0;
}

}  // namespace
}  // namespace brontevaskil

int main(int argc, char** argv) {
  // Without arguments (as the benchmark loop runs every bench_*): perf, three rounds.
  const bool perf = argc < 2 || QByteArray(argv[1]) == "perf";
  if (perf && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (perf) {
    const int rounds = args.size() > 2 ? std::max(1, args[2].toInt()) : 3;
    // The command-line tool of the same build, unless another is named.
    QString cli = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/brontevaskil-cli");
    if (args.size() > 3) cli = args[3];
    if (!QFileInfo::exists(cli)) cli.clear();
    return brontevaskil::RunPerf(rounds, cli);
  }
  if (args.size() > 2 && args[1] == QStringLiteral("show")) return brontevaskil::RunShow(args[2]);
  std::fprintf(stderr,
               "bench_evaluation_windows perf [ROUNDS] [CLI] | show "
               "guarantees|hits|large|scrutiny|analysis|analysis-pct\n");
  return 2;
}
