#pragma once

#include <string>
#include <vector>

#include "resources/composer/canvas.h"

namespace velmoria::composer {

// Writes the C++ source that defines kCardStrip (the pictures side by side, in the order given)
// and kIconPixels, as declared in resources/card_pictures.h.
void WritePictureSource(const std::string& path, const std::vector<TCanvas>& pictures,
                        const TCanvas& icon);

}  // namespace velmoria::composer
