#pragma once
// The text a subcommand file's preview shows. A preview is only for looking,
// so a binary or very large file must not hold up the dialog: only the first
// kPreviewByteLimit bytes are read, and bytes that are not text (NUL, invalid
// UTF-8) show as U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

namespace kobaru {

constexpr std::size_t kPreviewByteLimit = std::size_t{64} * 1024;

// UTF-8 text safe to show: valid UTF-8 sequences are kept, NUL bytes and every
// byte of an invalid sequence become U+FFFD, line ends (CR LF, lone CR) become
// LF. With `cut` set the bytes are the start of a longer file, and a sequence
// left incomplete at their end is dropped rather than replaced.
std::string MakePreviewText(std::string_view bytes, bool cut);

// Reads at most kPreviewByteLimit bytes of the regular file at `path` and
// makes them preview text. Throws KobaruError "<path> を読み込めません" when
// the path is no regular file or cannot be read.
std::string LoadPreviewText(const std::string& path);

}  // namespace kobaru
