/*
 * Splits a raw status register value into single flags and a four-bit mask.
 */
#include "debug/DebugState.h"

namespace kobaru {

StatusRegisterBits DecodeStatusRegister(std::uint32_t sr) {
    StatusRegisterBits bits;
    bits.t = (sr & 0x001) != 0;
    bits.s = (sr & 0x002) != 0;
    // Bits 4 to 7: 0xF0 gives 15.
    bits.interruptMask = static_cast<int>((sr >> 4) & 0xF);
    bits.q = (sr & 0x100) != 0;
    bits.m = (sr & 0x200) != 0;
    return bits;
}

}  // namespace kobaru
