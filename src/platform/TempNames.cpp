/*
 * Builds and parses temporary file names whose first field after the prefix is the owning process
 * id; the parser accepts only three numeric fields joined by dashes, as the builder writes them.
 */
#include "platform/TempNames.h"

#include <atomic>
#include <random>

namespace kobaru {

std::string TempPrefix(const std::string& base) { return "." + base + ".tmp-"; }

std::string NewTempName(const std::string& base, unsigned long processId) {
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    return TempPrefix(base) + std::to_string(processId) + "-" + std::to_string(counter++) + "-" +
           std::to_string(rd() % 1000000);
}

unsigned long TempOwner(std::string_view rest, unsigned long largest) {
    unsigned long id = 0;
    int fields = 0;
    bool digits = false;
    for (const char c : rest) {
        if (c >= '0' && c <= '9') {
            if (fields == 0) {
                const unsigned long digit = static_cast<unsigned long>(c - '0');
                // Tested before multiplying, so id neither passes largest nor wraps: with largest
                // 99, "100" fails at its last digit because 10 > 99 / 10.
                if (id > (largest - digit) / 10) return 0;
                id = id * 10 + digit;
            }
            digits = true;
        } else if (c == '-' && digits && fields < 2) {
            ++fields;
            digits = false;
        } else {
            return 0;
        }
    }
    // The last field needs a digit too: "42-0-7" gives 42, "42-0-" gives 0.
    return fields == 2 && digits ? id : 0;
}

}  // namespace kobaru
