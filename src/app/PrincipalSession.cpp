/*
 * Joins the headless window to a desktop view over the same controls, and loads it before showing
 * that view.
 */
#include "PrincipalSession.h"

namespace orvanta::app {

PrincipalSession::PrincipalSession(DatabaseEngine& engine, PrintSurface& printer)
    : principal_(engine, boxes_, printer), window_(principal_.controls(), auxiliary_) {}

void PrincipalSession::show() {
    principal_.Form_Load();
    window_.show();
    window_.activateWindow();
}

}  // namespace orvanta::app
