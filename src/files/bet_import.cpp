#include "files/bet_import.h"

#include <QFile>
#include <algorithm>
#include <string>
#include <string_view>

#include "files/bet_import_lines.h"

namespace brontevaskil {

namespace {

using bet_import_detail::ReadStatus;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr int kPackedExtraAt = 12;  // the extra number is characters 13 and 14 of a packed line
constexpr int kSeparatedExtraField = 7;
constexpr uint32_t kNotANumber = UINT32_MAX;

// Digits only (blanks and tabs around them allowed); saturates far above any valid number.
uint32_t ParseField(std::string_view field) {
  size_t b = 0;
  size_t e = field.size();
  while (b < e && (field[b] == ' ' || field[b] == '\t')) ++b;
  while (e > b && (field[e - 1] == ' ' || field[e - 1] == '\t')) --e;
  if (b == e) return kNotANumber;
  uint32_t value = 0;
  for (size_t i = b; i < e; ++i) {
    const auto d = static_cast<unsigned char>(field[i]) - static_cast<unsigned>('0');
    if (d > 9) return kNotANumber;
    value = std::min<uint32_t>(value * 10 + d, 1000000000u);
  }
  return value;
}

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
    }
    return result_.format == BetTextFormat::Packed ? readPacked(line) : readSeparated(line);
  }

  int32_t bets() const { return bets_; }
  const std::string& refusalDetail() const { return detail_; }

 private:
  bool isSeparator(char c) const { return c == separator() || c == '*' || c == '+' || c == '-'; }
  char separator() const { return result_.format == BetTextFormat::Blanks ? ' ' : ','; }

  bool readSeparated(std::string_view line) {
    // Separators are only replaced, so the prepared line is as long as the line itself.
    if (line.size() < static_cast<size_t>(k_)) return true;
    if (!startBet()) return false;
    std::array<std::string_view, kMaxK> numbers;
    std::string_view extraField;
    int fields = 0;
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
      while (i < n && isSeparator(line[i])) ++i;
      if (i == n) break;
      const size_t start = i;
      while (i < n && !isSeparator(line[i])) ++i;
      ++fields;
      if (fields <= k_) numbers[fields - 1] = line.substr(start, i - start);
      if (fields == kSeparatedExtraField) extraField = line.substr(start, i - start);
      if (fields >= k_ && (!readExtras_ || fields >= kSeparatedExtraField)) break;
    }
    if (fields < k_) {
      return refuse("Ha elegido K=" + std::to_string(k_) + ") y hay apuestas con " + std::to_string(fields) +
                    " números" + AtBet(bets_));
    }
    uint8_t* bet = out_ + static_cast<size_t>(bets_ - 1) * k_;
    uint32_t previous = 0;
    for (int p = 0; p < k_; ++p) {
      const uint32_t value = ParseField(numbers[p]);
      if (!takeNumber(value, previous, bet[p])) return false;
      previous = value;
    }
    if (readExtras_) {
      if (fields < kSeparatedExtraField) return refuse("Apuestas sin reintegro" + AtBet(bets_));
      if (!takeExtra(ParseField(extraField))) return false;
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

  bool finishBet(const uint8_t* bet) {
    for (int p = 0; p < k_; ++p) ++result_.numberCounts[bet[p]];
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

std::string ReadFault(ReadStatus status, const QFile& file) {
  if (status == ReadStatus::LineTooLong) return "Línea demasiado larga para la memoria disponible";
  return "Error al leer el fichero: " + file.errorString().toStdString();
}

}  // namespace

BetImportResult ImportBetsFromText(const QString& path, const BetImportOptions& options,
                                   ProgressReporter& progress) {
  BetImportResult result;
  result.bets = BetTable(options.k, BetCoding::Number);
  if (options.k < kMinK || options.k > kMaxK || options.highestNumber < 1 ||
      options.highestNumber > kMaxNumber) {
    Refuse(result, "",
           "Tipo de juego no válido (K=" + std::to_string(options.k) +
               ", V=" + std::to_string(options.highestNumber) + ")");
    return result;
  }

  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    Refuse(result, "No se puede abrir el fichero: " + file.errorString().toStdString(), "");
    return result;
  }

  // First pass: how many lines, so that the tables are sized once.
  int64_t lines = 0;
  if (const ReadStatus s = bet_import_detail::CountLines(file, lines); s != ReadStatus::Done) {
    Refuse(result, ReadFault(s, file), "");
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
    Refuse(result, ReadFault(ReadStatus::ReadError, file), "");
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
  if (status != ReadStatus::Done) {
    Refuse(result, ReadFault(status, file), "");
    return result;
  }

  result.count = reader.bets();
  result.bets.truncate(result.count);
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
