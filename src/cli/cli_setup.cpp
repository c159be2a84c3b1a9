/*
 * Prepares what a command works on by driving a BaseDocument the way the windows do. LoadBase must
 * come first: it loads the catalogue, sets the full edition and opens the base. ImportBase and
 * LoadBetGroups then change the document, and ComputeLoaded runs its computation. Each step
 * gathers its messages in the LoadedBase and refreshes its setup snapshot from the document, so
 * callers read the current state.
 */
#include "cli/cli_setup.h"

#include <QBuffer>

#include "cli/cli_output.h"
#include "cli/cli_stdin.h"
#include "files/bet_group_file.h"
#include "files/game_catalogue.h"

namespace brontevaskil::cli {

void LoadBase(const QString& path, LoadedBase& loaded) {
  const Edition edition = Edition::full();
  // The edition and the catalogue are given to the document before the file is opened, so that
  // opening reads the file against them.
  LoadCatalogue(loaded.catalogue, edition);
  loaded.document.setEdition(edition);
  loaded.document.setCatalogue(loaded.catalogue);
  const BaseFileOpenResult result = loaded.document.openBase(path);
  loaded.opened = result.opened;
  // Appends rather than replaces, so the messages of earlier steps stay.
  loaded.messages.insert(loaded.messages.end(), result.messages.begin(), result.messages.end());
  loaded.setup = loaded.document.setup();
}

bool ImportBase(const QString& betFile, bool withExtras, LoadedBase& loaded) {
  BaseDocument& doc = loaded.document;
  // the base file's own imported-file warning says nothing new here
  std::erase_if(loaded.messages,
                [](const Message& m) { return !m.parts.empty() && m.parts[0].id == "FPRINCIPAL0017"; });
  // Saved here and restored after the import, whatever the import does to the level.
  const GuaranteeLevel level = doc.level();
  doc.setBaseOrigin(BaseOrigin::FromFile);
  doc.setLoadExtrasFromFile(withExtras);
  NullProgress progress;
  std::vector<Message> messages;
  if (IsStandardInput(betFile)) {
    // The buffer reads a copy of the kept standard input, so the shared bytes stay available to
    // later readers.
    QByteArray copy = StandardInput();
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    messages = doc.importBets(buffer, kStandardInputShown, withExtras, progress);
  } else {
    messages = doc.importBets(betFile, withExtras, progress);
  }
  // a refusal or an import of no bets says which file
  BetImportResult named;
  named.messages = std::move(messages);
  // A refusal is read from the document: no bet file path recorded after the import means the file
  // was refused.
  named.refused = doc.base().betFilePath.empty();
  named.count = static_cast<int32_t>(doc.imported().count());
  NameTheFile(named, (IsStandardInput(betFile) ? kStandardInputShown : betFile).toStdString());
  loaded.messages.insert(loaded.messages.end(), named.messages.begin(), named.messages.end());
  // the tool keeps the level the base file chose
  doc.setLevel(level);
  loaded.setup = doc.setup();
  return !doc.base().betFilePath.empty();
}

bool LoadBetGroups(const QStringList& specs, LoadedBase& loaded) {
  // With no specs the document is left untouched and the call succeeds.
  if (specs.isEmpty()) return true;
  // Works on a copy of the filters and sets it back only after every spec has loaded, so a refused
  // spec leaves the document's filters unchanged; its error message is still appended.
  FilterSettings filters = loaded.document.filters();
  for (const QString& spec : specs) {
    const qsizetype equals = spec.indexOf(QLatin1Char('='));
    bool numberOk = false;
    // Parses "N=FILE": "3=g.xml" gives group 3 and the path g.xml. A spec with no '=', or one
    // starting with '=', leaves numberOk false and is refused, as is any N outside
    // 1..kBetGroupCount or an empty path.
    const int group = equals > 0 ? spec.left(equals).toInt(&numberOk) : 0;
    const QString path = equals > 0 ? spec.mid(equals + 1) : QString();
    if (!numberOk || group < 1 || group > kBetGroupCount || path.isEmpty()) {
      // The spec echoed in the message is cut to 200 characters.
      loaded.messages.push_back(Message::fixed(
          MessageIcon::Error, "ERROR: Grupo de apuestas no válido (se espera N=FICHERO, N de 1 a 5): " +
                                  spec.left(200).toStdString()));
      return false;
    }
    if (const QString why = UnreadableReason(path); !why.isEmpty()) {
      loaded.messages.push_back(
          Message::fixed(MessageIcon::Error, "ERROR: No se puede leer el fichero de grupo de apuestas " +
                                                 path.toStdString() + ": " + why.toStdString()));
      return false;
    }
    // The extension alone picks the reader, in any letter case ("G.XML" counts); any other file is
    // read as text.
    const bool xml = path.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive);
    const BetGroupFileResult result =
        xml ? OpenBetGroupFile(filters, group, path) : LoadBetGroupText(filters, group, path);
    // Success is judged from the group's slot itself, which must be in use with at least one bet,
    // and not only from the reader's message.
    const BetGroup& loadedGroup = filters.gruposDeApuestas[static_cast<size_t>(group - 1)];
    const bool loadedWell =
        loadedGroup.inUse() && loadedGroup.betCount > 0 && !(result.message && IsError(*result.message));
    if (!loadedWell) {
      // Keeps the reader's error when there is one and otherwise words a no-bets error; either way
      // the file path is appended on a new line.
      Message why = result.message && IsError(*result.message)
                        ? *result.message
                        : Message::fixed(MessageIcon::Error,
                                         "ERROR: El fichero no trae ninguna apuesta para el grupo " +
                                             std::to_string(group));
      // the group's messages speak of "the group"; the tool says which file
      why.append("\r\nFichero: " + path.toStdString());
      loaded.messages.push_back(why);
      return false;
    }
    if (!xml) {
      // the group window keeps hits per bet, which only its XML file carries
      loaded.messages.push_back(Message::fixed(
          MessageIcon::Information, "AVISO: El grupo de apuestas " + std::to_string(group) +
                                        " viene de un fichero de texto, que no trae los aciertos de cada "
                                        "apuesta: todas admiten de 0 a 6 aciertos. Guarde el grupo como XML "
                                        "para conservarlos."));
    }
  }
  loaded.document.setFilters(filters);
  loaded.setup = loaded.document.setup();
  return true;
}

