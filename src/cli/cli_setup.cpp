#include "cli/cli_setup.h"

#include "cli/cli_output.h"
#include "files/game_catalogue.h"

namespace brontevaskil::cli {

void LoadBase(const QString& path, LoadedBase& loaded) {
  const Edition edition = Edition::full();
  LoadCatalogue(loaded.catalogue, edition);
  loaded.document.setEdition(edition);
  loaded.document.setCatalogue(loaded.catalogue);
  const BaseFileOpenResult result = loaded.document.openBase(path);
  loaded.opened = result.opened;
  loaded.messages.insert(loaded.messages.end(), result.messages.begin(), result.messages.end());
  loaded.setup = loaded.document.setup();
}

bool ImportBase(const QString& betFile, bool withExtras, LoadedBase& loaded) {
  BaseDocument& doc = loaded.document;
  // the base file's own imported-file warning says nothing new here
  std::erase_if(loaded.messages,
                [](const Message& m) { return !m.parts.empty() && m.parts[0].id == "FPRINCIPAL0017"; });
  const GuaranteeLevel level = doc.level();
  doc.setBaseOrigin(BaseOrigin::FromFile);
  doc.setLoadExtrasFromFile(withExtras);
  NullProgress progress;
  const std::vector<Message> messages = doc.importBets(betFile, withExtras, progress);
  loaded.messages.insert(loaded.messages.end(), messages.begin(), messages.end());
  // the tool keeps the level the base file chose
  doc.setLevel(level);
  loaded.setup = doc.setup();
  return !doc.base().betFilePath.empty();
}

ComputeResult ComputeLoaded(LoadedBase& loaded, ProgressReporter& progress) {
  std::vector<Message> before;
  const std::shared_ptr<ComputeJob> job = loaded.document.prepareCompute(before);
  ComputeResult result;
  if (job != nullptr) {
    RunComputeJob(*job, RandomSource::instance(), progress, [](const Message& m) { return MessageText(m); });
    // the tool reads the tables itself; the document only ends its run
    result = std::move(job->result);
    job->result = ComputeResult{};
    loaded.document.applyComputeResult(*job);
  }
  result.messages.insert(result.messages.begin(), before.begin(), before.end());
  loaded.setup = loaded.document.setup();
  return result;
}

}  // namespace brontevaskil::cli
