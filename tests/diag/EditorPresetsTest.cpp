/*
 * Checks the table of ready-made editor settings in two ways. The first test expands each preset's
 * argument template for one file and line and compares the resulting list with the one written out
 * here. The second feeds presets to the chooser together with a lookup function that stands in for
 * the search for installed programs, so the outcome does not depend on the machine running the
 * test.
 */
#include "diag/EditorPresets.h"

#include <gtest/gtest.h>

#include <map>

#include "diag/EditorArguments.h"

using namespace kobaru;

namespace {

// Looks a preset up by its label, which must match exactly. An unknown label throws, so a renamed
// preset fails the test that asks for it.
const EditorPreset& Preset(const std::string& label) {
    for (const EditorPreset& p : EditorPresets())
        if (label == p.label) return p;
    throw std::runtime_error("no preset " + label);
}

}  // namespace

TEST(EditorPresets, EachOpensTheFileAtTheLine) {
    // The argument list each editor is started with, for a file name with a
    // blank in it, in the standard launch mode the presets use.
    const std::map<std::string, std::vector<std::string>> expected{
        {"vi / Vim（端末）", {"-e", "vi", "+12", "/w/my prj/main.c"}},
        {"Emacs", {"+12", "/w/my prj/main.c"}},
        {"gedit", {"+12", "/w/my prj/main.c"}},
        {"Kate", {"--line", "12", "/w/my prj/main.c"}},
        {"Visual Studio Code", {"--goto", "/w/my prj/main.c:12"}},
        {"Mousepad", {"--line=12", "/w/my prj/main.c"}},
    };
    // With the sizes equal, a preset missing from the table above makes at() throw below, so
    // neither side can gain an entry unnoticed.
    ASSERT_EQ(EditorPresets().size(), expected.size());
    for (const EditorPreset& p : EditorPresets()) {
        SCOPED_TRACE(p.label);
        const auto args = EditorArgumentList(p.argument, "/w/my prj/main.c", 12, false);
        ASSERT_TRUE(args.has_value());
        EXPECT_EQ(*args, expected.at(p.label));
        // The limit is on the unexpanded template, counted in bytes.
        EXPECT_LE(std::string(p.argument).size(), kEditorTemplateLimit);
    }
}

TEST(EditorPresets, AChoiceNeedsEveryProgramItRuns) {
    // Only these two programs exist for the lookup; for other names it returns an empty string,
    // which means not installed.
    const std::map<std::string, std::string> installed{{"kate", "/usr/bin/kate"},
                                                       {"x-terminal-emulator", "/usr/bin/xterm"}};
    const auto find = [&](const std::string& name) {
        const auto it = installed.find(name);
        return it == installed.end() ? std::string() : it->second;
    };
    const EditorChoice kate = ChooseEditorPreset(Preset("Kate"), find);
    EXPECT_TRUE(kate.installed);
    EXPECT_EQ(kate.editorPath, "/usr/bin/kate");
    EXPECT_EQ(kate.editorArg, "--line %L %F");

    EXPECT_FALSE(ChooseEditorPreset(Preset("gedit"), find).installed);
    // The terminal is there but not the editor it would run.
    const EditorChoice vi = ChooseEditorPreset(Preset("vi / Vim（端末）"), find);
    EXPECT_FALSE(vi.installed);
    // No half-filled choice comes back: the path stays empty although the terminal was found.
    EXPECT_TRUE(vi.editorPath.empty());
}
