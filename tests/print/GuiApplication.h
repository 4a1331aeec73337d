// Qt's fonts need a GUI application; the device tests make one, offscreen, on first use.
#pragma once

namespace orvanta::testing {

void ensureGuiApplication();

}  // namespace orvanta::testing
