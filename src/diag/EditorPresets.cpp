#include "diag/EditorPresets.h"

#include <array>

namespace kobaru {

namespace {

// A terminal editor runs in the desktop's default terminal, which takes the
// command to run after -e.
constexpr std::array<EditorPreset, 6> kPresets{{
    {"vi / Vim（端末）", "x-terminal-emulator", "-e vi +%L %F", "vi"},
    {"Emacs", "emacs", "+%L %F", nullptr},
    {"gedit", "gedit", "+%L %F", nullptr},
    {"Kate", "kate", "--line %L %F", nullptr},
    {"Visual Studio Code", "code", "--goto %F:%L", nullptr},
    {"Mousepad", "mousepad", "--line=%L %F", nullptr},
}};

}  // namespace

std::span<const EditorPreset> EditorPresets() { return kPresets; }

EditorChoice ChooseEditorPreset(const EditorPreset& preset,
                                const std::function<std::string(const std::string&)>& find) {
    EditorChoice choice;
    const std::string path = find(preset.program);
    if (path.empty() || (preset.runs && find(preset.runs).empty())) return choice;
    choice.installed = true;
    choice.editorPath = path;
    choice.editorArg = preset.argument;
    return choice;
}

}  // namespace kobaru
