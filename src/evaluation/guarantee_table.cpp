/*
 * Compares guarantee tables field by field: cells by minimum and maximum, rows also by count and
 * exact double percentage, and tables by K, total and all seven rows.
 */
#include "evaluation/guarantee_table.h"

namespace brontevaskil {

bool operator==(const GuaranteeCell& a, const GuaranteeCell& b) {
  return a.minimum == b.minimum && a.maximum == b.maximum;
}

bool operator==(const GuaranteeRow& a, const GuaranteeRow& b) {
  return a.count == b.count && a.cumulativePercent == b.cumulativePercent && a.cells == b.cells;
}

bool operator==(const GuaranteeTable& a, const GuaranteeTable& b) {
  return a.k == b.k && a.total == b.total && a.rows == b.rows;
}

}  // namespace brontevaskil
