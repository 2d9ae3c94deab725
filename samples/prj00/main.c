/* Sample firmware: runs a light pattern on four LEDs for ever. */
#include <shcpu.h>
#include "sample.h"

unsigned long tick_count;                  /* section B, cleared at start */
static unsigned int pattern = 0x1;         /* section D */
static const unsigned long delays[] = {    /* section C */
    20000, 40000, 80000, 40000
};

int main(void)
{
    set_imask(15);                         /* no interrupts are used */
    led_init();
    for (;;) {
        led_show(pattern);
        delay(delays[tick_count & 3]);
        pattern = led_next(pattern);
        tick_count++;
    }
    return 0;
}
