/*
 * Passes print operations on to the wrapped device, each after a call to count(), which throws
 * when the staged turn comes. Since count() runs first, the failing operation leaves the device
 * untouched. Queries count as well as commands, so the number to stage depends on the caller's
 * exact sequence, reads included.
 */
#include "FailingSurface.h"

namespace orvanta::testing {

// Zero means that nothing is staged. After failOperation(2), the next call lowers the counter to 1
// and passes, the one after lowers it to 0 and throws, and later calls find 0 and pass.
void FailingSurface::count() const {
    if (remaining_ > 0 && --remaining_ == 0) {
        throw PrintError("La impresora no responde.");
    }
}

void FailingSurface::setScaleLeft(float twips) {
    count();
    device_.setScaleLeft(twips);
}

void FailingSurface::setScaleTop(float twips) {
    count();
    device_.setScaleTop(twips);
}

// A read spends a turn: setCurrentX(currentX() + 10) is two operations, the read first.
float FailingSurface::currentX() const {
    count();
    return device_.currentX();
}

float FailingSurface::currentY() const {
    count();
    return device_.currentY();
}

void FailingSurface::setCurrentX(float twips) {
    count();
    device_.setCurrentX(twips);
}

void FailingSurface::setCurrentY(float twips) {
    count();
    device_.setCurrentY(twips);
}

void FailingSurface::setFontName(const std::string& name) {
    count();
    device_.setFontName(name);
}

void FailingSurface::setFontSize(float points) {
    count();
    device_.setFontSize(points);
}

void FailingSurface::setFontBold(bool bold) {
    count();
    device_.setFontBold(bold);
}

void FailingSurface::setFontItalic(bool italic) {
    count();
    device_.setFontItalic(italic);
}

void FailingSurface::setDrawWidth(int pixels) {
    count();
    device_.setDrawWidth(pixels);
}

void FailingSurface::drawLine(float x1, float y1, float x2, float y2) {
    count();
    device_.drawLine(x1, y1, x2, y2);
}

void FailingSurface::printLine(const std::string& text) {
    count();
    device_.printLine(text);
}

float FailingSurface::textWidth(const std::string& text) {
    count();
    return device_.textWidth(text);
}

float FailingSurface::lineHeight() {
    count();
    return device_.lineHeight();
}

float FailingSurface::printableWidth() const {
    count();
    return device_.printableWidth();
}

float FailingSurface::printableHeight() const {
    count();
    return device_.printableHeight();
}

std::int16_t FailingSurface::pageNumber() const {
    count();
    return device_.pageNumber();
}

void FailingSurface::newPage() {
    count();
    device_.newPage();
}

// A failure staged here leaves the device's document open.
void FailingSurface::endDocument() {
    count();
    device_.endDocument();
}

}  // namespace orvanta::testing
