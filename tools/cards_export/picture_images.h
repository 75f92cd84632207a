#pragma once

#include <QImage>

namespace velmoria::cards_export {

// All 56 pictures side by side, as the game holds them.
QImage StripImage();
QImage IconImage();
// Every picture enlarged `scale` times without smoothing, `perRow` to a row, in index order,
// `gap` pixels apart on a dark ground so that white cards and green places both stand out.
QImage ContactSheet(int scale, int perRow, int gap);

}  // namespace velmoria::cards_export
