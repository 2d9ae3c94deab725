#pragma once
// A project copied from the source tree into a folder whose path holds a
// blank and read from its own project file, with the tool folder's compiler.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "project/ProjectData.h"
#include "project/ProjectFile.h"
#include "settings/AppSettings.h"
#include "support/ScriptedUserPort.h"
#include "support/TempDir.h"

namespace kobaru {

class FixtureProjectTest : public ::testing::Test {
protected:
    testing::TempDir dir;
    std::string folder = (dir.path() / "my prj").string();
    TAppSettings settings;
    TProjectData project;
    testing::ScriptedUserPort user;

    FixtureProjectTest() { settings.CompilerPath = std::string(KOBARU_TOOLCHAIN_BIN) + "/SHC.exe"; }

    // Copies the fixture folder and reads `prj` from the copy; the project's
    // folder becomes its working folder.
    void Load(const std::string& fixture, const std::string& prj) {
        std::filesystem::create_directories(folder);
        std::filesystem::copy(fixture, folder, std::filesystem::copy_options::recursive);
        const std::string path = folder + "/" + prj;
        ASSERT_TRUE(ReadProjectFile(path, project, settings.CompilerPath, user));
        project.ProjectFile = path;
        project.WorkDir = folder;
    }
};

}  // namespace kobaru
