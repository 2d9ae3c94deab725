main.obj: my\ main.c /include/shcpu.h a\ b.h a\\\ b.h \
 a\\\\\ b.h a\#b.h a\\#b.h a$$b.h a\$$b.h x:y.h a\	t.h a\b.h a;b.h a=b.h \
 a|b.h \ lead.h bs\\\  é\ x.h
/include/shcpu.h:
a\ b.h:
a\\\ b.h:
a\\\\\ b.h:
a\#b.h:
a\\#b.h:
a$$b.h:
a\$$b.h:
x:y.h:
a\	t.h:
a\b.h:
a;b.h:
a=b.h:
a|b.h:
\ lead.h:
bs\\\ :
é\ x.h:
