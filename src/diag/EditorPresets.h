#pragma once
// Ready-made editor settings for common editors on this platform: the
// program and an argument template that opens the file at the line, in the
// standard launch mode (the file name quoted alone).
#include <functional>
#include <span>
#include <string>

namespace kobaru {

struct EditorPreset {
    const char* label;     // as the settings dialog lists it
    const char* program;   // the program started, looked up on PATH
    const char* argument;  // the template, with %F and %L
    const char* runs;      // a program the first one runs, or nullptr; both must be installed
};

std::span<const EditorPreset> EditorPresets();

// What choosing a preset puts into the settings: EditorPath (the program's
// full path) and EditorArg. `find` gives a program's full path, "" when it
// is not installed; then the preset is not installed and nothing is given.
struct EditorChoice {
    bool installed = false;
    std::string editorPath;
    std::string editorArg;
};
EditorChoice ChooseEditorPreset(const EditorPreset& preset,
                                const std::function<std::string(const std::string&)>& find);

}  // namespace kobaru
