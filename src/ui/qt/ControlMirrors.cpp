#include "ControlMirrors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

#include "AccentRoom.h"
#include "FittedCaption.h"
#include "ListControlModel.h"
#include "QtMessageBoxes.h"

namespace orvanta::gui {

namespace {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// How many forwarded user events are running now. Focus that moves meanwhile was moved by a
// handler (hiding or disabling the focused control), not by the user.
int forwardedEventsRunning = 0;

class ForwardedEventScope {
  public:
    ForwardedEventScope() { ++forwardedEventsRunning; }
    ~ForwardedEventScope() { --forwardedEventsRunning; }
    ForwardedEventScope(const ForwardedEventScope&) = delete;
    ForwardedEventScope& operator=(const ForwardedEventScope&) = delete;
};

// The handlers report their own failures; this is the last resort that keeps an unexpected
// one from unwinding through Qt's event loop, which would end the program.
void reportUnexpectedFailure(const std::exception& failure) {
    QtMessageBoxes().show("", failure.what(), MessageButtons::Ok, MessageIcon::None);
}

class ControlMirror : public QObject {
  public:
    ControlMirror(ui::Control& control, QWidget& widget)
        : QObject(&widget), control_(control), widget_(widget) {
        QPointer<ControlMirror> self(this);
        control.watch([self] {
            if (self) {
                self->refresh();
            }
        });
    }

    void refresh() {
        const bool wasSyncing = std::exchange(syncing_, true);
        widget_.setEnabled(control_.enabled());
        widget_.setVisible(control_.visible());
        show();
        syncing_ = wasSyncing;
    }

  protected:
    // Copies the control's own state (caption, value, items) to the widget.
    virtual void show() = 0;

    // Passes a user's event to the control, unless the widget raised it while being
    // synchronised, then shows the control again.
    template <class UserEvent>
    void forward(UserEvent&& userEvent) {
        if (syncing_) {
            return;
        }
        QPointer<ControlMirror> self(this);
        try {
            ForwardedEventScope scope;
            userEvent();
        } catch (const std::exception& failure) {
            reportUnexpectedFailure(failure);
        }
        if (self) {
            refresh();
        }
    }

  private:
    ui::Control& control_;
    QWidget& widget_;
    bool syncing_ = false;
};

class PanelMirror : public ControlMirror {
  public:
    PanelMirror(ui::Panel& panel, QWidget& widget) : ControlMirror(panel, widget) { refresh(); }

  private:
    void show() override {}
};

// A caption longer than its label ends in an ellipsis, and the whole of it is the label's
// tooltip. A label named for assistive technology gives its caption as the description, so
// that a screen reader reads the value after the name; a hidden label gives none.
class LabelMirror : public ControlMirror {
  public:
    LabelMirror(ui::Label& label, QLabel& widget)
        : ControlMirror(label, widget), label_(label), widget_(widget) {
        // Captions come from the directory: never read them as markup.
        widget.setTextFormat(Qt::PlainText);
        widget.installEventFilter(this);
        refresh();
    }

    // How much of the caption fits depends on the label's size and font.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange) {
            show();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void show() override {
        const QString caption = qt(label_.caption());
        const QString fitted = fittedCaption(caption, widget_.font(), widget_.contentsRect().size(),
                                             widget_.wordWrap());
        if (widget_.text() != fitted) {
            widget_.setText(fitted);
        }
        showToolTip(fitted == caption ? QString() : caption);
        if (!widget_.accessibleName().isEmpty()) {
            widget_.setAccessibleDescription(label_.visible() ? caption : QString());
        }
    }
    // A tooltip on screen keeps the text it opened with: one that shows this label's
    // earlier caption, as it does when the keyboard selects another agency under the
    // mouse, shows the new one or goes.
    void showToolTip(const QString& tip) {
        const QString earlier = widget_.toolTip();
        if (tip == earlier) {
            return;
        }
        widget_.setToolTip(tip);
        if (!earlier.isEmpty() && QToolTip::isVisible() && QToolTip::text() == earlier) {
            QToolTip::showText(QCursor::pos(), tip, &widget_);
        }
    }
    ui::Label& label_;
    QLabel& widget_;
};

class ButtonMirror : public ControlMirror {
  public:
    ButtonMirror(ui::CommandButton& button, QPushButton& widget)
        : ControlMirror(button, widget), button_(button), widget_(widget) {
        connect(&widget, &QPushButton::clicked, this,
                [this] { forward([this] { button_.click(); }); });
        refresh();
    }

  private:
    void show() override {
        widget_.setText(qt(button_.caption()));
        widget_.setToolTip(qt(button_.toolTip()));
    }
    ui::CommandButton& button_;
    QPushButton& widget_;
};

bool movedByUser(Qt::FocusReason reason) {
    switch (reason) {
        case Qt::MouseFocusReason:
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::OtherFocusReason:
            return true;
        default:
            return false;
    }
}

class TextBoxMirror : public ControlMirror {
  public:
    TextBoxMirror(ui::TextBox& box, QLineEdit& widget)
        : ControlMirror(box, widget), box_(box), widget_(widget) {
        connect(&widget, &QLineEdit::textEdited, this, [this](const QString& text) {
            forward([&] { box_.setText(text.toStdString()); });
        });
        // The search text has no length limit; Qt's default would cut it.
        widget.setMaxLength(std::numeric_limits<int>::max());
        widget.installEventFilter(this);
        refresh();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && forwardedEventsRunning == 0 &&
            movedByUser(static_cast<QFocusEvent*>(event)->reason())) {
            forward([this] { box_.focus(); });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void show() override {
        const QString text = qt(box_.text());
        if (widget_.text() != text) {
            widget_.setText(text);
        }
    }
    ui::TextBox& box_;
    QLineEdit& widget_;
};

class OptionMirror : public ControlMirror {
  public:
    OptionMirror(ui::OptionButton& option, QRadioButton& widget)
        : ControlMirror(option, widget), option_(option), widget_(widget) {
        // The group's one selection is the control's to keep.
        widget.setAutoExclusive(false);
        connect(&widget, &QRadioButton::clicked, this,
                [this] { forward([this] { option_.click(); }); });
        refresh();
    }

  private:
    void show() override {
        widget_.setText(qt(option_.caption()));
        widget_.setChecked(option_.value());
        widget_.setFocusPolicy(option_.value() ? Qt::StrongFocus : Qt::ClickFocus);
    }
    ui::OptionButton& option_;
    QRadioButton& widget_;
};

class CheckBoxMirror : public ControlMirror {
  public:
    CheckBoxMirror(ui::CheckBox& box, QCheckBox& widget)
        : ControlMirror(box, widget), box_(box), widget_(widget) {
        connect(&widget, &QCheckBox::clicked, this, [this] { forward([this] { box_.click(); }); });
        refresh();
    }

  private:
    void show() override {
        widget_.setText(qt(box_.caption()));
        widget_.setChecked(box_.value() != 0);
    }
    ui::CheckBox& box_;
    QCheckBox& widget_;
};

// The tooltip of a row, its whole text, shows only when the row is too long for the view
// and ends in an ellipsis.
class ElidedRowTips : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event->type() == QEvent::ToolTip && !rowIsElided(*view, option, index)) {
            QToolTip::hideText();
            return true;
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }

  private:
    // Rows of one size may be laid out wider than the view; the view's width is what shows.
    bool rowIsElided(const QAbstractItemView& view, const QStyleOptionViewItem& option,
                     const QModelIndex& index) const {
        QStyleOptionViewItem text = option;
        initStyleOption(&text, index);
        const int shown = std::min(option.rect.width(), view.viewport()->width() - option.rect.x());
        return text.fontMetrics.horizontalAdvance(text.text) + 2 * textMargin(view) > shown;
    }
    static int textMargin(const QAbstractItemView& view) {
        return view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    }
};

class ListBoxMirror : public ControlMirror {
  public:
    ListBoxMirror(ui::ListBox& list, QListView& widget)
        : ControlMirror(list, widget), list_(list), widget_(widget), rows_(list) {
        widget.setModel(&rows_);
        // Every row is one line of the same font: the view measures the first and lays out
        // none of the others. Measured so, the rows are as wide as the first one, so a
        // scroll bar across would follow that row alone; names too long are elided instead.
        widget.setUniformItemSizes(true);
        widget.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        widget.setSelectionMode(QAbstractItemView::SingleSelection);
        // The selection, not the current row: the view makes the first row current, without
        // selecting it, when it gets the focus.
        connect(widget.selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this] { forward([this] { selectChosenRow(); }); });
        // A click on the row already selected changes no selection, yet it is the user's
        // choice of that row all the same.
        widget.viewport()->installEventFilter(this);
        connect(&widget, &QListView::clicked, this, [this](const QModelIndex& clicked) {
            if (std::exchange(pressedSelectedRow_, false) && clicked.row() == list_.index()) {
                forward([this, clicked] { list_.select(clicked.row()); });
            }
        });
        widget.setItemDelegate(new ElidedRowTips(&widget));
        widget.installEventFilter(this);
        leaveRoomForAccents(widget);
        refresh();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &widget_ && event->type() == QEvent::KeyPress &&
            selectsTheFirstRow(*static_cast<QKeyEvent*>(event))) {
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            const QModelIndex pressed = widget_.indexAt(at);
            pressedSelectedRow_ = pressed.isValid() && pressed.row() == list_.index();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    // The view makes its first row current, unselected, when it gets the focus, and Down
    // would go on from there to the second: with no row chosen yet, Down chooses the first.
    bool selectsTheFirstRow(const QKeyEvent& key) {
        const bool down =
            key.key() == Qt::Key_Down && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (!down || list_.index() >= 0 || rows_.rowCount() == 0) {
            return false;
        }
        widget_.selectionModel()->setCurrentIndex(rows_.index(0),
                                                  QItemSelectionModel::ClearAndSelect);
        return true;
    }

    void selectChosenRow() {
        const QModelIndexList chosen = widget_.selectionModel()->selectedIndexes();
        if (!chosen.isEmpty()) {
            list_.select(chosen.front().row());
        }
    }

    void show() override {
        if (rows_.showChangedItems()) {
            // New rows are read from their start, as a list emptied and filled again is.
            widget_.scrollToTop();
        }
        QItemSelectionModel& selection = *widget_.selectionModel();
        if (list_.index() < 0) {
            selection.clearSelection();
            return;
        }
        const QModelIndex chosen = rows_.index(list_.index());
        if (widget_.currentIndex() != chosen || !selection.isSelected(chosen)) {
            selection.setCurrentIndex(chosen, QItemSelectionModel::ClearAndSelect);
        }
    }
    ui::ListBox& list_;
    QListView& widget_;
    ListControlModel rows_;
    bool pressedSelectedRow_ = false;
};

class ComboBoxMirror : public ControlMirror {
  public:
    ComboBoxMirror(ui::ComboBox& combo, QComboBox& widget)
        : ControlMirror(combo, widget),
          combo_(combo),
          widget_(widget),
          comboObject_(&widget),
          field_(widget.lineEdit()),
          rows_(combo) {
        widget.setModel(&rows_);
        leaveRoomForAccents(*widget.view());
        if (QLineEdit* field = widget.lineEdit()) {
            widget.setInsertPolicy(QComboBox::NoInsert);
            widget.setCompleter(nullptr);
            field->installEventFilter(this);
            widget.installEventFilter(this);
            connect(field, &QLineEdit::textEdited, this, [this](const QString& text) {
                forward([&] { combo_.typeText(text.toStdString()); });
            });
        }
        connect(&widget, &QComboBox::activated, this, [this](int index) {
            forward([this, index] {
                if (!combo_.locked()) {
                    combo_.select(index);
                }
            });
        });
        refresh();
    }

    // QComboBox itself picks the item whose text equals the field's when the field's editing
    // ends, on Return or when the focus leaves; typing must choose nothing. Those events
    // reach the field directly or through the combo box, which hands them on to the field
    // past its filters: both handle them here with the field's signals held back, and the
    // event goes on as it would have.
    // Events still come while the combo box is taken apart, when it is no longer a
    // QComboBox: the filter therefore asks nothing of it and compares only addresses kept
    // while it was whole.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!field_ || (watched != field_ && watched != comboObject_) || !endsEditing(*event)) {
            return QObject::eventFilter(watched, event);
        }
        const QSignalBlocker quiet(field_.data());
        watched->event(event);
        return true;
    }

  private:
    static bool endsEditing(const QEvent& event) {
        if (event.type() == QEvent::FocusOut) {
            return true;
        }
        if (event.type() != QEvent::KeyPress) {
            return false;
        }
        const int key = static_cast<const QKeyEvent&>(event).key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }

    void show() override {
        QLineEdit* field = widget_.lineEdit();
        // Taken before the items are shown anew, which empties the field.
        const QString typed = field ? field->text() : QString();
        const int cursor = field ? field->cursorPosition() : 0;
        rows_.showChangedItems();
        if (widget_.currentIndex() != combo_.index()) {
            widget_.setCurrentIndex(combo_.index());
        }
        const QString text = qt(combo_.text());
        if (field && field->text() != text) {
            field->setText(text);
            if (text == typed) {
                field->setCursorPosition(cursor);
            }
        }
    }
    ui::ComboBox& combo_;
    QComboBox& widget_;
    const QObject* comboObject_;
    QPointer<QObject> field_;  // the editable field, if any
    ListControlModel rows_;
};

}  // namespace

void mirror(ui::Panel& panel, QWidget& widget) {
    new PanelMirror(panel, widget);
}
void mirror(ui::Label& label, QLabel& widget) {
    new LabelMirror(label, widget);
}
void mirror(ui::CommandButton& button, QPushButton& widget) {
    new ButtonMirror(button, widget);
}
void mirror(ui::TextBox& box, QLineEdit& widget) {
    new TextBoxMirror(box, widget);
}
void mirror(ui::OptionButton& option, QRadioButton& widget) {
    new OptionMirror(option, widget);
}
void mirror(ui::CheckBox& box, QCheckBox& widget) {
    new CheckBoxMirror(box, widget);
}
void mirror(ui::ListBox& list, QListView& widget) {
    new ListBoxMirror(list, widget);
}
void mirror(ui::ComboBox& combo, QComboBox& widget) {
    new ComboBoxMirror(combo, widget);
}

}  // namespace orvanta::gui
