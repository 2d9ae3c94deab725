#pragma once
// One run of one of our tools: prints its messages in the result pane's form,
// counts errors and warnings, runs GNU programs with their messages rewritten,
// and ends with one summary line.
//
// The summary ("lnk: 0 errors, 1 warning") neither begins with "** " nor names
// a file, so a clean run leaves no line that the result pane would mark.
#include <ostream>
#include <string>
#include <vector>

#include "common/GnuPrograms.h"

namespace kobaru::tools {

class ToolSession {
public:
    ToolSession(std::string toolName, std::ostream& out);

    const std::string& Name() const { return name_; }

    // "** <tool>: error: <message>", a message without a place.
    void Error(const std::string& message);
    void Warning(const std::string& message);
    // "<file>(<line>) : warning: <message>", a message at a place.
    void WarningAt(const std::string& file, int line, const std::string& message);
    void ErrorAt(const std::string& file, int line, const std::string& message);

    int Errors() const { return errors_; }
    int Warnings() const { return warnings_; }

    // Finds the GNU program; reports it and gives "" when it is missing.
    std::string Locate(const GnuProgram& program);

    // Runs a located GNU program and prints its rewritten messages. False when
    // it could not start, ended abnormally or reported an error; a failure
    // that the program did not describe itself is reported here, so a failed
    // step never goes unmentioned.
    bool Run(const std::string& programPath, const std::vector<std::string>& args,
             const std::vector<std::string>& extraEnv = {});

    // Prints the summary line; the exit code: 0 without errors, else 1.
    int Finish();

private:
    std::string name_;
    std::ostream& out_;
    int errors_ = 0;
    int warnings_ = 0;
};

}  // namespace kobaru::tools
