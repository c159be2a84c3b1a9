# The programs' --help as help2man reads it, in Spanish: the first line's "Uso:" in the words
# of help2man's Spanish catalogue ("Modo de empleo:"), which it takes for the synopsis; from
# the first command block on ("compute:" alone on a line) the lines of each block indented
# under its name, so that each command of the tool becomes a subsection of the page.
1s/^Uso: /Modo de empleo: /
/^[a-z][a-z-]*:$/,$ {
  /^[a-z][a-z-]*:$/! s/^./    &/
  s/^    Opciones:$/  Opciones:/
}
