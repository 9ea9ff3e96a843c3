// SPDX-License-Identifier: MIT
#include "CloseGlyph.h"

#include "Colours.h"
#include "PixelArt.h"

// Draws the button from a character map, one letter a pixel, with the table after it giving each
// letter's colour. White along the top and left against grey and black at the bottom and right
// makes it look raised.
QImage CCloseGlyph::Draw()
{
    return CPixelArt::FromRows(
        {
            "WWWWWWWWWWWWWWWK",
            "WSSSSSSSSSSSSSGK",
            "WSSSSSSSSSSSSSGK",
            "WSSSKKSSSSKKSSGK",
            "WSSSSKKSSKKSSSGK",
            "WSSSSSKKKKSSSSGK",
            "WSSSSSSKKSSSSSGK",
            "WSSSSSKKKKSSSSGK",
            "WSSSSKKSSKKSSSGK",
            "WSSSKKSSSSKKSSGK",
            "WSSSSSSSSSSSSSGK",
            "WSSSSSSSSSSSSSGK",
            "WGGGGGGGGGGGGGGK",
            "KKKKKKKKKKKKKKKK",
        },
        {{'W', Colours::White},
         {'S', Colours::Silver},
         {'G', Colours::Grey},
         {'K', Colours::Black}});
}
