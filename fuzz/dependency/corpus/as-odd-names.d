my\ start.obj: é\ x.h bs\\\  \ lead.h a|b.h a=b.h a;b.h a\b.h a\	t.h \
 x:y.h a\$$b.h a$$b.h a#b.h a\\\\\ b.h a\\\ b.h a\ b.h my\ start.src
