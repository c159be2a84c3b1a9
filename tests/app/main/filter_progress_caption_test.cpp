// The wait panel says which filter runs, from the filter the run reports.
#include "app/main/filter_progress_caption.h"

#include <gtest/gtest.h>

namespace brontevaskil {
namespace {

struct CaptionCase {
  int filter;
  const char* caption;
};

class FilterCaptions : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(FilterCaptions, NameTheFilterOrNothing) {
  // The expected caption is decoded from UTF-8 because names such as Homólogos carry accents.
  EXPECT_EQ(FilterProgressCaption(GetParam().filter), QString::fromUtf8(GetParam().caption));
}

// Filters 1..12 have captions. 0, 13 and -1 fall outside that range and must give an empty string.
INSTANTIATE_TEST_SUITE_P(Filters, FilterCaptions,
                         ::testing::Values(CaptionCase{1, "Filtrando ... Bajos y Altos"},
                                           CaptionCase{4, "Filtrando ... Grupos de números"},
                                           CaptionCase{5, "Filtrando ... Gru. Relacionados"},
                                           CaptionCase{11, "Filtrando ... Homólogos"},
                                           CaptionCase{12, "Filtrando ... Gru. de Apuestas"},
                                           CaptionCase{0, ""}, CaptionCase{13, ""}, CaptionCase{-1, ""}),
                         [](const ::testing::TestParamInfo<CaptionCase>& info) {
                           const int f = info.param.filter;
                           // gtest parameter names must be alphanumeric, so -1 is named "Negative"
                           // rather than "Filter-1".
                           return f < 0 ? std::string("Negative") : "Filter" + std::to_string(f);
                         });

}  // namespace
}  // namespace brontevaskil
