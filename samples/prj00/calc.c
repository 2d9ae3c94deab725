/* A program that uses the C library: formatted output, memory allocation,
   strings, floating point and division. Run it with "実行" (or
   kobaru-make --run calc.prj): its output appears after the make's, and
   its exit status is the last digit of the quotient. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static double average(const int *values, int count)
{
    long sum = 0;
    int i;

    for (i = 0; i < count; i++)
        sum += values[i];
    return (double)sum / count;
}

int main(void)
{
    static const int readings[] = {512, 530, 498, 505, 520, 517};
    const int count = sizeof readings / sizeof readings[0];
    char *name = malloc(32);
    long quotient = 100000L / 7;

    if (name == NULL) {
        puts("out of memory");
        return 1;
    }
    strcpy(name, "SuperH");
    printf("Hello from %s in the simulator!\n", name);
    printf("100000 / 7 = %ld, remainder %ld\n", quotient, 100000L % 7);
    printf("average of %d readings = %.2f\n", count, average(readings, count));
    printf("length of \"%s\" = %u\n", name, (unsigned)strlen(name));
    free(name);
    return (int)(quotient % 10);
}
