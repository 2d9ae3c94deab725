// Entry of the lnk tool; the work is done in the tools library.
#include <iostream>

#include "common/Linker.h"

int main(int argc, char** argv) {
    return kobaru::tools::RunLinkerTool(kobaru::tools::JoinArguments(argc, argv), std::cout);
}
