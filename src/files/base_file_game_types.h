// The game types a base file reader applies, taken from the program's game list.
#pragma once

#include "files/base_file_reader.h"
#include "model/game_type.h"

namespace brontevaskil {

// Applies a file's game type as choosing it in the game list does; the catalogue must outlive
// the result.
BaseFileGameTypes GameTypesOf(const GameCatalogue& catalogue);

}  // namespace brontevaskil
