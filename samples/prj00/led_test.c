/* A unit test of the sample's LED logic, run in the simulator without the
   board: it prints each check that fails and exits 0 only when all hold, so
   a build server can run it with kobaru-make --run ledtest.prj. */
#include <stdio.h>
#include "sample.h"

static int failures;

static void check(int holds, const char *what)
{
    if (!holds) {
        printf("FAILED: %s\n", what);
        failures++;
    }
}

int main(void)
{
    unsigned int pattern = 0x1;
    int step;

    check(led_next(0x1) == 0x2, "the light moves from the first LED to the second");
    check(led_next(0x4) == 0x8, "the light moves to the last LED");
    check(led_next(0x8) == 0x1, "after the last LED the first lights again");
    check(led_next(0x0) == 0x1, "a dark row starts at the first LED");
    for (step = 0; step < LED_COUNT; step++)
        pattern = led_next(pattern);
    check(pattern == 0x1, "a whole round comes back to the first LED");

    printf("led_test: %d check%s failed\n", failures, failures == 1 ? "" : "s");
    return failures == 0 ? 0 : 1;
}
