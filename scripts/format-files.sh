# The C++ files whose layout .clang-format keeps.
format_files() {
  git ls-files '*.cpp' '*.h' | grep -v -e '^tools/' -e '^tests/tools/' -e '^tests/e2e/'
}
