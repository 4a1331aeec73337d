// Rows tall enough for the accents of Spanish capitals ("Á", "Ñ"). A font's ascent covers
// its capitals, not always the accents above them: a view whose rows are as tall as the
// font's line cuts the top of "Á", and "Águila" reads "Aguila". The rows of such a view
// gain the height that the accents need above the line, and as much below, so that the
// centred text keeps them whole.
#pragma once

#include <QFont>

class QAbstractItemView;

namespace orvanta::gui {

// How much taller than its font's line a line of text in `font` must be to hold an
// accented capital with a clear device pixel above it, drawn at `pixelRatio`.
qreal accentRoom(const QFont& font, qreal pixelRatio);

// Makes the rows of `view` as much taller as their font's accents need, keeping the view's
// own delegate for everything else: set it after the view's delegate.
void leaveRoomForAccents(QAbstractItemView& view);

}  // namespace orvanta::gui
