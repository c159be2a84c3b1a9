// Command-line arguments of one sub-command: positional values and "--name [value]" or
// "--name=value" options; "--" ends the options.
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/cli_command.h"

namespace brontevaskil::cli {

class Arguments {
 public:
  // `withValue`: options that take the next argument as their value; `flags`: options without.
  // Anything else starting with "--" is an error.
  Arguments(const QStringList& args, const std::set<QString>& withValue, const std::set<QString>& flags);
  // The options of a command's table: those with a placeholder take a value.
  Arguments(const QStringList& args, const std::vector<OptionSpec>& options);

  bool ok() const { return error_.isEmpty(); }
  const QString& error() const { return error_; }
  const QStringList& positional() const { return positional_; }
  bool has(const QString& option) const { return values_.count(option) > 0; }
  QString value(const QString& option) const;       // the last one given
  QStringList values(const QString& option) const;  // every one given, in order
  // The option as a whole number in lo..hi, `fallback` when absent; sets the error when bad.
  long long number(const QString& option, long long fallback, long long lo, long long hi);
  // "" when the positional arguments are exactly the files `names` (as the help names them,
  // "BASE"), else "Falta el fichero BASE" or "Sobra el argumento: X".
  QString operandsError(const QStringList& names) const;

 private:
  void parse(const QStringList& args, const std::set<QString>& withValue, const std::set<QString>& flags);

  QStringList positional_;
  std::map<QString, QStringList> values_;
  QString error_;
};

}  // namespace brontevaskil::cli
