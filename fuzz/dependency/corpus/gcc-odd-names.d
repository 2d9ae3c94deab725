my\ main.obj: my\ main.c /usr/sh4-linux-gnu/include/stdc-predef.h a\ b.h \
 a\\\ b.h a\\\\\ b.h a\#b.h a\\#b.h a$$b.h a\$$b.h x:y.h a\	t.h a\b.h \
 a;b.h a=b.h a|b.h \ lead.h bs\\\  é\ x.h
