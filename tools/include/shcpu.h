/* SH-4 processor access for C programs built with SHC.exe: the status
   register, the interrupt mask and the few instructions C cannot express. */
#ifndef SHCPU_H
#define SHCPU_H

/* Status register bits */
#define SR_IMASK_SHIFT 4
#define SR_IMASK_BITS  0x000000F0u
#define SR_BL          0x10000000u  /* exceptions and interrupts blocked */

/* A memory-mapped register of the given width. */
#define REG8(addr)  (*(volatile unsigned char *)(addr))
#define REG16(addr) (*(volatile unsigned short *)(addr))
#define REG32(addr) (*(volatile unsigned long *)(addr))

static inline unsigned long get_sr(void)
{
    unsigned long sr;
    __asm__ volatile ("stc sr,%0" : "=r"(sr));
    return sr;
}

static inline void set_sr(unsigned long sr)
{
    __asm__ volatile ("ldc %0,sr" : : "r"(sr) : "memory");
}

/* Interrupt mask level 0 (all accepted) to 15 (all masked). */
static inline int get_imask(void)
{
    return (int)((get_sr() & SR_IMASK_BITS) >> SR_IMASK_SHIFT);
}

static inline void set_imask(int level)
{
    set_sr((get_sr() & ~SR_IMASK_BITS) |
           (((unsigned long)level << SR_IMASK_SHIFT) & SR_IMASK_BITS));
}

static inline void cpu_sleep(void) { __asm__ volatile ("sleep"); }
static inline void cpu_nop(void) { __asm__ volatile ("nop"); }

#endif
