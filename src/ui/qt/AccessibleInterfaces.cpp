#include "AccessibleInterfaces.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace orvanta::gui {

namespace {

// A text that the reader may read but not select or change.
class ReadOnlyText : public QAccessibleTextInterface {
  public:
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        return wholeText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(wholeText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

  protected:
    virtual QString wholeText() const = 0;
};

// A value label of the panel: named by its field, with the value it shows, whole, as its
// text and its value; a hidden label's value is empty.
class ValueLabelAccessible : public QAccessibleWidget, public ReadOnlyText {
  public:
    explicit ValueLabelAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? wholeText() : QAccessibleWidget::text(kind);
    }
    using ReadOnlyText::text;

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

  protected:
    // The label itself may show its caption cut short; its description holds all of it.
    QString wholeText() const override {
        return widget()->isHidden() ? QString() : widget()->accessibleDescription();
    }
};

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
// A combo box without a field tells the item it shows as its own text, which would
// otherwise be nowhere but in its list; a hidden one shows none.
class NamedComboBoxAccessible : public QAccessibleWidget, public ReadOnlyText {
  public:
    explicit NamedComboBoxAccessible(QComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return wholeText();
        }
        return QAccessibleWidget::text(kind);
    }
    using ReadOnlyText::text;

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface && !combo()->lineEdit()) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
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

  protected:
    QString wholeText() const override {
        return combo()->isHidden() ? QString() : combo()->currentText();
    }

  private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
};

// A window that is a plain widget or frame would be reported as a filler or a border, and
// a screen reader would not announce it as a window.
bool isPlainWindow(const QString& className, QObject* object) {
    if (className != QLatin1String("QWidget") && className != QLatin1String("QFrame")) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && widget->isWindow() &&
           (widget->windowType() == Qt::Window || widget->windowType() == Qt::Tool);
}

QAccessibleInterface* interfaceFor(const QString& className, QObject* object) {
    if (className == QLatin1String("QRadioButton")) {
        auto* option = qobject_cast<QRadioButton*>(object);
        return option && !option->autoExclusive() ? new OptionButtonAccessible(option) : nullptr;
    }
    if (className == QLatin1String("QLabel")) {
        auto* label = qobject_cast<QLabel*>(object);
        return label && !label->accessibleName().isEmpty() ? new ValueLabelAccessible(label)
                                                           : nullptr;
    }
    if (isPlainWindow(className, object)) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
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
