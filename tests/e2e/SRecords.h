#pragma once
// A checking reader of Motorola S-record files, for the converter's output.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kobaru::testing {

struct SRecordImage {
    std::string error;                            // "" when every record is sound
    std::map<std::uint32_t, std::uint8_t> bytes;  // loaded bytes by address
    std::uint32_t entry = 0;                      // from the S7/S8/S9 record
    bool hasHeader = false;                       // S0 first
    bool hasTermination = false;                  // S7/S8/S9 last
    int dataRecords = 0;
};

// Checks every record's form, length and checksum.
SRecordImage ReadSRecords(const std::string& text);

}  // namespace kobaru::testing
