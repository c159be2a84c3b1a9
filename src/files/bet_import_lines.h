// Line splitting for the bet import: reads a file in large chunks and hands out its lines
// without copying them, whatever the line end (CR LF, lone CR or lone LF).
#pragma once

#include <QIODevice>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace brontevaskil::bet_import_detail {

inline constexpr qint64 kChunkBytes = qint64{1} << 20;

// The reading chunk: 1 MB, or less for a smaller file, so that a small file costs no large
// buffers.
inline qint64 ChunkBytesFor(const QIODevice& file) {
  if (file.isSequential()) return kChunkBytes;
  return std::clamp<qint64>(file.size(), 16, kChunkBytes);
}

enum class ReadStatus { Done, Stopped, ReadError, LineTooLong };

// The longest line a bet file may hold. A bet needs a few dozen characters; this leaves room
// for further ignored fields or a remark after the bet.
inline constexpr size_t kMaxLineBytes = 1024;

// Counts line ends block by block: every LF, and every CR that is not followed by an LF. It
// also follows the length of the current line, so that an over-long one is seen at once.
class LineEndCounter {
 public:
  // Feeds one block; `next` is the byte after it (0 when unknown). False when a line grew
  // longer than kMaxLineBytes; ends() then counts the lines before it.
  bool feed(const unsigned char* p, size_t n, unsigned char next) {
    size_t i = 0;
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    // 16 bytes at a time; the LF mask is read one byte ahead to see what follows each CR
    for (; i + 17 <= n; i += 16) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      const __m128i ahead = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
      const unsigned lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lf)));
      const unsigned crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, cr)));
      const unsigned lfAhead = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(ahead, lf)));
      // any CR or LF ends the current line's run of bytes; gaps inside a block are short
      if (const unsigned breaks = lfs | crs; breaks == 0) {
        run_ += 16;
        if (run_ > kMaxLineBytes) return false;
      } else {
        if (run_ + static_cast<size_t>(__builtin_ctz(breaks)) > kMaxLineBytes) return false;
        run_ = static_cast<size_t>(__builtin_clz(breaks)) - 16;  // bytes after the last break
      }
      ends_ += __builtin_popcount(lfs) + __builtin_popcount(crs & ~lfAhead);
    }
#endif
    for (; i < n; ++i) {
      const unsigned char following = i + 1 < n ? p[i + 1] : next;
      if (p[i] == '\n' || p[i] == '\r') {
        run_ = 0;
        ends_ += (p[i] == '\n') + (p[i] == '\r' && following != '\n');
      } else if (++run_ > kMaxLineBytes) {
        return false;
      }
    }
    return true;
  }

  int64_t ends() const {
    return ends_;
  }
  // Bytes of the current, unfinished line.
  size_t run() const {
    return run_;
  }

 private:
  int64_t ends_ = 0;
  size_t run_ = 0;
};

// Counts the lines the way ForEachLine() hands them out: every line end counts, and a last
// line without an end counts when it holds anything. A line longer than kMaxLineBytes ends
// the count with LineTooLong; `lines` then counts the lines before it.
inline ReadStatus CountLines(QIODevice& file, int64_t& lines) {
  // one spare byte in front keeps the last byte of the previous block
  const qint64 chunk = ChunkBytesFor(file);
  std::vector<unsigned char> buffer(static_cast<size_t>(chunk) + 1);
  LineEndCounter counter;
  lines = 0;
  bool havePrevious = false;
  unsigned char previous = 0;
  for (;;) {
    const qint64 got = file.read(reinterpret_cast<char*>(buffer.data() + 1), chunk);
    if (got < 0) return ReadStatus::ReadError;
    if (got == 0) break;
    // the previous block's last byte is counted now that its follower is known
    const auto n = static_cast<size_t>(got);
    const bool fits = (!havePrevious || counter.feed(&previous, 1, buffer[1])) &&
                      counter.feed(buffer.data() + 1, n - 1, buffer[n]);
    lines = counter.ends();
    if (!fits) return ReadStatus::LineTooLong;
    previous = buffer[n];
    havePrevious = true;
  }
  if (havePrevious) {
    const bool fits = counter.feed(&previous, 1, 0);
    lines = counter.ends();
    if (!fits) return ReadStatus::LineTooLong;
    if (previous != '\r' && previous != '\n') ++lines;
  }
  return ReadStatus::Done;
}

// Calls fn(std::string_view line) for every line in file order; fn returns false to stop. A
// line longer than kMaxLineBytes ends the reading with LineTooLong, so the buffer never grows.
template <typename Fn>
ReadStatus ForEachLine(QIODevice& file, Fn&& fn) {
  // a chunk plus the unfinished line carried over from the previous one
  const qint64 chunk = ChunkBytesFor(file);
  std::vector<char> buffer(static_cast<size_t>(chunk) + kMaxLineBytes);
  size_t carried = 0;  // start of an unfinished line moved to the front of the buffer
  bool skipLF = false;
  for (;;) {
    if (carried > kMaxLineBytes) return ReadStatus::LineTooLong;
    const qint64 got = file.read(buffer.data() + carried, chunk);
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
    // Lines end at LF, CR LF or a lone CR. memchr finds the next LF; a CR can only end a line
    // before it. The LF position is kept until passed, so a file of lone CRs stays linear.
    const char* const stop = data + end;
    const char* nextLF = nullptr;
    const char* searchedTo = data + i;  // no LF in [.., searchedTo) besides nextLF
    const char* at = data + i;
    for (;;) {
      if (nextLF == nullptr && searchedTo < stop) {
        nextLF = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(stop - at)));
        searchedTo = nextLF ? nextLF : stop;
      }
      const char* limit = nextLF ? nextLF : stop;
      const auto* cr = static_cast<const char*>(std::memchr(at, '\r', static_cast<size_t>(limit - at)));
      const char* lineEnd = cr ? cr : nextLF;
      if (lineEnd == nullptr) break;  // the rest is an unfinished line
      if (static_cast<size_t>(lineEnd - (data + lineStart)) > kMaxLineBytes) return ReadStatus::LineTooLong;
      if (!fn(std::string_view(data + lineStart, static_cast<size_t>(lineEnd - (data + lineStart)))))
        return ReadStatus::Stopped;
      const char* next = lineEnd + 1;
      if (cr && next == stop) skipLF = true;  // an LF starting the next chunk belongs to this CR
      if (cr && next == nextLF) ++next;       // CR LF
      if (nextLF && next > nextLF) nextLF = nullptr;
      at = next;
      lineStart = static_cast<size_t>(next - data);
    }
    carried = end - lineStart;
    if (carried > 0 && lineStart > 0) std::memmove(buffer.data(), data + lineStart, carried);
  }
}

}  // namespace brontevaskil::bet_import_detail
