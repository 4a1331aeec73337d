/*
 * Builds the splash and runs it from a 100 ms timer. Each tick asks ticks_ for the width of the
 * bar and whether it is time to hand over; at the handover the callback shows the main window, and
 * the splash then hides, stops its timer and closes.
 */
#include "Presen.h"

#include <QLabel>

#include "ui/qt/Artwork.h"
#include "ui/qt/CreditPicture.h"
#include "ui/qt/DesignColours.h"
#include "ui/qt/DesignFonts.h"
#include "ui/qt/PictureWidget.h"
#include "ui/qt/Twips.h"
#include "ui/qt/WidgetColours.h"
#include "ui/qt/WindowPlacement.h"

namespace orvanta::app {

using gui::pixels;
using gui::twipsRect;

Presen::Presen(std::function<void()> showPrincipal)
    : TitlelessWindow(Qt::SplashScreen,
                      new gui::PictureWidget(gui::artwork::credits, gui::colours::splashBack),
                      {pixels(5430), pixels(3840)}),
      showPrincipal_(std::move(showPrincipal)) {
    setObjectName(QStringLiteral("Presen"));
    // Closing also schedules the deletion of this object, so it must be created with new and not
    // be used once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    gui::addCreditPicture(*client());

    shape1_ = new QWidget(client());
    shape1_->setObjectName(QStringLiteral("Shape1"));
    shape1_->setGeometry(twipsRect(0, 3600, 0, 255));
    gui::fillBackground(*shape1_, gui::colours::panelHeader);

    // Over the bar, so that the caption stays readable while the bar grows under it.
    auto* loading = new QLabel(QStringLiteral("Cargando..."), client());
    loading->setObjectName(QStringLiteral("Label7"));
    loading->setGeometry(twipsRect(2040, 3630, 1455, 255));
    loading->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    loading->setFont(gui::designFont(gui::designSansSerif, 8.25, true));
    gui::setColour(*loading, QPalette::WindowText, Qt::white);

    // Needs shape1_, which it resizes, so it runs after the bar is made and before the first tick.
    Form_Load();
    timer2_.setInterval(100);
    connect(&timer2_, &QTimer::timeout, this, &Presen::Timer2_Timer);
    timer2_.start();
    gui::centreOnScreen(*this);
}

void Presen::Form_Load() {
    shape1_->resize(0, shape1_->height());
}

void Presen::Timer2_Timer() {
    const SplashTicks::Tick tick = ticks_.tick();
    shape1_->resize(tick.barWidth, shape1_->height());
    if (tick.handOver) {
        // The splash stays up until the callback returns, and the timer runs on meanwhile: it is
        // stopped only in unload().
        showPrincipal_();
        hide();
        unload();
    }
}

void Presen::unload() {
    timer2_.stop();
    close();
}

}  // namespace orvanta::app
