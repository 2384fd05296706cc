/*
 * Declares display types by name, so headers can hold pointers to them without full definitions.
 */
#pragma once

namespace orvane {

struct Point;
struct Rect;
struct Matrix;
class PixelBuffer;
class DisplayObject;
class Container;
class Sprite;
class Shape;
class Graphics;
class Bitmap;
class Clip;
class Button;
class TextField;
class Stage;
struct Timeline;

} // namespace orvane
