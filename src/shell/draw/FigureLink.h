#pragma once
#include <QImage>

namespace parvela::shell {

// The key pictures of the page-link bar: 1..4 the four keys of QO_719 (A, B, C and its other key),
// 5..8 the down, left, right and enter keys of the other models; 0 the up key, 9 the clear key
// (the two pictures the bar keeps for slots 0 and 5).
QImage FiguraLink(int numero);

}  // namespace parvela::shell
