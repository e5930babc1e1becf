#pragma once
// How a picture read from a file is made into the wanted variant, where the file alone does not
// say: the way 24-bit colours are brought to the game palette, and the colour a see-through PNG
// pixel stands for.
#include "graphics/packed_dib.h"

enum SoftwareConversion : int {
  CONVERSION_NEAREST = 0,  // every pixel its nearest palette colour (the colour cube)
  CONVERSION_DITHER = 1,   // error diffusion, so smooth gradients do not band
};

struct PictureReadOptions {
  SoftwareConversion conversion = CONVERSION_NEAREST;
  ColourRef transparentColour = COLOUR_TRANSPARENT;
  // An 8-bit file whose values are data rather than colours (the cockpit template's markers):
  // its values are kept as they are, whatever colour table it carries.
  bool keepIndexes = false;
  // For kinds whose Software index 0 is see-through (helmets, pit crew): a see-through PNG pixel
  // read as Software is index 0, as it shows in the game, not the grey that stands for the
  // transparent colour elsewhere.
  bool seeThroughIsIndexZero = false;
};
