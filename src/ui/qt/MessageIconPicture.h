// The icon of a message box at the screen's device pixel ratio. The style's own icon is
// kept where it comes in that many pixels (an icon theme's); the style's fallback, made
// for one device pixel to the pixel, would be blown up blocky on a scaled screen, so the
// icon is then painted at full resolution.
#pragma once

#include <QPixmap>

class QWidget;

namespace orvanta::gui {

enum class MessageIconKind { Information, Question };

// `size` in design pixels; the picture has `pixelRatio` device pixels to each of them.
QPixmap messageIconPicture(MessageIconKind kind, int size, qreal pixelRatio, const QWidget& box);

}  // namespace orvanta::gui
