// Runs the built brontevaskil-cli (CLI_PATH) and keeps its exit code and output.
#pragma once

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace brontevaskil::testing {

struct CliRun {
  int exitCode = -1;
  QString out;
  QString err;
  QJsonObject json() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }
};

// `input`, when given, is what the tool reads on its standard input.
inline CliRun Cli(const QStringList& args, int timeoutMs = 60000, const QByteArray& input = {}) {
  QProcess process;
  process.start(QStringLiteral(CLI_PATH), args);
  if (!input.isEmpty()) process.write(input);
  process.closeWriteChannel();
  EXPECT_TRUE(process.waitForFinished(timeoutMs));
  CliRun run;
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

}  // namespace brontevaskil::testing
