#include "DesktopLook.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

#include "Artwork.h"
#include "DesignFonts.h"

namespace orvanta::gui {

namespace {

// Qt's own texts (a text field's context menu, say) in Spanish, as the rest of the program,
// whatever the desktop's language; in English when the translations are not installed.
void speakSpanish(QApplication& application) {
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_es"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

}  // namespace

void applyDesktopLook(QApplication& application) {
    speakSpanish(application);
    installFontSubstitutes();
    // A dark desktop theme would otherwise turn the black-on-tan labels unreadable.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(fusion);
        QApplication::setPalette(fusion->standardPalette());
    }
    QApplication::setFont(defaultDesignFont());
    QApplication::setWindowIcon(QIcon(artwork::icon));
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
}

}  // namespace orvanta::gui
