#include "files/bet_import.h"
#include "files/file_error_text.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <string>
#include <string_view>

#include "files/bet_import_lines.h"
#include "model/memory_budget.h"

namespace brontevaskil {

namespace {

using bet_import_detail::ReadStatus;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr int kPackedExtraAt = 12;  // the extra number is characters 13 and 14 of a packed line
constexpr int kSeparatedExtraField = 7;
constexpr uint32_t kNotANumber = UINT32_MAX;
// Above any number a bet can hold, below kNotANumber.
constexpr uint32_t kSaturated = 1000000000u;

uint32_t ParseTwoDigits(const char* p) {
  const auto hi = static_cast<unsigned char>(p[0]) - static_cast<unsigned>('0');
  const auto lo = static_cast<unsigned char>(p[1]) - static_cast<unsigned>('0');
  if (hi > 9 || lo > 9) return kNotANumber;
  return hi * 10 + lo;
}

BetTextFormat ChooseFormat(std::string_view line) {
  if (line.find(' ') != std::string_view::npos) return BetTextFormat::Blanks;
  if (line.find_first_of(",-") != std::string_view::npos) return BetTextFormat::Commas;
  return BetTextFormat::Packed;
}

Message Refusal(const std::string& description, const std::string& detail) {
  return Message::catalog(MessageIcon::Error, "FPRINCIPAL0014",
                          "ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO")
      .append(" (" + description + " " + detail + ")");
}

std::string AtBet(int32_t bet) {
  return " (Apuesta " + std::to_string(bet) + ")";
}

// Reads the lines of one file into the result; stops at the first refusal.
class BetLineReader {
 public:
  BetLineReader(const BetImportOptions& options, int64_t lineCapacity, BetImportResult& result,
                ProgressReporter& progress)
      : k_(options.k),
        highest_(static_cast<uint32_t>(options.highestNumber)),
        readExtras_(options.readExtras),
        capacity_(lineCapacity),
        result_(result),
        progress_(progress),
        out_(result.bets.data()) {}

  // Returns false to end the reading (refused or stopped).
  bool readLine(std::string_view line) {
    if (atFileStart_) {
      atFileStart_ = false;
      if (line.substr(0, kUtf8Bom.size()) == kUtf8Bom) line.remove_prefix(kUtf8Bom.size());
    }
    if (!formatChosen_) {
      if (line.empty()) return true;
      result_.format = ChooseFormat(line);
      formatChosen_ = true;
      chooseClasses();
    }
    return result_.format == BetTextFormat::Packed ? readPacked(line) : readSeparated(line);
  }

  int32_t bets() const { return bets_; }
  const std::string& refusalDetail() const { return detail_; }

 private:
  // Byte classes of the separated formats, so that a line is split and parsed in one pass.
  enum ByteClass : uint8_t { kOther, kDigit, kSeparator, kBlank };

  void chooseClasses() {
    classes_.fill(kOther);
    for (char c = '0'; c <= '9'; ++c) classes_[static_cast<uint8_t>(c)] = kDigit;
    classes_['\t'] = kBlank;
    classes_[' '] = kBlank;
    for (const char c : {'*', '+', '-'}) classes_[static_cast<uint8_t>(c)] = kSeparator;
    classes_[result_.format == BetTextFormat::Blanks ? ' ' : ','] = kSeparator;
  }

  // The layout the program itself writes, "01 02 03 04 05 06": K two-digit fields, one
  // separator after each. Gives the same numbers as the general reading, only faster.
  bool readTwoDigitFields(const uint8_t* p, const uint8_t* end, std::array<uint32_t, kMaxK>& numbers) const {
    if (end - p < 3 * k_ - 1) return false;
    for (int i = 0; i < k_; ++i, p += 3) {
      if (classes_[p[0]] != kDigit || classes_[p[1]] != kDigit) return false;
      if ((i + 1 < k_ || p + 2 < end) && classes_[p[2]] != kSeparator) return false;
      numbers[i] = static_cast<uint32_t>((p[0] - '0') * 10 + (p[1] - '0'));
    }
    return true;
  }

