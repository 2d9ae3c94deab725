// Entry of the cnvs tool; the work is done in the tools library.
#include <iostream>

#include "common/Converter.h"

int main(int argc, char** argv) {
    return kobaru::tools::RunConverterTool(kobaru::tools::JoinArguments(argc, argv), std::cout);
}
