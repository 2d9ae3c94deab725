#include "diag/DiagnosticSeverity.h"

#include <gtest/gtest.h>

using namespace kobaru;

namespace {

Severity Of(std::string_view line) { return DiagnosticSeverity(line, ParseDiagnosticLine(line)); }

}  // namespace

TEST(DiagnosticSeverity, WarningsAndNotesAreSaidEveryOtherDiagnosticIsAnError) {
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
        // The words in Japanese.
        {"m.c(3) : 警告: 変数 x は使われていません", Severity::Warning},
        {"util.c(3) : 警告 W1005: 使われない変数 y です", Severity::Warning},
        {"m.c(3) : エラー: 未定義の識別子 x です", Severity::Error},
        // Every other diagnostic is an error, with a place or without, in a
        // form that names another severity or none.
        {"m.c(3) : fatal: cannot read", Severity::Error},
        {"** lnk: cannot open a.obj", Severity::Error},
        {"** /home/u/SH/BIN/asmsh を起動できません: No such file or directory", Severity::Error},
        {"** 3 messages", Severity::Error},
        {"(0) message", Severity::Error},
        {"main.c(12): something odd", Severity::Error},
        {"main.c(12): 2225 (Q) unknown letter", Severity::Error},
        {"main.c(12): 2225 (E)x glued", Severity::Error},
        {"main.c(12): (E) no number", Severity::Error},
        {"main.c(12): errors: 3", Severity::Error},
        // The place's own text is not searched.
        {"warning.c(3): something", Severity::Error},
        // A severity word far into the message does not make it less.
        {"main.c(12): call to function named warning: here", Severity::Error},
        {"main.c(12): error: note: x", Severity::Error},
        // No diagnostic at all.
        {"main.c: In function 'f':", Severity::Unknown},
        {"compilation terminated.", Severity::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(Of(c.line), c.severity) << c.line;
}
