// Makes in project folders whose names hold blanks and dashes, over the tool
// folder's real tools: every path a command line holds is read whole, and
// nothing outside the project folder is ever written or removed, also where
// a folder's name holds one of a tool's own options and that tool refuses
// its line.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "make/MakeSequence.h"
#include "make/ToolEnvironment.h"
#include "platform/ToolRunner.h"
#include "project/ProjectFile.h"
#include "settings/AppSettings.h"
#include "support/FakeResultPane.h"
#include "support/RecordingStatusBar.h"
#include "support/ScriptedUserPort.h"
#include "support/TempDir.h"

namespace kobaru {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// What a folder holds: every file's path with its size and time of change.
using Listing = std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>>;

Listing ListAllBut(const fs::path& root, const fs::path& skipped) {
    Listing listing;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        if (it->path() == skipped) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file())
            listing[it->path().string()] = {it->file_size(), it->last_write_time()};
        else
            listing[it->path().string()] = {0, {}};
    }
    return listing;
}

void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The name an S-record file's header record holds.
std::string HeaderName(const std::string& records) {
    if (records.compare(0, 2, "S0") != 0) return "no header";
    const std::string hex = records.substr(8, records.find_first_of("\r\n") - 8 - 2);
    std::string name;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        name += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return name;
}

class NoEvents : public IEventPump {
public:
    void ProcessPendingEvents() override {}
};

class OddFolderMake : public ::testing::Test {
protected:
    TempDir dir;
    fs::path startFolder = fs::current_path();
    TAppSettings settings;
    testing::ScriptedUserPort user;

    OddFolderMake() { settings.CompilerPath = std::string(KOBARU_TOOLCHAIN_BIN) + "/SHC.exe"; }
    void TearDown() override { fs::current_path(startFolder); }

    // The sample in `parent/name`, every source, subcommand file and library
    // named by its full path, and beside it in `parent` the files a path cut
    // at one of the name's blanks would name.
    TProjectData Prepare(const fs::path& parent, const std::string& name,
                         const std::string& objType) {
        const fs::path folder = parent / name;
        fs::create_directories(folder);
        fs::copy(KOBARU_SAMPLE_DIR, folder, fs::copy_options::recursive);
        const std::string f = folder.string();
        Write(folder / "c.sub", "define ODD_FOLDER=1\n");
        Write(folder / "a.sub", "define ODD_FOLDER=1\n");
        // An empty archive: one more path for the linker to read.
        Write(folder / "none.lib", "!<arch>\n");
        for (std::size_t blank = name.find(' '); blank != std::string::npos;
             blank = name.find(' ', blank + 1))
            for (const char* ext : {".obj", ".obj.d", ".src", ".abs", ".map", ".mot", ".c"})
                Write(parent / (name.substr(0, blank) + ext), "someone else's file");

        TProjectData project;
        const std::string prj = f + "/sample.prj";
        EXPECT_TRUE(ReadProjectFile(prj, project, settings.CompilerPath, user));
        project.ProjectFile = prj;
        project.WorkDir = f;
        project.SrcFiles = {f + "/start.src", f + "/main.c", f + "/led.c"};
        project.Options.ObjType = objType;
        project.Options.CmpSubCmd = f + "/c.sub";
        project.Options.AsmSubCmd = f + "/a.sub";
        project.Options.LnkSubCmd = f + "/sample.sub";
        project.Options.LibFiles[0] = f + "/none.lib";
        return project;
    }

    std::string Make(const TProjectData& project) {
        fs::current_path(project.WorkDir);
        testing::FakeResultPane pane;
        testing::RecordingStatusBar status;
        NoEvents events;
        ProcessToolRunner runner;
        MakeState state;
        MakeSequence make(MakePorts{user, pane, status, events, runner, nullptr}, state);
        EXPECT_TRUE(make.Run(settings, project).has_value());
        fs::current_path(startFolder);
        return pane.Text();
    }
};

TEST_F(OddFolderMake, EveryPathIsReadWholeAndNothingOutsideTheFolderIsTouched) {
    ASSERT_TRUE(fs::is_regular_file(settings.CompilerPath));
    SetToolEnvironment(settings.CompilerPath);
    const struct {
        std::string name;
        const char* objType;
        // The tools that find one of their own options in the name and
        // refuse their lines.
        std::set<std::string> refusing;
    } cases[] = {
        {"SH - test", "machinecode", {}},
        {" - ", "asmcode", {}},
        {" -x", "machinecode", {}},
        {"-", "asmcode", {}},
        {"X - コピー", "machinecode", {}},
        {"a -o b.c -O", "asmcode", {}},
        {"a -output=b", "machinecode", {"lnk"}},
        {"a -library=b", "asmcode", {"lnk"}},
        {"a -print=b", "machinecode", {"lnk"}},
        {"a -cpu=b", "asmcode", {"SHC.exe", "asmsh"}},
        {"a -subcommand=b", "asmcode", {"SHC.exe", "asmsh", "lnk"}},
        {"a -nolist b", "machinecode", {"SHC.exe"}},
    };
    int number = 0;
    for (const auto& c : cases) {
        const fs::path parent = dir.path() / ("case" + std::to_string(++number));
        const TProjectData project = Prepare(parent, c.name, c.objType);
        const fs::path folder = parent / c.name;
        const Listing before = ListAllBut(parent, folder);

        const std::string pane = Make(project);

        EXPECT_EQ(ListAllBut(parent, folder), before) << c.name << "\n" << pane;
        for (const char* tool : {"SHC.exe", "asmsh", "lnk"}) {
            const bool refused =
                pane.find(std::string("** ") + tool + ": error: the command line cannot be read") !=
                std::string::npos;
            EXPECT_EQ(refused, c.refusing.count(tool) != 0) << c.name << ": " << tool << "\n"
                                                            << pane;
        }
        if (c.refusing.empty()) {
            for (const char* summary :
                 {"asmsh: 0 errors", "SHC.exe: 0 errors", "lnk: 0 errors", "cnvs: 0 errors"})
                EXPECT_NE(pane.find(summary), std::string::npos)
                    << c.name << ": " << summary << "\n"
                    << pane;
            // Written under temporary names, the files name the final ones.
            const std::string f = folder.string();
            EXPECT_EQ(HeaderName(TempDir::read(f + "/sample.mot")),
                      (f + "/sample.mot").substr(0, 40))
                << c.name;
            const std::string map = TempDir::read(f + "/sample.map");
            EXPECT_NE(map.find("OUTPUT(" + f + "/sample.abs elf32-sh)"), std::string::npos)
                << c.name;
            for (const std::string& file :
                 {map, TempDir::read(f + "/start.obj.d"), TempDir::read(f + "/main.obj.d")})
                EXPECT_EQ(file.find(".tmp-"), std::string::npos) << c.name << "\n" << file;
        }
    }
}

}  // namespace
}  // namespace kobaru
