/* A program that computes for a while before it prints and ends: the primes
   below a limit, found again and again, so that the time of the run is the
   program's own and not the start of the tools around it. */
#include <stdio.h>

#define LIMIT 20000
#define ROUNDS 300

static unsigned char composite[LIMIT];

static int count_primes(void)
{
    int count = 0;
    int i, j;

    for (i = 0; i < LIMIT; i++)
        composite[i] = 0;
    for (i = 2; i < LIMIT; i++) {
        if (composite[i])
            continue;
        count++;
        for (j = i + i; j < LIMIT; j += i)
            composite[j] = 1;
    }
    return count;
}

int main(void)
{
    int round, count = 0;

    for (round = 0; round < ROUNDS; round++)
        count = count_primes();
    printf("%d primes below %d\n", count, LIMIT);
    return count == 2262 ? 0 : 1;
}
