// A caption fitted into the box of a label: cut at the box's last line with an ellipsis
// when it does not fit, so that a label never loses part of a value without a sign.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

namespace orvanta::gui {

// `caption` as it fits into `box` in `font`: unchanged when it fits; otherwise the
// lines that show, each ended by a line break, the last of them ending in "…". With
// `wraps` the caption fills as many lines as the box holds, broken at word boundaries.
QString fittedCaption(const QString& caption, const QFont& font, QSize box, bool wraps);

}  // namespace orvanta::gui
