// A borderless surface in a back colour with a picture drawn at its own size from the
// top-left corner, under whatever widgets it holds: the windows' backgrounds and the
// picture boxes. A picture that comes also drawn at twice its resolution (the same name
// ending in "@2x") is drawn from that one on a screen with more than one device pixel to
// the pixel, so that it stays sharp there.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

namespace orvanta::gui {

class PictureWidget : public QWidget {
  public:
    PictureWidget(const QString& picturePath, QColor backColour, QWidget* parent = nullptr);
    // The picture in design pixels.
    const QPixmap& picture() const { return picture_; }
    const QColor& backColour() const { return backColour_; }
    // The picture as drawn at `pixelRatio` device pixels to the design pixel.
    QPixmap pictureAt(qreal pixelRatio) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap picture_;
    QIcon resolutions_;
    QColor backColour_;
};

}  // namespace orvanta::gui
