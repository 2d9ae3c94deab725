#pragma once
// The one open project and its make options, as plain records. Initial
// values: every text empty, every number 0, LnkMapOut false, Modified 0.
#include <array>
#include <string>
#include <vector>

namespace kobaru {

struct TMakeOptions {
    std::string CpuType;
    std::string ObjType;
    int CmpOptim = 0;
    int AsmOptim = 0;
    int AsmRel = 0;
    bool LnkMapOut = false;
    std::array<std::string, 10> LibFiles{};
    std::string CmpSubCmd;
    std::string AsmSubCmd;
    std::string LnkSubCmd;
};

struct TProjectData {
    std::string ProjectFile;
    std::string WorkDir;
    std::vector<std::string> SrcFiles;
    std::vector<std::string> EditFiles;
    TMakeOptions Options;
    int Modified = 0;
};

}  // namespace kobaru
