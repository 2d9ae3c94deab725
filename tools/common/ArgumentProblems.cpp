/*
 * Turns what the parser recorded into messages: unknown options only warn, and an unreadable line
 * alone makes the result false.
 */
#include "common/ArgumentProblems.h"

namespace kobaru::tools {

bool ReportArgumentProblems(const ToolArguments& args, ToolSession& session) {
    for (const std::string& word : args.unknownOptions)
        session.Warning("option " + word.substr(0, word.find('=')) +
                        " is not supported and was ignored");
    if (args.unreadable.empty()) return true;
    session.Error("the command line cannot be read: " + args.unreadable);
    return false;
}

}  // namespace kobaru::tools