  bool readSeparated(std::string_view line) {
    // Separators are only replaced, so the prepared line is as long as the line itself.
    if (line.size() < static_cast<size_t>(k_)) return true;
    if (!startBet()) return false;
    std::array<uint32_t, kMaxK> numbers{};
    uint32_t extra = kNotANumber;
    int fields = 0;
    const auto* p = reinterpret_cast<const uint8_t*>(line.data());
    const uint8_t* const end = p + line.size();
    const int wanted = readExtras_ ? std::max(k_, kSeparatedExtraField) : k_;
    if (!readExtras_ && readTwoDigitFields(p, end, numbers)) fields = k_;
    while (fields < wanted) {
      while (p < end && classes_[*p] == kSeparator) ++p;
      if (p == end) break;
      // a field: digits, with blanks (and tabs) allowed around them
      uint32_t value = 0;
      int state = 0;  // 0 before the digits, 1 in them, 2 after them, 3 not a number
      for (; p < end; ++p) {
        const uint8_t c = classes_[*p];
        if (c == kSeparator) break;
        if (c == kDigit && state <= 1) {
          state = 1;
          // saturates before it could wrap: any value of ten digits or more is out of range
          value = value < kSaturated / 10 ? value * 10 + static_cast<uint32_t>(*p - '0') : kSaturated;
        } else if (c == kBlank) {
          if (state == 1) state = 2;
        } else {
          state = 3;
        }
      }
      ++fields;
      const uint32_t parsed = (state == 1 || state == 2) ? value : kNotANumber;
      if (fields <= k_) numbers[fields - 1] = parsed;
      if (fields == kSeparatedExtraField) extra = parsed;
    }
    if (fields < k_) {
      return refuse("Ha elegido K=" + std::to_string(k_) + ") y hay apuestas con " + std::to_string(fields) +
                    " números" + AtBet(bets_));
    }
    uint8_t* bet = out_ + static_cast<size_t>(bets_ - 1) * k_;
    // common case first: every number in range and ascending (kNotANumber is above any range)
    bool good = numbers[0] >= 1;
    for (int i = 0; i < k_; ++i) {
      good &= numbers[i] <= highest_ && (i == 0 || numbers[i] > numbers[i - 1]);
      bet[i] = static_cast<uint8_t>(numbers[i]);
    }
    if (!good) {
      uint32_t previous = 0;
      for (int i = 0; i < k_; ++i) {
        if (!takeNumber(numbers[i], previous, bet[i])) return false;
        previous = numbers[i];
      }
    }
    if (readExtras_) {
      if (fields < kSeparatedExtraField) return refuse("Apuestas sin reintegro" + AtBet(bets_));
      if (!takeExtra(extra)) return false;
    }
    return finishBet(bet);
  }

  bool readPacked(std::string_view line) {
    // Only the first characters of the prepared line are ever read; keep those and its length.
    constexpr size_t kKept = 2 * kMaxK > kPackedExtraAt + 2 ? 2 * kMaxK : kPackedExtraAt + 2;
    char kept[kKept];
    size_t length = 0;
    for (const char c : line) {
      if (c == '*' || c == '-' || c == ',' || c == '+' || c == ' ') continue;
      if (length < kKept) kept[length] = c;
      ++length;
    }
    if (length < static_cast<size_t>(k_)) return true;
    if (!startBet()) return false;
    uint8_t* bet = out_ + static_cast<size_t>(bets_ - 1) * k_;
    uint32_t previous = 0;
    for (int p = 0; p < k_; ++p) {
      const size_t at = static_cast<size_t>(2 * p);
      const uint32_t value = at + 2 <= length ? ParseTwoDigits(kept + at) : kNotANumber;
      if (!takeNumber(value, previous, bet[p])) return false;
      previous = value;
    }
    if (readExtras_) {
      if (length < static_cast<size_t>(kPackedExtraAt + 2))
        return refuse("Apuestas sin reintegro" + AtBet(bets_));
      if (!takeExtra(ParseTwoDigits(kept + kPackedExtraAt))) return false;
    }
    return finishBet(bet);
  }

  bool startBet() {
    if (bets_ >= capacity_) {
      // the file grew between the two passes
      description_ = "El fichero ha cambiado durante la lectura";
      return refuse("");
    }
    ++bets_;
    return true;
  }

