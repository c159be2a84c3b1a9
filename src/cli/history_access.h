// The draw history as the commands open it: "--db PATH" or the program's own database.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

#include "cli/cli_command.h"

namespace brontevaskil {
class DrawHistory;
}

namespace brontevaskil::cli {

class Arguments;

// The options the history commands share.
inline const OptionSpec kDbOption{"--db", "RUTA",
                                  "Usa la base de datos de sorteos de esa ruta en lugar de la del usuario"};
inline const OptionSpec kFromOption{"--from", "FECHA",
                                    "Sólo los sorteos desde esa fecha (AAAA-MM-DD o DD/MM/AAAA)"};
inline const OptionSpec kToOption{"--to", "FECHA", "Sólo los sorteos hasta esa fecha"};
inline const OptionSpec kJsonOption{"--json", "",
                                    "Escribe el resultado como un objeto JSON (campos en el manual)"};

// Prints why the history at `path` could not be opened, in Spanish and naming the path.
void PrintHistoryError(const QString& path, QString error);

// Opens the history of "--db" (or the default database); false, with the error printed, when
// it cannot be opened. A notice (a database set aside) is printed too.
bool OpenHistory(const Arguments& a, DrawHistory& history);

// A yyyymmdd date as "yyyy-mm-dd".
std::string IsoDate(int32_t date);

}  // namespace brontevaskil::cli
