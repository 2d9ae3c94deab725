/*
 * Flattens a document to bare text, with a line feed between paragraphs but none after the last.
 */
#include "text/RichText.h"

namespace kobaru {

std::string RtfDocument::PlainText() const {
    std::string text;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) text += '\n';
        for (const RtfRun& run : paragraphs[i].runs) text += run.text;
    }
    return text;
}

}  // namespace kobaru
