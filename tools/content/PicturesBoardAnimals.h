// Animal portraits: the figure is drawn on a 160 x 152 layer and set on a 160 x 180 picture.
#pragma once

#include "PicturesBoard.h"

namespace board::animals {

constexpr int kW = 160, kFigH = 152;
// Wings, tails, antlers and legs may reach past the layer: its margin keeps them whole
// until the portrait fits the figure into the picture.
constexpr int kFigMargin = 40;
inline Canvas figureLayer() { return Canvas::withMargin(kW, kFigH, kFigMargin); }

// A cartoon eye: white, big pupil, catch-light. `look` shifts the pupil sideways (-1..1).
void eye(Canvas& c, float x, float y, float r, float look = 0, Rgba iris = Rgba(25, 20, 30));
// A small smiling mouth under (x, y).
void smile(Canvas& c, float x, float y, float w, Rgba col, float width = 2.2f);
// Pink cheeks.
void blush(Canvas& c, float x, float y, float r);
// Outlines the finished figure in a dark shade of `base` and adds a soft shadow.
void finishFigure(Canvas& c, Rgba base);

// Figures that are not a mammal or bird portrait; `name` picks the creature.
Canvas creature(const std::string& name);

}  // namespace board::animals
