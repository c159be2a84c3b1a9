// Line splitting for the bet import: reads a file in large chunks and hands out its lines
// without copying them, whatever the line end (CR LF, lone CR or lone LF).
#pragma once

#include <QFile>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

#include "model/memory_budget.h"

namespace brontevaskil::bet_import_detail {

inline constexpr qint64 kChunkBytes = qint64{1} << 20;

enum class ReadStatus { Done, Stopped, ReadError, LineTooLong };

// Counts the lines the way forEachLine() hands them out: every line end counts, and a last
// line without an end counts when it holds anything.
inline ReadStatus CountLines(QFile& file, int64_t& lines) {
  std::vector<char> buffer(static_cast<size_t>(kChunkBytes));
  lines = 0;
  bool pendingCR = false;  // the previous chunk ended in CR: an LF right after belongs to it
  bool openLine = false;   // bytes seen since the last line end
  for (;;) {
    const qint64 got = file.read(buffer.data(), kChunkBytes);
    if (got < 0) return ReadStatus::ReadError;
    if (got == 0) break;
    const auto* p = reinterpret_cast<const unsigned char*>(buffer.data());
    const auto n = static_cast<size_t>(got);
    // CR and LF each end a line, except the LF of a CR LF pair; plain sums vectorise well.
    int64_t cr = 0;
    int64_t lf = 0;
    int64_t pairs = 0;
    for (size_t i = 0; i < n; ++i) {
      cr += p[i] == '\r';
      lf += p[i] == '\n';
    }
    for (size_t i = 0; i + 1 < n; ++i) pairs += (p[i] == '\r') & (p[i + 1] == '\n');
    if (pendingCR && p[0] == '\n') ++pairs;
    lines += cr + lf - pairs;
    pendingCR = p[n - 1] == '\r';
    openLine = p[n - 1] != '\r' && p[n - 1] != '\n';
  }
  if (openLine) ++lines;
  return ReadStatus::Done;
}

// Calls fn(std::string_view line) for every line in file order; fn returns false to stop.
template <typename Fn>
ReadStatus ForEachLine(QFile& file, Fn&& fn) {
  std::vector<char> buffer(static_cast<size_t>(kChunkBytes));
  size_t carried = 0;  // start of an unfinished line moved to the front of the buffer
  bool skipLF = false;
  for (;;) {
    if (buffer.size() - carried < static_cast<size_t>(kChunkBytes)) {
      // a single line longer than a chunk: grow, within what memory allows
      const size_t wanted = carried + static_cast<size_t>(kChunkBytes);
      if (!FitsInMemory(wanted)) return ReadStatus::LineTooLong;
      try {
        buffer.resize(wanted);
      } catch (const std::bad_alloc&) {
        return ReadStatus::LineTooLong;
      }
    }
    const qint64 got = file.read(buffer.data() + carried, kChunkBytes);
    if (got < 0) return ReadStatus::ReadError;
    const size_t end = carried + static_cast<size_t>(got);
    if (got == 0) {
      if (carried > 0 && !fn(std::string_view(buffer.data(), carried))) return ReadStatus::Stopped;
      return ReadStatus::Done;
    }
    const char* data = buffer.data();
    size_t lineStart = 0;
    size_t i = carried;
    if (skipLF && carried == 0 && data[0] == '\n') lineStart = i = 1;
    skipLF = false;
    for (; i < end; ++i) {
      const char c = data[i];
      if (c != '\r' && c != '\n') continue;
      if (!fn(std::string_view(data + lineStart, i - lineStart))) return ReadStatus::Stopped;
      if (c == '\r') {
        if (i + 1 < end) {
          if (data[i + 1] == '\n') ++i;
        } else {
          skipLF = true;
        }
      }
      lineStart = i + 1;
    }
    carried = end - lineStart;
    if (carried > 0 && lineStart > 0) std::memmove(buffer.data(), data + lineStart, carried);
  }
}

}  // namespace brontevaskil::bet_import_detail
