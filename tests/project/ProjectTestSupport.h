/*
 * Gives the project tests a filled sample project, a comparison over its fields and a guard for
 * the current directory. Tests change a project through a read or a save, then compare it with a
 * fresh sample or an earlier copy.
 */
#pragma once
// Helpers shared by the project tests.
#include <string>

#include "platform/FileSystem.h"
#include "project/ProjectData.h"

namespace kobaru::testing {

// A new field in TProjectData or TMakeOptions has to be added here as well, or tests that expect
// an unchanged project will not notice it.
inline bool SameProject(const TProjectData& a, const TProjectData& b) {
    const TMakeOptions& x = a.Options;
    const TMakeOptions& y = b.Options;
    return a.ProjectFile == b.ProjectFile && a.WorkDir == b.WorkDir && a.SrcFiles == b.SrcFiles &&
           a.EditFiles == b.EditFiles && a.Modified == b.Modified && x.CpuType == y.CpuType &&
           x.ObjType == y.ObjType && x.CmpOptim == y.CmpOptim && x.AsmOptim == y.AsmOptim &&
           x.AsmRel == y.AsmRel && x.LnkMapOut == y.LnkMapOut && x.LibFiles == y.LibFiles &&
           x.CmpSubCmd == y.CmpSubCmd && x.AsmSubCmd == y.AsmSubCmd && x.LnkSubCmd == y.LnkSubCmd;
}

// A project with something in every field.
inline TProjectData FilledProject() {
    TProjectData p;
    p.ProjectFile = "/old/old.prj";
    p.WorkDir = "/old";
    p.SrcFiles = {"/old/a.c"};
    p.EditFiles = {"/old/a.h"};
    // sh4 differs from the default sh2, as AsmRel 1 does from 2, so old options that survive a
    // read show up.
    p.Options.CpuType = "sh4";
    p.Options.ObjType = "machinecode";
    p.Options.CmpOptim = 0;
    p.Options.AsmOptim = -1;
    p.Options.AsmRel = 1;
    p.Options.LnkMapOut = true;
    p.Options.LibFiles[0] = "/old/x.lib";
    p.Options.CmpSubCmd = "/old/c.sub";
    p.Options.AsmSubCmd = "/old/a.sub";
    p.Options.LnkSubCmd = "/old/l.sub";
    p.Modified = 1;
    return p;
}

// Restores the current directory when a test has moved it.
class CurrentFolderGuard {
public:
    CurrentFolderGuard() : saved_(CurrentFolder()) {}
    ~CurrentFolderGuard() { SetCurrentFolder(saved_); }
    // A copy would restore the folder a second time, at a moment of its own.
    CurrentFolderGuard(const CurrentFolderGuard&) = delete;
    CurrentFolderGuard& operator=(const CurrentFolderGuard&) = delete;

private:
    std::string saved_;
};

}  // namespace kobaru::testing
