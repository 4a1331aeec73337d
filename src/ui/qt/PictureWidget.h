// A borderless surface in a back colour with a picture drawn at its own size from the
// top-left corner, under whatever widgets it holds: the windows' backgrounds and the
// picture boxes.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace orvanta::gui {

class PictureWidget : public QWidget {
  public:
    PictureWidget(const QString& picturePath, QColor backColour, QWidget* parent = nullptr);
    const QPixmap& picture() const { return picture_; }
    const QColor& backColour() const { return backColour_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap picture_;
    QColor backColour_;
};

}  // namespace orvanta::gui