ComputeResult ComputeLoaded(LoadedBase& loaded, ProgressReporter& progress, const OptimiseTuning& tuning) {
  std::vector<Message> before;
  // prepareCompute fills `before` with the messages of the checks. A null job skips the run, and
  // the result then holds nothing but those messages.
  const std::shared_ptr<ComputeJob> job = loaded.document.prepareCompute(before);
  ComputeResult result;
  if (job != nullptr) {
    // A requested number of seconds turns optimising on whatever the base's options say; the seed
    // and the number of moves are always passed.
    if (tuning.seconds) {
      job->options.Optimizar = 1;
      job->options.SegundosOptimizar = *tuning.seconds;
    }
    job->optimiseSeed = tuning.seed;
    job->optimiseMoves = tuning.moves;
    RunComputeJob(*job, RandomSource::instance(), progress);
    // the tool reads the tables itself; the document only ends its run
    result = std::move(job->result);
    // The tables are moved out and the job's result is emptied before applyComputeResult, so the
    // document finishes its run without them.
    job->result = ComputeResult{};
    loaded.document.applyComputeResult(*job);
  }
  // The checks' messages go first, ahead of the run's own.
  result.messages.insert(result.messages.begin(), before.begin(), before.end());
  loaded.setup = loaded.document.setup();
  return result;
}

}  // namespace brontevaskil::cli
