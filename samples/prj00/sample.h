/* Shared declarations of the sample firmware. */
#ifndef SAMPLE_H
#define SAMPLE_H

#define LED_COUNT 4

void led_init(void);
void led_show(unsigned int pattern);
unsigned int led_next(unsigned int pattern);
void delay(unsigned long loops);

extern unsigned long tick_count;

#endif
