#include "WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace orvanta::gui {

namespace {

// Watches the window and its platform window for the frame's margins. The window manager
// gives them after the window is mapped, before or with its first expose or the move that
// reparenting brings; without a window manager they stay empty and the first placement
// stands.
class FramedPlacement : public QObject {
  public:
    FramedPlacement(QWidget& window, std::function<void()> place)
        : QObject(&window), window_(window), place_(std::move(place)) {
        window.installEventFilter(this);
        watchPlatformWindow();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show) {
            watchPlatformWindow();  // made when the window is first shown
        }
        const bool framingNews = (watched == &window_ && event->type() == QEvent::Move) ||
                                 (watched == platformWindow_ && event->type() == QEvent::Expose);
        if (framingNews) {
            placeIfFramedAnew();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void watchPlatformWindow() {
        QWindow* handle = window_.windowHandle();
        if (handle && handle != platformWindow_) {
            handle->installEventFilter(this);
            platformWindow_ = handle;
        }
    }

    // Only a frame that changes places the window again, so a window the user has moved
    // stays where it is. A busy window manager may frame a window twice (a bare border
    // first, its title bar after): it is placed again each time.
    void placeIfFramedAnew() {
        const QMargins frame = platformWindow_ ? platformWindow_->frameMargins() : QMargins();
        if (frame == placedWith_) {
            return;
        }
        placedWith_ = frame;
        place_();
    }

    QWidget& window_;
    std::function<void()> place_;
    QPointer<QWindow> platformWindow_;
    QMargins placedWith_;
};

}  // namespace

void centreOnScreen(QWidget& window) {
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect area = screen->availableGeometry();
    // A window larger than the free area starts at its top and left, where its title bar
    // and the start of its contents stay in reach.
    // The window's own size with the frame's margins: the frame's geometry is not yet the
    // window's while the window manager is still framing it.
    const QMargins margins =
        window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    const QSize frame = window.size().grownBy(margins);
    window.move(area.x() + std::max(0, (area.width() - frame.width()) / 2),
                area.y() + std::max(0, (area.height() - frame.height()) / 2));
}

void placeNowAndWhenFramed(QWidget& window, std::function<void()> place) {
    place();
    new FramedPlacement(window, std::move(place));
}

}  // namespace orvanta::gui
