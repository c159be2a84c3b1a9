// The items of the guarantee level list (cboT) for a K: "6 (n)", "5 (n-1)", ... one per
// level the K allows.
#pragma once

#include <string>
#include <vector>

#include "model/base_combination.h"

namespace brontevaskil {

// How many levels K offers: n always, n-1 from K = 2 (and n-ℓ from K = ℓ+1), at most five.
int GuaranteeLevelCount(int k);
// Item ℓ reads K−ℓ followed by " (n)", " (n-1)", ... " (n-4)".
std::vector<std::string> GuaranteeLevelItems(int k);
// The text of one level for K ("5 (n-1)"); empty when K does not offer it.
std::string GuaranteeLevelText(int k, GuaranteeLevel level);

}  // namespace brontevaskil
