/*
 * Builds the tool's help texts from the command specs: the usage lines of a synopsis, one
 * command's option table, and the whole program's help, which lists every command by name and then
 * repeats each command's help. Widths are counted in characters rather than bytes, so columns
 * holding accented Spanish text line up. UsageError sends the usage to standard error through the
 * output module.
 */
#include "cli/cli_help.h"

#include <QString>
#include <algorithm>
#include <vector>

#include "cli/cli_output.h"

namespace brontevaskil::cli {

namespace {

const char* const kProgram = "brontevaskil-cli";
const OptionSpec kHelpOption{"-h, --help", "", "Muestra esta ayuda y termina"};

// Width on screen: placeholders and help texts hold accented letters.
int Columns(const std::string& utf8) {
  // Counts UTF-16 units, so "ó" counts as 1 though it takes 2 bytes in UTF-8.
  return static_cast<int>(QString::fromStdString(utf8).size());
}

std::string OptionLine(const OptionSpec& o, int width) {
  std::string left = o.name + (o.takesValue() ? " " + o.value : "");
  // Pads the name and placeholder out to `width`, but always leaves at least one space before the
  // help, even when the left part is wider.
  left.append(static_cast<size_t>(std::max(1, width - Columns(left))), ' ');
  return "  " + left + o.help + "\n";
}

// Every form of a synopsis after `prefix`; a line that starts with a blank goes on the form
// above it, under its first word.
std::string Prefixed(const std::string& prefix, const std::string& text) {
  std::string out;
  for (const QString& line : QString::fromStdString(text).split(QLatin1Char('\n'))) {
    // Blank lines are dropped.
    if (line.trimmed().isEmpty()) continue;
    // A continuation line is indented by the prefix's width plus two: under "Uso: brontevaskil-cli
    // " (22 columns) it starts after 24 spaces.
    const bool continues = line.front().isSpace();
    out += (continues ? std::string(static_cast<size_t>(Columns(prefix)), ' ') + "  " : prefix) +
           line.trimmed().toStdString() + "\n";
  }
  return out;
}

// The commands in the order of their names, whichever file registered them first.
std::vector<const Command*> Sorted() {
  std::vector<const Command*> sorted;
  for (const Command& c : Commands()) sorted.push_back(&c);
  // Orders the pointers by the byte order of the names; the registry itself keeps registration
  // order.
  std::sort(sorted.begin(), sorted.end(),
            [](const Command* a, const Command* b) { return a->spec.name < b->spec.name; });
  return sorted;
}

}  // namespace

std::string UsageText(const CommandSpec& spec) {
  return Prefixed(std::string("Uso: ") + kProgram + " ", spec.synopsis) + "Más información: " + kProgram +
         " help " + spec.name + "\n";
}

std::string CommandHelp(const Command& command) {
  const CommandSpec& spec = command.spec;
  std::string out = Prefixed(std::string("Uso: ") + kProgram + " ", spec.synopsis);
  if (!spec.summary.empty()) out += "\n" + spec.summary + "\n";
  // The column starts wide enough for "-h, --help" plus two spaces, 12, and grows to the longest
  // option with its placeholder plus two.
  int width = Columns(kHelpOption.name) + 2;
  for (const OptionSpec& o : spec.options) width = std::max(width, Columns(o.name + " " + o.value) + 2);
  out += "\nOpciones:\n";
  for (const OptionSpec& o : spec.options) out += OptionLine(o, width);
  out += OptionLine(kHelpOption, width);
  if (!spec.notes.empty()) out += "\n" + spec.notes + "\n";
  return out;
}

std::string ProgramHelp() {
  std::string out = std::string("Uso: ") + kProgram + " ORDEN [ARGUMENTOS]\n" +
                    "Calcula y evalúa sin ventanas los ficheros BASE de BRONTEVASKIL: los mismos cálculos,\n"
                    "los mismos mensajes y los mismos ficheros que el programa.\n\n"
                    "Órdenes:\n";
  int width = 0;
  // Names are padded to two columns past the longest name; a command without a summary shows its
  // synopsis instead.
  for (const Command* c : Sorted()) width = std::max(width, Columns(c->spec.name) + 2);
  for (const Command* c : Sorted()) {
    std::string name = c->spec.name;
    name.append(static_cast<size_t>(width - Columns(name)), ' ');
    out += "  " + name + (c->spec.summary.empty() ? c->spec.synopsis : c->spec.summary) + "\n";
  }
  out += std::string("\nOpciones generales:\n") + "  -h, --help     Muestra esta ayuda; " + kProgram +
         " help ORDEN, la de una orden\n" + "  --version      Muestra el nombre y la versión del programa\n";
  out += std::string(
             "\nOpciones de todas las órdenes: --opción=VALOR vale como --opción VALOR; -- termina las\n") +
         "opciones; - en lugar de un FICHERO que se lee es la entrada estándar. Con --json, un error\n"
         "también sale como objeto JSON, con el campo \"error\".\n"
         "\nCódigos de salida: 0 si todo fue bien, 1 cuando el programa habría mostrado un error,\n"
         "2 cuando la orden está mal escrita.\n\n"
         "El manual, ayudaBRONTEVASKIL.pdf, explica cada orden y los campos de la salida JSON;\n" +
         kProgram + " files dice dónde está.\n";
  // each command's help last: the manual page makes a subsection of each
  for (const Command* c : Sorted()) out += "\n" + c->spec.name + ":\n" + CommandHelp(*c);
  return out;
}

int UsageError(const QString& problem, const CommandSpec& spec) {
  // An empty problem prints the usage alone.
  if (!problem.isEmpty()) PrintErr(problem.toStdString() + "\n");
  PrintErr(UsageText(spec));
  return kExitUsage;
}

}  // namespace brontevaskil::cli
