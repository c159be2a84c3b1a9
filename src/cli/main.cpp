// Headless front end to the engine, for scripting and checking results.
#include <cstdio>
#include <cstring>

#include "edition_config.h"

int main(int argc, char** argv) {
  if (argc >= 2 && (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "version") == 0)) {
    std::printf("BRONTEVASKIL %s\n", brontevaskil::build::kVersionLabel);
    return 0;
  }
  std::fprintf(stderr, "Uso: brontevaskil-cli --version\n");
  return 2;
}
