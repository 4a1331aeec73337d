/*
 * Supplies Qt's accessibility factory hook with interfaces for some radio buttons and combo boxes.
 * Qt passes interfaceFor a class name and an object; a null answer leaves the object to Qt's other
 * factories. Both classes override what must differ and hand the rest to QAccessibleWidget.
 */
#include "AccessibleInterfaces.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace orvanta::gui {

namespace {

class OptionButtonAccessible : public QAccessibleWidget {
  public:
    explicit OptionButtonAccessible(QRadioButton* option)
        : QAccessibleWidget(option, QAccessible::RadioButton) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && option()->accessibleName().isEmpty()) {
            QString caption = option()->text();
            return caption.remove(QLatin1Char('&'));
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = option()->isChecked();
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == pressAction()) {
            // click() emits clicked, which the option's mirror forwards to its control; setChecked
            // would not.
            option()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

  private:
    QRadioButton* option() const { return static_cast<QRadioButton*>(widget()); }
};

// Its children are the drop-down list and, when editable, the text field, as in Qt's own.
class NamedComboBoxAccessible : public QAccessibleWidget {
  public:
    explicit NamedComboBoxAccessible(QComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return combo()->currentText();
        }
        return QAccessibleWidget::text(kind);
    }

    // Must agree with child(): 2 for an editable combo box, whose field is child 1, and 1 for any
    // other.
    int childCount() const override { return combo()->lineEdit() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override {
        if (index == 0) {
            return QAccessible::queryAccessibleInterface(combo()->view());
        }
        if (index == 1 && combo()->lineEdit()) {
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        }
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int index = 0; index < childCount(); ++index) {
            // Qt keeps one interface per object, so asking for the child again gives the same
            // pointer to compare.
            if (this->child(index) == child) {
                return index;
            }
        }
        return -1;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        // Both actions open the list; neither chooses an item.
        if (action == showMenuAction() || action == pressAction()) {
            combo()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

  private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* interfaceFor(const QString& className, QObject* object) {
    if (className == QLatin1String("QRadioButton")) {
        auto* option = qobject_cast<QRadioButton*>(object);
        // Only buttons whose auto-exclusion is off, as OptionMirror leaves it, are taken over. Qt
        // keeps the interface it first gets for an object, so this setting, like a combo box's
        // accessible name below, must be made before Qt first asks.
        return option && !option->autoExclusive() ? new OptionButtonAccessible(option) : nullptr;
    }
    if (className == QLatin1String("QComboBox")) {
        auto* combo = qobject_cast<QComboBox*>(object);
        return combo && !combo->accessibleName().isEmpty() ? new NamedComboBoxAccessible(combo)
                                                           : nullptr;
    }
    return nullptr;
}

}  // namespace

void installAccessibleInterfaces() {
    // Qt asks the factory installed last first, so this must run after the QApplication has
    // installed Qt's own.
    QAccessible::installFactory(interfaceFor);
}

}  // namespace orvanta::gui
