/*
 * Parses S-record text line by line into an address-to-byte map. Each line passes checks of form,
 * hex digits, count, checksum, type and length before it changes the image. The first failure sets
 * error with the line's number and returns at once, so the image then still holds what earlier
 * records loaded. A missing header or termination is no error here; callers see it in the two
 * flags.
 */
#include "SRecords.h"

#include <sstream>

namespace kobaru::testing {

namespace {

// Accepts both letter cases; -1 marks any other character, so callers must test before combining
// digits.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

SRecordImage ReadSRecords(const std::string& text) {
    SRecordImage image;
    std::istringstream in(text);
    int number = 0;
    bool terminated = false;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // A CR left from a CRLF ending would make the length odd and the record malformed.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = "record " + std::to_string(number) + ": ";
        if (terminated) {
            image.error = where + "after the termination record";
            return image;
        }
        // At least one byte pair must follow the type, so bytes is never empty below. A blank line
        // fails here too.
        if (line.size() < 4 || line[0] != 'S' || line.size() % 2 != 0) {
            image.error = where + "malformed";
            return image;
        }
        const char type = line[1];
        std::vector<std::uint8_t> bytes;
        for (std::size_t i = 2; i < line.size(); i += 2) {
            const int hi = HexValue(line[i]), lo = HexValue(line[i + 1]);
            if (hi < 0 || lo < 0) {
                image.error = where + "not hexadecimal";
                return image;
            }
            bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
        }
        // The count covers everything after itself, checksum included: S9030000FC gives four bytes
        // and a count of 3.
        if (bytes[0] != bytes.size() - 1) {
            image.error = where + "count does not match";
            return image;
        }
        unsigned sum = 0;
        for (std::size_t i = 0; i + 1 < bytes.size(); ++i) sum += bytes[i];
        // One's complement of the sum's low byte: 03+00+00 gives FC.
        if (static_cast<std::uint8_t>(~sum & 0xFF) != bytes.back()) {
            image.error = where + "bad checksum";
            return image;
        }
        int addressBytes = 0;
        switch (type) {
            case '0':
            case '1':
            case '5':
            case '9': addressBytes = 2; break;
            case '2':
            case '6':
            case '8': addressBytes = 3; break;
            case '3':
            case '7': addressBytes = 4; break;
            default: image.error = where + "unknown type"; return image;
        }
        // Count, address and checksum must all fit, which keeps the address loop off the checksum.
        if (bytes.size() < static_cast<std::size_t>(addressBytes) + 2) {
            image.error = where + "too short";
            return image;
        }
        std::uint32_t address = 0;
        for (int i = 0; i < addressBytes; ++i) address = address << 8 | bytes[1 + i];
        // S5 and S6 match no branch: they are checked, then ignored.
        if (type == '0') {
            if (number != 1) {
                image.error = where + "header not first";
                return image;
            }
            image.hasHeader = true;
        } else if (type == '1' || type == '2' || type == '3') {
            ++image.dataRecords;
            // Stops before the checksum; a later record overwrites bytes at the same address.
            for (std::size_t i = 1 + addressBytes; i + 1 < bytes.size(); ++i)
                image.bytes[address++] = bytes[i];
        } else if (type == '7' || type == '8' || type == '9') {
            image.entry = address;
            image.hasTermination = true;
            terminated = true;
        }
    }
    return image;
}

}  // namespace kobaru::testing
