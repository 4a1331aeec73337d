/*
 * Builds a white picture surface in the window's corner and lays one child label over it for each
 * row of a constant table. The window owns the picture and the picture owns its labels, so the
 * caller must not delete the returned pointer.
 */
#include "CreditPicture.h"

#include <QLabel>

#include "Artwork.h"
#include "PictureWidget.h"
#include "Twips.h"
#include "WidgetColours.h"

namespace orvanta::gui {

namespace {

struct CreditLabel {
    const char* name;
    const char* caption;
    int top;
    int width;
};

// Places in twips inside the picture box; every label starts at 3240 and is 255 high.
constexpr CreditLabel creditLabels[] = {
    {"Label1", "Propiedad de:", 960, 2055},
    {"Label2", "Dirección General de Turismo", 1200, 2175},
    {"Label3", "Comunidad de Valdoria", 1440, 2175},
    {"Label4", "Creado por: Pelmora", 1680, 2055},
};

}  // namespace

QWidget* addCreditPicture(QWidget& window) {
    auto* picture = new PictureWidget(artwork::credits, Qt::white, &window);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setGeometry(twipsRect(0, 0, 5415, 3615));
    for (const CreditLabel& credit : creditLabels) {
        // The captions need UTF-8 decoding for the accent in "Dirección".
        auto* label = new QLabel(QString::fromUtf8(credit.caption), picture);
        label->setObjectName(QString::fromLatin1(credit.name));
        // Rows overlap by 15 twips: the first ends at 960 + 255 = 1215, the second starts at 1200.
        label->setGeometry(twipsRect(3240, credit.top, credit.width, 255));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        fillBackground(*label, Qt::white);
        setColour(*label, QPalette::WindowText, Qt::black);
    }
    return picture;
}

}  // namespace orvanta::gui
