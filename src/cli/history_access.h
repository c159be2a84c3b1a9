// The draw history as the commands open it: "--db PATH" or the program's own database.
#pragma once

#include <cstdint>
#include <string>

namespace brontevaskil {
class DrawHistory;
}

namespace brontevaskil::cli {

class Arguments;

// Opens the history of "--db" (or the default database); false, with the error printed, when
// it cannot be opened. A notice (a database set aside) is printed too.
bool OpenHistory(const Arguments& a, DrawHistory& history);

// A yyyymmdd date as "yyyy-mm-dd".
std::string IsoDate(int32_t date);

}  // namespace brontevaskil::cli
