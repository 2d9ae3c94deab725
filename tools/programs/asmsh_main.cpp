// Entry of the asmsh tool; the work is done in the tools library.
#include <iostream>

#include "common/Assembler.h"

int main(int argc, char** argv) {
    return kobaru::tools::RunAssemblerTool(kobaru::tools::JoinArguments(argc, argv), std::cout);
}
