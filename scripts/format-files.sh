# The C++ files whose layout .clang-format keeps: every one in the tree but
# the C headers handed to SuperH sources (tools/include), which keep the
# layout of the C code they are included in.
format_files() {
  git ls-files '*.cpp' '*.h' | grep -v -e '^tools/include/'
}
