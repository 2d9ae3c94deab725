/* SH-2 sample firmware: averages a sensor's readings and scales the result
   to per cent of full scale and to the output's range. SH-1 and SH-2 have no
   divide instruction and shift by a variable only bit by bit, so the
   division, the remainder and the shift below call the compiler's helper
   routines, which the linker takes from the compiler's libgcc. */

#define READING_COUNT 8

unsigned int full_scale = 1023;              /* section D */
unsigned int output_shift = 2;
static const unsigned short readings[READING_COUNT] = {    /* section C */
    512, 530, 498, 505, 1000, 12, 520, 517
};

/* Section B, cleared at start; volatile, as a debugger or the output
   hardware reads them. */
volatile unsigned int average;
volatile unsigned int percent;
volatile unsigned int percent_rest;
volatile unsigned int scaled;

static unsigned int average_of(unsigned int count)
{
    unsigned long sum = 0;
    unsigned int i;

    for (i = 0; i < count; i++)
        sum += readings[i];
    return sum / count;
}

int main(void)
{
    unsigned int count = READING_COUNT;

    for (;;) {
        average = average_of(count);
        percent = average * 100 / full_scale;
        percent_rest = average * 100 % full_scale;
        scaled = average << output_shift;
        /* The window shrinks to one reading, then starts over. */
        count = count > 1 ? count - 1 : READING_COUNT;
    }
    return 0;
}
