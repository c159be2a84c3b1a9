// Generate-to-disk as one step shared by the main window and the command-line tool: the full
// system of a prepared computation streamed through its filters into a bet file, with the disk
// checked first. The file appears under its name only when the whole run succeeded.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "filters/filter_settings.h"
#include "model/base_combination.h"
#include "model/message.h"
#include "model/progress_reporter.h"
#include "pipeline/stream_system.h"

namespace brontevaskil {

// What one generate-to-disk run reads and writes; any thread may run it.
struct StreamJob {
  QString path;
  BaseCombination base;
  FilterSettings filters;
  StreamResult result;
  bool committed = false;  // the file is in place, whole
  std::string writeError;  // why not, when the run failed
};

// The most a run can write: every bet of the full system, one line each.
double LargestStreamBytes(const BaseCombination& base);

// The error to show when the folder of `path` has less room than the worst case; nothing when
// there is room or the room cannot be known.
std::optional<Message> DiskSpaceShortfall(const BaseCombination& base, const QString& path);

// Opens the file, streams, and commits it; a stop or a failure leaves no file under the name.
void RunStreamJob(StreamJob& job, ProgressReporter& progress);

// The message for a run that ended without its file (nothing after a stop).
std::optional<Message> StreamFailureMessage(const StreamJob& job);

}  // namespace brontevaskil
