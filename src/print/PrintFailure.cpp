/*
 * Shows the failure box, then sets the flag that stops a list.
 */
#include "PrintFailure.h"

namespace orvanta {

void reportPrintFailure(PrintContext& context, const char* text) {
    context.boxes.show(printFailureTitle, text, MessageButtons::Ok, MessageIcon::None);
    context.printAborted = true;
}

}  // namespace orvanta
