// Readable names for the cases of parameterised tests, as CTest lists them: the case's own
// `name` (or `what`, `label`, `file`) made safe for a test name, followed by its position.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace brontevaskil::testing_support {

struct ReadableName {
  template <typename P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    std::string raw;
    const P& p = info.param;
    if constexpr (requires { std::string_view(p.name); }) {
      raw = std::string(std::string_view(p.name));
    } else if constexpr (requires { std::string_view(p.what); }) {
      raw = std::string(std::string_view(p.what));
    } else if constexpr (requires { std::string_view(p.label); }) {
      raw = std::string(std::string_view(p.label));
    } else if constexpr (requires { std::string_view(p.file); }) {
      raw = std::string(std::string_view(p.file));
    } else if constexpr (std::is_arithmetic_v<P>) {
      raw = std::to_string(p);
    }
    std::string name;
    bool gap = false;
    for (const char c : raw) {
      if (std::isalnum(static_cast<unsigned char>(c))) {
        if (gap && !name.empty()) name += '_';
        name += c;
        gap = false;
      } else {
        gap = true;
      }
    }
    if (name.empty()) name = "case";
    return name + "_" + std::to_string(info.index);
  }
};

}  // namespace brontevaskil::testing_support
