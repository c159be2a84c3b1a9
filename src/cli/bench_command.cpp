// brontevaskil-cli bench: the fixed set of jobs, each timed against a baseline of the same size
// measured in the same run, with a signature of its result (count and a hash of the output).
// The signature changes only when behaviour changes.
#include <chrono>
#include <cstring>
#include <functional>

#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "cli/cli_help.h"
#include "cli/cli_output.h"
#include "evaluation/guarantee_engine.h"
#include "filters/apply_filters.h"
#include "model/generation.h"
#include "pipeline/compute_system.h"
#include "reduction/reduce_system.h"

namespace brontevaskil::cli {

namespace {

const CommandSpec kSpec{
    "bench",
    "bench",
    "Mide la velocidad de unos cálculos fijos (para desarrolladores).",
    {},
    "Para cada cálculo (generar 6/49, filtrar, reducir, reducir en secuencia, optimizar,\n"
    "garantías) imprime su tiempo, una medida de referencia del mismo tamaño y la firma del\n"
    "resultado (cuenta y resumen)."};

uint64_t Fnv1a(const uint8_t* data, size_t size, uint64_t hash = 1469598103934665603ull) {
  for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 1099511628211ull;
  return hash;
}

double Seconds(const std::function<void()>& job) {
  const auto start = std::chrono::steady_clock::now();
  job();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The baseline every job is compared with: one plain read of `bytes` bytes.
uint64_t Scan(const uint8_t* data, size_t bytes) {
  uint64_t sum = 0;
  for (size_t i = 0; i < bytes; ++i) sum += data[i];
  return sum;
}

void Report(const char* job, double seconds, const char* baselineName, double baseline, int64_t count,
            uint64_t hash) {
  char line[256];
  std::snprintf(line, sizeof line, "%-18s %8.3f s   %-22s %8.3f s   x%-7.1f firma %lld:%016llx\n", job,
                seconds, baselineName, baseline, baseline > 0 ? seconds / baseline : 0.0,
                static_cast<long long>(count), static_cast<unsigned long long>(hash));
  PrintOut(line);
}

std::vector<uint8_t> FirstNumbers(int v) {
  std::vector<uint8_t> list;
  for (int n = 1; n <= v; ++n) list.push_back(static_cast<uint8_t>(n));
  return list;
}

// A typical set of filters: counts, decades, even numbers, sums.
FilterSettings BenchFilters() {
  FilterSettings f;
  ResetFilterSettings(f);
  SetEnabled(f, FilterId::ALTOSBAJOS, true);
  for (int c = 2; c <= 4; ++c) f.altosBajos.Bajos.flags[c] = 1;
  SetEnabled(f, FilterId::DECENAS, true);
  for (int d = 0; d < 5; ++d)
    for (int c = 0; c <= 2; ++c) f.decenas.decade(d).flags[c] = 1;
  SetEnabled(f, FilterId::PARESIMPARES, true);
  for (int c = 2; c <= 4; ++c) f.ParesActivos.flags[c] = 1;
  SetEnabled(f, FilterId::SUMAS, true);
  f.sumas[0] = {100, 200};
  return f;
}

// One pass of the reduction of the full system of v numbers at `level`, against `scans` plain
// reads of the table it reduces.
void ReductionJob(const char* job, int v, int level, int scans, const char* baselineName, uint64_t& sink) {
  NullProgress progress;
  BetTable conditioned;
  GenerateFullSystem(v, 6, conditioned, progress);
  ReductionOptions options;
  options.Tipo = static_cast<int16_t>(level);
  options.ActivarCiclos = 0;
  const std::vector<uint8_t> numbers = FirstNumbers(v);
  RandomSource random;
  ReductionResult reduced;
  const double seconds = Seconds([&] {
    reduced = ReduceSystem({.conditioned = conditioned,
                            .count = conditioned.count(),
                            .numberList = numbers,
                            .v = v,
                            .k = 6,
                            .level = static_cast<GuaranteeLevel>(level),
                            .options = NormaliseReductionOptions(options, 6),
                            .allPresent = true,
                            .random = random,
                            .progress = progress});
  });
  const double baseline = Seconds([&] {
    for (int i = 0; i < scans; ++i) sink += Scan(conditioned.data(), conditioned.byteSize());
  });
  Report(job, seconds, baselineName, baseline, reduced.count,
         Fnv1a(reduced.reduced.data(), reduced.reduced.byteSize()));
}

struct OptimiseOutcome {
  bool ok = false;
  double seconds = 0;
  double baseline = 0;
  BetTable reduced{6, BetCoding::Number};
};

// Sums between 40 and 60 leave 5,874 of the 8,008 bets of 16 numbers: a filtered system, whose
// search path is the general one.
OptimiseOutcome RunOptimiseJob() {
  BaseCombination base;
  for (int n = 1; n <= 16; ++n) base.marked[n] = true;
  FilterSettings filters;
  ResetFilterSettings(filters);
  SetEnabled(filters, FilterId::SUMAS, true);
  filters.sumas[0] = {40, 60};
  ReductionOptions options;
  options.Tipo = 2;
  options.ActivarCiclos = 0;
  options.Optimizar = 1;
  options.SegundosOptimizar = kLongestOptimiseSeconds;
  RandomSource random;
  NullProgress progress;
  OptimiseOutcome outcome;
  ComputeResult result;
  outcome.seconds = Seconds([&] {
    result = ComputeSystem({.base = base,
                            .filters = filters,
                            .options = options,
                            .random = random,
                            .progress = progress,
                            .optimiseSeed = 7,
                            .optimiseMoves = 200000});
  });
  options.Optimizar = 0;
  ComputeResult plain;
  outcome.baseline = Seconds([&] {
    plain = ComputeSystem(
        {.base = base, .filters = filters, .options = options, .random = random, .progress = progress});
  });
  outcome.ok = result.optimised && plain.ending == ComputeEnding::Done;
  outcome.reduced = std::move(result.reduced);
  return outcome;
}

int RunBench(const QStringList& args) {
  Arguments a(args, kSpec.options);
  if (!a.ok() || !a.positional().isEmpty()) return UsageError(a.error(), kSpec);
  NullProgress progress;

  // 1. The full system of 6 from 49 against a memset of the same table.
  BetTable full;
  GenerationResult generated;
  const double generate = Seconds([&] { generated = GenerateFullSystem(49, 6, full, progress); });
  if (!generated.ok()) {
    PrintErr("ERROR: " + generated.error + "\n");
    return kExitError;
  }
  // a fresh table of the same size, so that the baseline also pays for first touching its pages
  BetTable scratch;
  scratch.allocate(full.count(), full.width());
  const double fill = Seconds([&] { std::memset(scratch.data(), 1, scratch.byteSize()); });
  Report("generar 6/49", generate, "memset misma tabla", fill, generated.count,
         Fnv1a(full.data(), full.byteSize()));

  // 2. Four filters over it against one plain read of the table.
  const std::vector<uint8_t> numbers = FirstNumbers(49);
  FilterSettings filters = BenchFilters();
  ApplyFiltersResult filtered;
  const double filter = Seconds([&] {
    filtered = ApplyFilters({full, full.count(), 6, numbers, filters, progress});
  });
  uint64_t sink = 0;
  const double scan = Seconds([&] { sink = Scan(full.data(), full.byteSize()); });
  Report("filtrar 6/49", filter, "lectura de la tabla", scan, full.count() - filtered.eliminated,
         Fnv1a(filtered.marks.data(), filtered.marks.size()));

  // 3. One pass of each strategy of the reduction over a full system: the greedy (16 numbers,
  // n-1) and the sequential one of large systems (30 numbers, n-2).
  ReductionJob("reducir 16/6 n-1", 16, 1, 100, "100 lecturas de tabla", sink);
  ReductionJob("reducir 30/6 n-2", 30, 2, 10, "10 lecturas de tabla", sink);

  // 4. The optimising pass over a filtered system of 16 numbers at n-2, a fixed seed and
  // number of moves (the time allowed is far longer than they take), through the whole
  // computation; against the same computation without the pass.
  const OptimiseOutcome optimised = RunOptimiseJob();
  if (!optimised.ok) {
    PrintErr("ERROR: la optimización de prueba no terminó\n");
    return kExitError;
  }
  Report("optimizar 16/6 n-2", optimised.seconds, "la misma sin optimizar", optimised.baseline,
         optimised.reduced.count(), Fnv1a(optimised.reduced.data(), optimised.reduced.byteSize()));

  // 5. Guarantees over the full 6/49 system for 1,000 of its bets, against one plain read of
  // the candidate table.
  BetTable evaluated(6, BetCoding::Number);
  for (int32_t b = 1; b <= full.count() && evaluated.count() < 1000; b += full.count() / 1000)
    evaluated.append(full.bet(b));  // positions in 1..49 are the numbers themselves
  GuaranteeBasis basis;
  basis.numberList = numbers;
  GuaranteeResult guarantees;
  const double guarantee = Seconds([&] { guarantees = CalculateGuarantees(basis, evaluated, 6, progress); });
  if (!guarantees.table) {
    PrintErr(guarantees.error.defaultText() + "\n");
    return kExitError;
  }
  std::vector<int32_t> rows;
  for (const GuaranteeRow& row : guarantees.table->rows) {
    rows.push_back(row.count);
    for (const GuaranteeCell& cell : row.cells) rows.insert(rows.end(), {cell.minimum, cell.maximum});
  }
  Report("garantías 6/49", guarantee, "lectura de la tabla", scan, guarantees.table->total,
         Fnv1a(reinterpret_cast<const uint8_t*>(rows.data()), rows.size() * sizeof(int32_t)));
  if (sink == 42) PrintOut("");  // keeps the baseline reads from being optimised away
  return kExitOk;
}

}  // namespace

BRONTEVASKIL_CLI_REGISTER(bench, kSpec, RunBench);

}  // namespace brontevaskil::cli
