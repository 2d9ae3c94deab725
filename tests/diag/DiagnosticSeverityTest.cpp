#include "diag/DiagnosticSeverity.h"

#include <gtest/gtest.h>

using namespace kobaru;

namespace {

Severity Of(std::string_view line) { return DiagnosticSeverity(line, ParseDiagnosticLine(line)); }

}  // namespace

TEST(DiagnosticSeverity, ReadsTheGnuAndVendorForms) {
    struct Case {
        const char* line;
        Severity severity;
    };
    const Case cases[] = {
        // What our compiler, assembler and linker print (GNU messages moved
        // into the pane's form).
        {"/w/prj/bad.c(5) : error: expected ';' before 'return'", Severity::Error},
        {"bad.c(4) : warning: unused variable 'x' [-Wunused-variable]", Severity::Warning},
        {"b.h(1) : note: each undeclared identifier is reported only once", Severity::Other},
        {"main.c(1) : fatal error: nothere.h: No such file or directory", Severity::Error},
        {"e.src(2) : error: unknown opcode", Severity::Error},
        {"start.src(12) : warning: misaligned data", Severity::Warning},
        {"** SHC.exe: fatal error: nothere.c: No such file or directory", Severity::Error},
        {"** lnk: error: undefined reference to `_f'", Severity::Error},
        {"** asmsh: warning: end of file not at end of a line", Severity::Warning},
        // GNU words as other tools print them.
        {"main.c(7): Error: bad register", Severity::Error},
        {"main.c(7): WARNING: deprecated", Severity::Warning},
        {"main.c(12): error 100: bad thing", Severity::Error},
        {"main.c(12): error C2065: 'x': undeclared identifier", Severity::Error},
        {"main.c(3): remark: loop vectorized", Severity::Other},
        // The vendor compiler and linker: a severity letter after the number.
        {"C:\\work\\prj1\\main.c(12) : 2225 (E) Undeclared name \"x\"", Severity::Error},
        {"main.c(40) : 1300 (W) Function \"f\" not declared", Severity::Warning},
        {"main.c(1) : 3000 (F) Statement nest too deep", Severity::Error},
        {"main.c(2) : 0010 (I) Optimization skipped", Severity::Other},
        {"** L2310 (E) Undefined external symbol \"_g\" referred to in \"main\"", Severity::Error},
        {"** L1100 (W) Cannot find \"P\" specified in option \"start\"", Severity::Warning},
        // Without a place and naming no severity: other.
        {"** 3 messages", Severity::Other},
        {"(0) message", Severity::Other},
        // A place but a form that tells nothing: the pane's own colour.
        {"main.c(12): something odd", Severity::Unknown},
        {"main.c(12): 2225 (Q) unknown letter", Severity::Unknown},
        {"main.c(12): 2225 (E)x glued", Severity::Unknown},
        {"main.c(12): (E) no number", Severity::Unknown},
        {"main.c(12): errors: 3", Severity::Unknown},
        // A severity word far into the message does not count.
        {"main.c(12): call to function named error: here", Severity::Unknown},
        // The place's own text is not searched.
        {"error.c(3): something", Severity::Unknown},
        // No diagnostic at all.
        {"main.c: In function 'f':", Severity::Unknown},
        {"compilation terminated.", Severity::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(Of(c.line), c.severity) << c.line;
}
