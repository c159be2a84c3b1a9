// brontevaskil-cli print: the bets of a base (its reduced system, or those of a bet file) as a
// PDF file in the list or the slip layout, as "Imprimir apuestas ..." draws them. Needs no
// display.
#include <QSettings>
#include <memory>

#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "cli/cli_help.h"
#include "cli/cli_output.h"
#include "cli/evaluated_system.h"
#include "i18n/number_format.h"
#include "print/document_sheet.h"
#include "print/list_layout.h"
#include "print/pdf_file.h"
#include "print/slip_layout.h"

namespace brontevaskil::cli {

namespace {

// The last argument, true, is a spec flag the other commands here leave out. main gives a command
// whose spec.paints is set a QGuiApplication on the offscreen platform, since the PDF needs fonts.
const CommandSpec kSpec{
    "print",
    "print BASE.xml [--bets FICHERO] --pdf SALIDA.pdf [--layout lista|boletos]",
    "Escribe las apuestas en un fichero PDF, como «Imprimir apuestas ...».",
    {
        {"--bets", "FICHERO", "Imprime las apuestas de ese fichero en lugar de las reducidas de la base"},
        {"--pdf", "SALIDA.pdf",
         "El fichero PDF que se escribe; si falla, un fichero anterior queda como estaba"},
        {"--layout", "lista|boletos",
         "lista: las apuestas numeradas en columnas (por defecto); boletos: cada apuesta como en un boleto"},
    },
    "Sin --bets imprime las apuestas reducidas que da el cálculo de la base (el primer ciclo).\n"
    "No necesita pantalla.",
    true};

int RunPrint(const QStringList& args) {
  Arguments a(args, kSpec.options);
  if (!a.ok()) return UsageError(a.error(), kSpec);
  // Exactly one operand, the base file, is accepted.
  if (a.positional().size() != 1) return UsageError(QStringLiteral("Falta el fichero BASE"), kSpec);
  // "--pdf" must be present and not empty; there is no default output file.
  if (!a.has(QStringLiteral("--pdf")) || a.value(QStringLiteral("--pdf")).isEmpty())
    return UsageError(QStringLiteral("Falta --pdf SALIDA.pdf"), kSpec);
  const QString layoutName =
      a.has(QStringLiteral("--layout")) ? a.value(QStringLiteral("--layout")) : QStringLiteral("lista");
  // Only "lista" (the default) and "boletos" are accepted; any other value is a usage error that
  // quotes it.
  if (layoutName != QStringLiteral("lista") && layoutName != QStringLiteral("boletos"))
    return UsageError(QStringLiteral("--layout es lista o boletos, no ") + layoutName, kSpec);

  System s;
  if (!PrepareSystem(a, s)) return kExitError;
  std::vector<uint8_t> extras;
  bool attached = false;
  if (!PrepareExtras(s, extras, attached)) return kExitError;
  QSettings settings;
  const BetSheet sheet = SheetFor(s.loaded.document, s.evaluated, s.evaluated.count(),
                                  attached ? &extras : nullptr, !a.has(QStringLiteral("--bets")), settings);
  // Both layouts split their pages from this printable area of the PDF page layout.
  const QSizeF area = PrintableArea(PdfPageLayout());
  std::unique_ptr<SheetLayout> layout;
  if (layoutName == QStringLiteral("lista"))
    layout = std::make_unique<ListLayout>(sheet, area);
  else
    layout = std::make_unique<SlipLayout>(sheet, area);
  const QString path = a.value(QStringLiteral("--pdf"));
  const PdfResult written = WriteSheetPdf(path, *layout, QStringLiteral("Apuestas"));
  if (!written.ok) {
    s.messages.push_back(Message::fixed(MessageIcon::Error, PdfErrorText(path, written).toStdString()));
    PrintMessages(s.messages);
    return kExitError;
  }
  const std::string text = "PDF: " + path.toStdString() +
                           "\nApuestas: " + FormatCount(sheet.count).toStdString() +
                           "\nPáginas: " + std::to_string(layout->pageCount()) + "\n";
  return Finish(text, s.messages);
}

}  // namespace

BRONTEVASKIL_CLI_REGISTER(print, kSpec, RunPrint);

}  // namespace brontevaskil::cli
