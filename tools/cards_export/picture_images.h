#pragma once

#include <QImage>

namespace velmoria::cards_export {

// Every picture enlarged `scale` times without smoothing, `perRow` to a row, in index order,
// `gap` pixels apart on a dark ground so that white cards and green places both stand out.
QImage ContactSheet(int scale, int perRow, int gap);

// The window icon `factor` times its size. The icon is pixel art: each pixel becomes a square
// block, never a blend of its neighbours.
QImage EnlargedIcon(int factor);

}  // namespace velmoria::cards_export
