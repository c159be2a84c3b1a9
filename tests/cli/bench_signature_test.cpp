// The signatures `brontevaskil-cli bench` prints (count and hash of each job's result) are pinned
// here: an engine change that changes behaviour changes one of them and fails this test. When a
// change of behaviour is meant, quote the new signature in the change's note and update it here.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "support/cli_run.h"

namespace brontevaskil::testing {
namespace {

struct Pinned {
  const char* job;
  const char* signature;
};

constexpr Pinned kPinned[] = {
    {"generar 6/49", "13983816:52cc7d05bd0070d3"}, {"filtrar 6/49", "5778450:f4385cb5548f265d"},
    {"reducir 16/6 n-1", "289:aa0f48b8179d4e79"},  {"reducir 30/6 n-2", "1005:05254c9588a4f7e7"},
    {"optimizar 16/6 n-2", "27:386d7c248fd74a04"}, {"garantías 6/49", "13983816:2a7cf113c31d85b6"},
};

TEST(BenchSignatures, AreThoseOfTheEngineAsItIs) {
  const CliRun run = Cli({QStringLiteral("bench")}, 600000);
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  for (const Pinned& pinned : kPinned) {
    const QString job = QString::fromUtf8(pinned.job);
    const QRegularExpression line(
        QStringLiteral("^") + QRegularExpression::escape(job) + QStringLiteral("\\s.*firma (\\S+)$"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(run.out);
    ASSERT_TRUE(match.hasMatch()) << pinned.job << " missing in:\n" << run.out.toStdString();
    EXPECT_EQ(match.captured(1).toStdString(), pinned.signature) << pinned.job;
  }
}

}  // namespace
}  // namespace brontevaskil::testing
