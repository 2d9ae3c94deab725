/* The LEDs hang on the low bits of an output port. */
#include <shcpu.h>
#include "sample.h"

#define PORT_CONTROL REG32(0xFF80002C)     /* one direction field per pin */
#define PORT_DATA    REG16(0xFF800030)

#define LED_MASK ((1u << LED_COUNT) - 1)

void led_init(void)
{
    unsigned long control = PORT_CONTROL;
    int pin;

    for (pin = 0; pin < LED_COUNT; pin++) {
        control &= ~(3ul << (pin * 2));
        control |= 1ul << (pin * 2);       /* output */
    }
    PORT_CONTROL = control;
    PORT_DATA = 0;
}

void led_show(unsigned int pattern)
{
    PORT_DATA = (unsigned short)((PORT_DATA & ~LED_MASK) | (pattern & LED_MASK));
}

unsigned int led_next(unsigned int pattern)
{
    pattern <<= 1;
    return (pattern & LED_MASK) ? pattern : 0x1;
}

void delay(unsigned long loops)
{
    while (loops-- > 0)
        cpu_nop();
}
