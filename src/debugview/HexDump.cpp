/*
 * Lays out a memory block as aligned text, building the hex and the character column of each line
 * in the same pass; an empty block gives an empty string.
 */
#include "debugview/HexDump.h"

#include <cstddef>
#include <cstdint>

namespace kobaru {

QString HexDump(const MemoryBlock& block) {
    constexpr std::size_t kPerLine = 16;
    const std::size_t size = block.bytes.size();
    // Eight digits while the block lies in the 32-bit address space.
    const std::uint64_t last = block.address + (size == 0 ? 0 : size - 1);
    // The width is chosen once, from the last byte, so that all lines align: 32 bytes at
    // 0xfffffff0 end at 0x10000000f and get 16 digits throughout. `last` below the start means the
    // sum wrapped past 64 bits.
    const int digits = last > 0xFFFFFFFFull || last < block.address ? 16 : 8;
    QString text;
    const std::size_t lineLength = static_cast<std::size_t>(digits) + 4 + kPerLine * 4 + 1;
    const std::size_t length = (size / kPerLine + 1) * lineLength;
    text.reserve(static_cast<qsizetype>(length));
    for (std::size_t start = 0; start < size; start += kPerLine) {
        const std::uint64_t address = block.address + start;
        text += QStringLiteral("0x%1:").arg(static_cast<qulonglong>(address), digits, 16,
                                            QLatin1Char('0'));
        QString ascii;
        for (std::size_t i = start; i < start + kPerLine; ++i) {
            if (i < size) {
                const std::uint8_t byte = block.bytes[i];
                text += QStringLiteral(" %1").arg(static_cast<uint>(byte), 2, 16, QLatin1Char('0'));
                ascii += byte >= 0x20 && byte < 0x7F ? QLatin1Char(static_cast<char>(byte))
                                                     : QLatin1Char('.');
            } else {
                // Three blanks are as wide as " 0f", so the characters of a short last line stay
                // in their column: 20 bytes leave 4 on the second line, followed by 36 blanks.
                text += QLatin1String("   ");
            }
        }
        text += QLatin1String("  ") + ascii + QLatin1Char('\n');
    }
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    return text;
}

}  // namespace kobaru
