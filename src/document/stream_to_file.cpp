/*
 * Writes the full system of a prepared computation, passed through its filters, to a bet file,
 * with a disk-space check that callers can run first. DiskSpaceShortfall compares the worst-case
 * size from LargestStreamBytes with the free space of the target folder. RunStreamJob opens a
 * BetFileWriter, streams into it and commits only a finished run. StreamFailureMessage reads what
 * the run left in the job and turns it into a message.
 */
#include "document/stream_to_file.h"

#include <QFileInfo>
#include <QStorageInfo>

#include "files/bet_file_writer.h"
#include "i18n/number_format.h"

namespace brontevaskil {

double LargestStreamBytes(const BaseCombination& base) {
  // The worst case is every K-subset of the marked numbers, at 3·K+1 bytes per bet, multiplied in
  // double. For example, K=6 gives 19 bytes per bet.
  return static_cast<double>(ExactCombinationCount(base.markedCount(), base.k)) * (3.0 * base.k + 1.0);
}

std::optional<Message> DiskSpaceShortfall(const BaseCombination& base, const QString& path) {
  const double needed = LargestStreamBytes(base);
  const QStorageInfo storage(QFileInfo(path).absolutePath());
  const double available = static_cast<double>(storage.bytesAvailable());
  // When the folder's storage cannot be read, the check passes, so an unknown size never blocks a
  // run.
  if (!storage.isValid() || available >= needed) return std::nullopt;
  return Message::fixed(MessageIcon::Error,
                        QStringLiteral("ERROR: No hay espacio suficiente en el disco para generar la "
                                       "combinación: se necesitan hasta %1 MB y quedan %2 MB libres.")
                            .arg(FormatCount(needed / 1e6), FormatCount(available / 1e6))
                            .toStdString());
}

void RunStreamJob(StreamJob& job, ProgressReporter& progress) {
  BetFileWriter writer(job.path);
  if (!writer.open()) {
    job.result.ending = StreamEnding::Failed;
    job.writeError = writer.error();
    return;
  }
  job.result =
      StreamFilteredSystem({.base = job.base, .filters = job.filters, .sink = writer, .progress = progress});
  // Only a Done ending commits. A stop or a failure cancels instead, so no partial file is left
  // under the name.
  if (job.result.ending == StreamEnding::Done) {
    job.committed = writer.commit();
    if (!job.committed) job.writeError = writer.error();
  } else {
    writer.cancel();
    job.writeError = job.result.error;
  }
}

std::optional<Message> StreamFailureMessage(const StreamJob& job) {
  // A stop requested by the user gets no message, and neither does a committed file.
  if (job.committed || job.result.ending == StreamEnding::Stopped) return std::nullopt;
  return BetFileErrorMessage(job.path, job.writeError);
}

}  // namespace brontevaskil
