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

void Arguments::parse(const QStringList& args, const std::set<QString>& withValue,
                      const std::set<QString>& flags) {
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (!a.startsWith(QStringLiteral("--"))) {
      positional_.append(a);
      continue;
    }
    if (flags.count(a)) {
      values_[a].append(QString());
    } else if (withValue.count(a)) {
      if (i + 1 >= args.size()) {
        error_ = QStringLiteral("Falta el valor de ") + a;
        return;
      }
      values_[a].append(args[++i]);
    } else {
      error_ = QStringLiteral("Opción desconocida: ") + a;
      return;
    }
  }
}

QString Arguments::value(const QString& option) const {
  const auto it = values_.find(option);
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
  if (!good || v < lo || v > hi) {
    error_ = QStringLiteral("Valor no válido para ") + option + QStringLiteral(": ") + value(option);
    return fallback;
  }
  return v;
}

}  // namespace brontevaskil::cli