  bool takeNumber(uint32_t value, uint32_t previous, uint8_t& slot) {
    if (value == kNotANumber) return refuse("Apuestas con valores no numéricos" + AtBet(bets_));
    if (value < 1 || value > highest_) {
      return refuse("Apuestas con números fuera del intervalo 1-" + std::to_string(highest_) + AtBet(bets_));
    }
    if (value <= previous) return refuse("Apuestas con números no en orden ascendente" + AtBet(bets_));
    slot = static_cast<uint8_t>(value);
    return true;
  }

  bool takeExtra(uint32_t value) {
    if (value == kNotANumber) return refuse("Apuestas con valores no numéricos" + AtBet(bets_));
    if (value > 9) return refuse("Apuestas con reintegro fuera del intervalo 0-9" + AtBet(bets_));
    result_.extras[static_cast<size_t>(bets_ - 1)] = static_cast<uint8_t>(value);
    return true;
  }

  bool finishBet(const uint8_t* /*bet*/) {
    if (bets_ % kImportProgressEvery == 0) {
      progress_.showBetCount(bets_);
      if (progress_.checkpoint()) {
        stopped_ = true;
        return false;
      }
    }
    return true;
  }

  bool refuse(std::string detail) {
    detail_ = std::move(detail);
    refused_ = true;
    return false;
  }

 public:
  bool refused() const { return refused_; }
  bool stopped() const { return stopped_; }
  const std::string& description() const { return description_; }

 private:
  const int k_;
  const uint32_t highest_;
  const bool readExtras_;
  const int64_t capacity_;
  BetImportResult& result_;
  ProgressReporter& progress_;
  uint8_t* out_;
  std::array<uint8_t, 256> classes_{};
  bool atFileStart_ = true;
  bool formatChosen_ = false;
  int32_t bets_ = 0;
  bool refused_ = false;
  bool stopped_ = false;
  std::string description_;
  std::string detail_;
};

// Leaves the result as after a refusal: nothing imported, one error message.
void Refuse(BetImportResult& result, const std::string& description, const std::string& detail) {
  result.count = 0;
  result.bets.clear();
  result.extras.clear();
  result.numberCounts.fill(0);
  result.refused = true;
  result.messages.push_back(Refusal(description, detail));
}

// How many bets hold each number: four partial counts break the chains of increments of one
// counter that consecutive bets of a sorted file would make.
void CountNumbers(const BetTable& bets, std::array<int32_t, kMaxNumber + 1>& counts) {
  std::array<std::array<int32_t, 256>, 4> partial{};
  const uint8_t* p = bets.data();
  const size_t n = bets.byteSize();
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    ++partial[0][p[i]];
    ++partial[1][p[i + 1]];
    ++partial[2][p[i + 2]];
    ++partial[3][p[i + 3]];
  }
  for (; i < n; ++i) ++partial[0][p[i]];
  for (int v = 0; v <= kMaxNumber; ++v)
    counts[v] = partial[0][v] + partial[1][v] + partial[2][v] + partial[3][v];
}

std::string ReadFault(const QIODevice& file) {
  return "Error al leer el fichero: " + SpanishFileError(file.errorString()).toStdString();
}

std::string LineTooLong(int64_t line) {
  return "Línea " + std::to_string(line) + " demasiado larga (más de " +
         std::to_string(bet_import_detail::kMaxLineBytes) + " caracteres)";
}

// A game type no bet file can be read for: refused with its detail.
bool RefusesOptions(const BetImportOptions& options, BetImportResult& result) {
  if (options.k >= kMinK && options.k <= kMaxK && options.highestNumber >= 1 &&
      options.highestNumber <= kMaxNumber)
    return false;
  Refuse(result, "",
         "Tipo de juego no válido (K=" + std::to_string(options.k) +
             ", V=" + std::to_string(options.highestNumber) + ")");
  return true;
}

}  // namespace

