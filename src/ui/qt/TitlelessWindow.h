// A top-level window with no title bar and no system menu, framed by a single line, that
// stays out of the task bar: the splash and About windows. Its client area is exactly the
// size the window was designed with; the frame lies around it.
#pragma once

#include <QFrame>

namespace orvanta::gui {

class TitlelessWindow : public QFrame {
  public:
    // `kind` is Qt::SplashScreen or Qt::Tool, the window types that desktops keep out of
    // the task bar. The window takes `client` and sizes it to `clientSize` in pixels.
    TitlelessWindow(Qt::WindowType kind, QWidget* client, QSize clientSize);
    QWidget* client() const { return client_; }

  private:
    QWidget* client_;
};

}  // namespace orvanta::gui
