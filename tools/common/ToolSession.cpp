/*
 * Prints one tool's messages and keeps the error and warning counts that decide its exit code.
 * Messages of our own and lines rewritten from a GNU program's output go to the same stream and
 * the same counters. Locate gives the path that Run takes, and Run may be called several times in
 * a session. Finish comes last, since its summary and exit code cover what was counted until then.
 */
#include "common/ToolSession.h"

#include <cstdlib>

#include "common/ChildProcess.h"
#include "common/GnuMessages.h"

namespace kobaru::tools {

namespace {

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only 1 takes the singular: "0 errors", "1 error", "2 errors".
std::string Counted(int n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// The GNU programs speak the user's language when their translations are
// installed (binutils brings Japanese ones), and a translated "警告:" or an
// untranslated quote would no longer be recognised. Messages are therefore
// asked for in English; the character type of the user's locale stays.
std::vector<std::string> EnglishMessages(const std::vector<std::string>& extraEnv) {
    // LC_ALL overrides every other LC_ variable, so LC_MESSAGES=C has no effect while it is set.
    // It is therefore emptied, which counts as unset, and its value moves to LC_CTYPE:
    // LC_ALL=ja_JP.UTF-8 becomes LC_MESSAGES=C, LC_ALL= and LC_CTYPE=ja_JP.UTF-8.
    std::vector<std::string> env{"LC_MESSAGES=C"};
    const char* all = std::getenv("LC_ALL");
    if (all && *all) {
        env.push_back("LC_ALL=");
        env.push_back(std::string("LC_CTYPE=") + all);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    return env;
}

}  // namespace

ToolSession::ToolSession(std::string toolName, std::ostream& out)
    : name_(std::move(toolName)), out_(out) {}

void ToolSession::Error(const std::string& message) {
    ++errors_;
    out_ << "** " << name_ << ": error: " << message << '\n';
}

void ToolSession::Warning(const std::string& message) {
    ++warnings_;
    out_ << "** " << name_ << ": warning: " << message << '\n';
}

void ToolSession::WarningAt(const std::string& file, int line, const std::string& message) {
    ++warnings_;
    out_ << file << '(' << line << ") : warning: " << message << '\n';
}

void ToolSession::ErrorAt(const std::string& file, int line, const std::string& message) {
    ++errors_;
    out_ << file << '(' << line << ") : error: " << message << '\n';
}

std::string ToolSession::Locate(const GnuProgram& program) {
    const std::string name = GnuProgramName(program);
    if (auto path = FindProgram(name)) return *path;
    // Counted as an error, so Finish returns 1 even if the caller merely gives up on the "" it
    // gets.
    Error("the " + std::string(program.description) + " \"" + name + "\" was not found (install " +
          program.package + " or name it in " + program.variable + ")");
    return {};
}

bool ToolSession::Run(const std::string& programPath, const std::vector<std::string>& args,
                      const std::vector<std::string>& extraEnv) {
    const ChildResult child = RunChild(programPath, args, EnglishMessages(extraEnv));
    if (!child.started) {
        Error("cannot start \"" + programPath + "\"");
        return false;
    }
    // GCC names its inner passes in its messages; all of them become our name.
    const std::vector<std::string> programs{
        BaseName(programPath), "cc1", "as", "ld", "collect2", "sh4-linux-gnu-as",
        "sh4-linux-gnu-ld"};
    // Earlier steps may have left errors in the count. Comparing with this value shows whether
    // this run added one.
    const int errorsBefore = errors_;
    for (const RewrittenLine& line : RewriteGnuOutput(child.output, name_, programs)) {
        if (line.kind == MessageKind::Error) ++errors_;
        if (line.kind == MessageKind::Warning) ++warnings_;
        out_ << line.text << '\n';
    }
    // An exit status of 0 is not enough: a program that printed an error line still makes the step
    // fail.
    if (child.Succeeded()) return errors_ == errorsBefore;
    // Reached only after a failed run. If its own output already gave an error, a second message
    // would count the same failure twice. A signal is named in preference to the exit status.
    if (errors_ == errorsBefore) {
        if (child.signal != 0)
            Error(BaseName(programPath) + " was ended by signal " + std::to_string(child.signal));
        else
            Error(BaseName(programPath) + " failed with exit status " +
                  std::to_string(child.exitStatus));
    }
    return false;
}

int ToolSession::Finish() {
    out_ << name_ << ": " << Counted(errors_, "error") << ", " << Counted(warnings_, "warning")
         << '\n';
    out_.flush();
    // Warnings appear in the summary but leave the exit code at 0.
    return errors_ == 0 ? 0 : 1;
}

}  // namespace kobaru::tools
