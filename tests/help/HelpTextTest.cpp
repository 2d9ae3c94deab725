/*
 * Pins the structure of the built-in help text: title, headings with their separators, numbered
 * steps, history and folder tree. It also requires that no line of it is read as a compiler
 * diagnostic. Some checks work on the text split into lines, others on the whole string where
 * order or a line break matters.
 */
#include "help/HelpText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "diag/DiagnosticParser.h"

namespace kobaru {
namespace {

// std::getline drops the line feeds and gives no extra empty line for one at the very end. A final
// line break is therefore invisible in the result and has to be checked on the text itself.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

const std::string kSeparator(67, '-');

// Gives lines.size() when the line is missing, so callers must check the result before indexing
// with it. The whole line has to match, trailing blanks included.
std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

TEST(BuiltInHelpText, HasTheTitleTheHeadingsInOrderAndTheClosingLine) {
    const auto lines = Lines(BuiltInHelpText());
    ASSERT_GE(lines.size(), 200u);
    EXPECT_LE(lines.size(), 240u);
    EXPECT_EQ(lines.front(), "・Kobaru Ver 0.23");
    EXPECT_EQ(lines.back(), "----------------------------- 以上 --------------------------------");
    EXPECT_EQ(BuiltInHelpText().back(), '-') << "no line break after the closing line";

    const char* headings[] = {"概要",
                              "インストールおよびフォルダ構成",
                              "初回起動時の各種設定およびコンパイル",
                              "その他",
                              "各種設定メモ",
                              "更新履歴 "};
    // Index 0 is the title, so the first heading must stand below it and each later one below its
    // predecessor.
    std::size_t previous = 0;
    for (const char* heading : headings) {
        const std::size_t at = IndexOf(lines, heading);
        // Fatal because a missing heading yields lines.size(), and the accesses below would then
        // run past the end.
        ASSERT_LT(at + 1, lines.size()) << heading;
        EXPECT_GT(at, previous) << heading;
        EXPECT_EQ(lines[at - 1], kSeparator) << heading;
        EXPECT_EQ(lines[at + 1], kSeparator) << heading;
        EXPECT_EQ(lines[at + 2], "") << heading;
        previous = at;
    }
    // Every separator is exactly 67 hyphens and none stands anywhere else.
    int separators = 0;
    for (const auto& line : lines) {
        // An empty line also gives npos and is excluded separately. The closing line has text
        // between its hyphens, so it is not counted.
        if (line.find_first_not_of('-') == std::string::npos && !line.empty()) {
            EXPECT_EQ(line, kSeparator);
            ++separators;
        }
    }
    // Each heading has one separator above and one below, which makes 12 for the six headings.
    EXPECT_EQ(separators, 2 * static_cast<int>(std::size(headings)));
}

TEST(BuiltInHelpText, FirstStartStepsAndHistory) {
    const std::string& text = BuiltInHelpText();
    std::size_t previous = text.find("初回起動時の各種設定およびコンパイル");
    for (const char* step : {"①", "②", "③", "④", "⑤", "⑥"}) {
        // Starting at the previous hit makes this a check of the order as well as of presence.
        const std::size_t at = text.find(step, previous);
        EXPECT_NE(at, std::string::npos) << step;
        previous = at;
    }
    // The history heading ends in a blank before its line break. The versions are searched from
    // here on, so the one in the title cannot stand in for a missing history entry.
    const std::size_t history = text.find("更新履歴 \n");
    ASSERT_NE(history, std::string::npos);
    for (const char* version : {"Ver 0.20", "Ver 0.21", "Ver 0.22", "Ver 0.23"})
        EXPECT_NE(text.find(version, history), std::string::npos) << version;
}

TEST(BuiltInHelpText, FolderTreeShowsTheInstalledLayout) {
    const auto lines = Lines(BuiltInHelpText());
    // The entry must share its line with a branch sign, so a mention in running text does not
    // count. The blank after "─kobaru " keeps that entry from being satisfied by the line for
    // kobaru.ini.
    const auto treeLine = [&](const std::string& entry) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            const std::size_t at = line.find(entry);
            return at != std::string::npos &&
                   (line.find("├─") != std::string::npos || line.find("└─") != std::string::npos);
        });
    };
    for (const char* entry : {"─bin", "─kobaru ", "─kobaru.ini", "─SHC.exe", "─asmsh", "─lnk",
                              "─cnvs", "─include", "─LIB", "─@PRJ00", "─PROJECT1", "─PROJECT2"})
        EXPECT_TRUE(treeLine(entry)) << entry;
}

TEST(BuiltInHelpText, NoLineIsADiagnosticLine) {
    // The parser does recognise diagnostics, so the check below can fail.
    ASSERT_TRUE(ParseDiagnosticLine("main.c(12): error").HasPlace());
    ASSERT_EQ(ParseDiagnosticLine("** 1 error").result, kDiagnosticWithoutPlace);
    for (const auto& line : Lines(BuiltInHelpText()))
        EXPECT_EQ(ParseDiagnosticLine(line).result, kNoDiagnostic) << line;
}

}  // namespace
}  // namespace kobaru
