/*
 * Creates one QGuiApplication on the first call and keeps it until the process ends.
 */
#include "GuiApplication.h"

#include <QGuiApplication>

namespace orvanta::testing {

void ensureGuiApplication() {
    // Qt keeps referring to argc and argv, so they must live as long as the application.
    static int argc = 1;
    static char name[] = "orvanta-print-tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

}  // namespace orvanta::testing
