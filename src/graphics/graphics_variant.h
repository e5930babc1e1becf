#pragma once
// The two graphics variants of the game: Software images are 8-bit indexes into the game palette,
// Hardware images are 24-bit. Kept here, below the car set, so that the formats layer needs nothing
// from the document model.

enum GraphicsVariant : int { VARIANT_SOFTWARE = 0, VARIANT_HARDWARE = 1 };
