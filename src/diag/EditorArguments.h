#pragma once
// The editor's parameters, built from the user's argument template: "%F" (or
// "%f") stands for the file name and "%L" (or "%l") for the line number. In
// standard mode the file name alone is quoted; in Mifes mode the whole
// parameter text is quoted instead. Hidemaru mode quotes like standard mode;
// its lowered line number is the caller's business.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kobaru {

// The template is used up to this many bytes (cut at a character boundary).
inline constexpr std::size_t kEditorTemplateLimit = 79;
// A parameter text longer than this is refused: cutting it would hand the
// editor a different file name.
inline constexpr std::size_t kEditorParametersLimit = 1023;

// The parameter text, or nullopt when it would exceed kEditorParametersLimit.
// A "%" followed by any other character is kept with it; a "%" at the very end
// is dropped. A negative line number is given as 0.
std::optional<std::string> ExpandEditorArguments(std::string_view argTemplate,
                                                 std::string_view fileName, int line,
                                                 bool mifesMode);

// The same parameters as the editor's argument list: the parameter text split
// by the command-line rules, except that the file name is never split or
// unquoted by its own characters. It always lands, byte for byte, inside one
// argument, so a name taken from tool output cannot add or change options.
// nullopt when ExpandEditorArguments refuses.
std::optional<std::vector<std::string>> EditorArgumentList(std::string_view argTemplate,
                                                           std::string_view fileName, int line,
                                                           bool mifesMode);

}  // namespace kobaru
