#pragma once
// The main window's icon, compiled into the program: a white "K" on the
// result pane's dark green, framed in the olive of the splitter bars.

namespace kobaru {

// XPM image data, 32 x 32 pixels, three colours.
inline const char* const kKobaruIconXpm[] = {"32 32 3 1",
                                             "o c #808000",
                                             "g c #004000",
                                             "w c #FFFFFF",
                                             "oooooooooooooooooooooooooooooooo",
                                             "oooooooooooooooooooooooooooooooo",
                                             "ooggggggggggggggggggggggggggggoo",
                                             "ooggggggggggggggggggggggggggggoo",
                                             "ooggggggggggggggggggggggggggggoo",
                                             "ooggggggggggggggggggggggggggggoo",
                                             "ooggggggggggggggggggggggggggggoo",
                                             "oogggggggwwwwgggggggwwwwggggggoo",
                                             "oogggggggwwwwggggggwwwwgggggggoo",
                                             "oogggggggwwwwgggggwwwwggggggggoo",
                                             "oogggggggwwwwggggwwwwgggggggggoo",
                                             "oogggggggwwwwgggwwwwggggggggggoo",
                                             "oogggggggwwwwggwwwwgggggggggggoo",
                                             "oogggggggwwwwgwwwwggggggggggggoo",
                                             "oogggggggwwwwwwwwgggggggggggggoo",
                                             "oogggggggwwwwwwwggggggggggggggoo",
                                             "oogggggggwwwwwwwggggggggggggggoo",
                                             "oogggggggwwwwwwwwgggggggggggggoo",
                                             "oogggggggwwwwgwwwwggggggggggggoo",
                                             "oogggggggwwwwggwwwwgggggggggggoo",
                                             "oogggggggwwwwgggwwwwggggggggggoo",
                                             "oogggggggwwwwggggwwwwgggggggggoo",
                                             "oogggggggwwwwgggggwwwwggggggggoo",
                                             "oogggggggwwwwggggggwwwwgggggggoo",
                                             "oogggggggwwwwgggggggwwwwggggggoo",
                                             "ooggggggggggggggggggggggggggggoo",
                                             "ooggggggggggggggggggggggggggggoo",
                                             "ooggggggggggggggggggggggggggggoo",
                                             "ooggggggggggggggggggggggggggggoo",
                                             "ooggggggggggggggggggggggggggggoo",
                                             "oooooooooooooooooooooooooooooooo",
                                             "oooooooooooooooooooooooooooooooo"};

}  // namespace kobaru