BetImportResult ImportBetsFromText(const QString& path, const BetImportOptions& options,
                                   ProgressReporter& progress) {
  BetImportResult result;
  result.bets = BetTable(options.k, BetCoding::Number);
  if (RefusesOptions(options, result)) return result;

  QFile file(path);
  if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
    const QString why = QFileInfo(path).isDir()
                            ? SpanishFileError(QStringLiteral("file to open is a directory"))
                            : FileErrorText(file);
    Refuse(result, "No se puede abrir el fichero " + path.toStdString() + ": " + why.toStdString(), "");
    return result;
  }
  return ImportBetsFromDevice(file, options, progress);
}

void NameTheFile(BetImportResult& result, const std::string& shownName) {
  // a refusal or "0 bets" says which file; the messages about the bets themselves need not
  if (result.messages.empty() || (!result.refused && result.count != 0)) return;
  Message& last = result.messages.back();
  for (const MessagePart& part : last.parts)
    if (part.text.find(shownName) != std::string::npos) return;
  last.append("\r\nFichero: " + shownName);
}

BetImportResult ImportBetsFromDevice(QIODevice& file, const BetImportOptions& options,
                                     ProgressReporter& progress) {
  BetImportResult result;
  result.bets = BetTable(options.k, BetCoding::Number);
  if (RefusesOptions(options, result)) return result;

  // First pass: how many lines, so that the tables are sized once. A line longer than any
  // bet line is refused here, as soon as it is seen.
  int64_t lines = 0;
  if (!file.seek(0)) {
    Refuse(result, ReadFault(file), "");
    return result;
  }
  if (const ReadStatus s = bet_import_detail::CountLines(file, lines); s != ReadStatus::Done) {
    if (s == ReadStatus::LineTooLong)
      Refuse(result, "", LineTooLong(lines + 1));
    else
      Refuse(result, ReadFault(file), "");
    return result;
  }
  if (lines > kMaxImportLines) {
    result.messages.push_back(
        Message::catalog(MessageIcon::Warning, "FPRINCIPAL0013", "SOLO SE PUEDEN IMPORTAR ")
            .append(std::to_string(kMaxImportLines))
            .append(" APUESTAS"));
    return result;
  }
  // Refused here, before anything is allocated, when the tables would not fit.
  const uint64_t bytes = static_cast<uint64_t>(lines) * (options.k + (options.readExtras ? 1 : 0));
  std::string allocationError;
  if (!FitsInMemory(bytes) ||
      !result.bets.allocate(static_cast<int32_t>(lines), options.k, &allocationError)) {
    Refuse(result, "", "Memoria insuficiente para importar " + std::to_string(lines) + " apuestas");
    return result;
  }
  if (options.readExtras) result.extras.assign(static_cast<size_t>(lines), 0);

  // Second pass: the bets.
  if (!file.seek(0)) {
    Refuse(result, ReadFault(file), "");
    return result;
  }
  BetLineReader reader(options, lines, result, progress);
  const ReadStatus status = bet_import_detail::ForEachLine(
      file, [&reader](std::string_view line) { return reader.readLine(line); });
  if (reader.refused()) {
    Refuse(result, reader.description(), reader.refusalDetail());
    return result;
  }
  if (reader.stopped()) {
    result = BetImportResult{};
    result.stopped = true;
    return result;
  }
  if (status == ReadStatus::LineTooLong) {
    // the file changed between the two passes
    Refuse(result, "El fichero ha cambiado durante la lectura", "");
    return result;
  }
  if (status != ReadStatus::Done) {
    Refuse(result, ReadFault(file), "");
    return result;
  }

  result.count = reader.bets();
  result.bets.truncate(result.count);
  CountNumbers(result.bets, result.numberCounts);
  if (options.readExtras) result.extras.resize(static_cast<size_t>(result.count));
  if (result.count == 0) {
    result.messages.push_back(
        Message::catalog(MessageIcon::Warning, "FPRINCIPAL0029", "AVISO: Se han importado 0 apuestas.")
            .append("\r\n")
            .appendCatalog(
                "FPRINCIPAL0030",
                "El fichero ha de estar en formato: 01020304nn ... o 01,02,03,04,nn, ... o 01 02 03 04 nn "
                "... o 01-02-03-04-nn- ...")
            .append("\r\n")
            .appendCatalog("FPRINCIPAL0031", "Tipo de Loto seleccionada")
            .append(" (K=" + std::to_string(options.k) + ")."));
  }
  return result;
}

}  // namespace brontevaskil
