// The splash window: the owner's credits over the credits picture and a bar that fills
// under "Cargando..." for five seconds; its 50th tick shows the main window, then hides
// and unloads the splash.
#pragma once

#include <QTimer>
#include <functional>

#include "SplashTicks.h"
#include "ui/qt/TitlelessWindow.h"

namespace orvanta::app {

class Presen : public gui::TitlelessWindow {
  public:
    // `showPrincipal` loads and shows the main window; it returns once the loading has run
    // to its end, message boxes included.
    explicit Presen(std::function<void()> showPrincipal);

    void Timer2_Timer();

    QTimer& timer2() { return timer2_; }
    const SplashTicks& ticks() const { return ticks_; }
    QWidget* bar() const { return shape1_; }

  private:
    void Form_Load();
    void unload();

    std::function<void()> showPrincipal_;
    SplashTicks ticks_;
    QTimer timer2_;
    QWidget* shape1_;
};

}  // namespace orvanta::app
