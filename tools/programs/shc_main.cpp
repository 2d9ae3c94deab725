// Entry of SHC.exe; the work is done in the tools library.
#include <iostream>

#include "common/Compiler.h"

int main(int argc, char** argv) {
    return kobaru::tools::RunCompilerTool(kobaru::tools::JoinArguments(argc, argv), std::cout);
}
