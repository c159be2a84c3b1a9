/*
 * Splits a sub-command's argument list into positional values and options, keeping every value of
 * each option in the order given. Parsing happens in the constructor and stops at the first bad
 * option, leaving its message in error_. Callers check ok() before relying on has, value or
 * values. number() can still set an error afterwards. The option-table constructor sorts options
 * into value-taking ones and flags, then shares the same parse.
 */
#include "cli/cli_args.h"

namespace brontevaskil::cli {

Arguments::Arguments(const QStringList& args, const std::set<QString>& withValue,
                     const std::set<QString>& flags) {
  parse(args, withValue, flags);
}

Arguments::Arguments(const QStringList& args, const std::vector<OptionSpec>& options) {
  std::set<QString> withValue;
  std::set<QString> flags;
  for (const OptionSpec& o : options)
    (o.takesValue() ? withValue : flags).insert(QString::fromStdString(o.name));
  parse(args, withValue, flags);
}

// GNU habits: "--name value" and "--name=value" alike, "--" ends the options (what follows is
// positional even when it starts with dashes), "-" alone is a positional (standard input).
void Arguments::parse(const QStringList& args, const std::set<QString>& withValue,
                      const std::set<QString>& flags) {
  bool optionsEnded = false;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    // Anything not starting with "--" is positional, including "-" and single-dash words such as
    // "-x".
    if (optionsEnded || !a.startsWith(QStringLiteral("--"))) {
      positional_.append(a);
      continue;
    }
    if (a == QStringLiteral("--")) {
      optionsEnded = true;
      continue;
    }
    // The name ends at the first '=', so "--prizes=a=b" gives the name "--prizes" and the value
    // "a=b".
    const qsizetype equals = a.indexOf(QLatin1Char('='));
    const QString name = equals < 0 ? a : a.left(equals);
    if (flags.count(name)) {
      if (equals >= 0) {
        error_ = QStringLiteral("La opción ") + name + QStringLiteral(" no lleva valor");
        return;
      }
      // Flags get an empty value so that has() finds them. Repeating a flag adds more entries.
      values_[name].append(QString());
    } else if (withValue.count(name)) {
      if (equals >= 0) {
        values_[name].append(a.mid(equals + 1));
      } else if (i + 1 >= args.size()) {
        error_ = QStringLiteral("Falta el valor de ") + name;
        return;
      } else {
        values_[name].append(args[++i]);
      }
    } else {
      error_ = QStringLiteral("Opción desconocida: ") + name;
      return;
    }
  }
}

QString Arguments::value(const QString& option) const {
  const auto it = values_.find(option);
  // When an option is repeated, the last value wins.
  return it == values_.end() ? QString() : it->second.last();
}

QStringList Arguments::values(const QString& option) const {
  const auto it = values_.find(option);
  return it == values_.end() ? QStringList() : it->second;
}

long long Arguments::number(const QString& option, long long fallback, long long lo, long long hi) {
  if (!has(option)) return fallback;
  bool good = false;
  const long long v = value(option).toLongLong(&good);
  // On a bad value, the error is set but `fallback` is still returned, so callers must check ok()
  // again.
  if (!good || v < lo || v > hi) {
    error_ = QStringLiteral("Valor no válido para ") + option + QStringLiteral(": ") + value(option);
    return fallback;
  }
  return v;
}

QString Arguments::operandsError(const QStringList& names) const {
  // The first missing name is reported: with names {BASE} and no positional, the message is "Falta
  // el fichero BASE".
  if (positional_.size() < names.size())
    return QStringLiteral("Falta el fichero ") + names[positional_.size()];
  if (positional_.size() > names.size())
    return QStringLiteral("Sobra el argumento: ") + positional_[names.size()];
  return {};
}

}  // namespace brontevaskil::cli
