#include "panes/structures/SelectionWindowHeader.h"

#include "layout/BitmapButton.h"
#include "layout/GenericSizeable.h"
#include "layout/GroupSizeable.h"
#include "layout/HWndSizeable.h"
#include "layout/TranslateToOriginSizer.h"
#include "panes/IApplicationFunctions.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace torsanel {

namespace {

// Where each control sits in the band.
// The buttons are 16 pixels square and centred in height; the field takes the width between them.
constexpr Placement kSearchButtonPlace{.positionFractionY = 0.5f,
                                       .positionShiftX = 4,
                                       .alignmentFractionY = 0.5f,
                                       .sizePixelsX = 16,
                                       .sizePixelsY = 16};
constexpr Placement kFieldPlace{.positionFractionY = 0.5f,
                                .positionShiftX = 24,
                                .alignmentFractionY = 0.5f,
                                .sizePixelsX = -70,
                                .sizePixelsY = 22,
                                .sizeFractionX = 1};
constexpr Placement kListButtonPlace{.positionFractionX = 1,
                                     .positionFractionY = 0.5f,
                                     .positionShiftX = -24,
                                     .alignmentFractionX = 1,
                                     .alignmentFractionY = 0.5f,
                                     .sizePixelsX = 16,
                                     .sizePixelsY = 16};
constexpr Placement kTreeButtonPlace{.positionFractionX = 1,
                                     .positionFractionY = 0.5f,
                                     .positionShiftX = -4,
                                     .alignmentFractionX = 1,
                                     .alignmentFractionY = 0.5f,
                                     .sizePixelsX = 16,
                                     .sizePixelsY = 16};

} // namespace

SelectionWindowHeader::SelectionWindowHeader(QWidget* parent, IApplicationFunctions& app)
    : QWidget(parent), app_(app) {
    hide();
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);

    field_ = new QLineEdit(this);
    field_->setPlaceholderText(QStringLiteral("Name, T5, FMA id..."));
    field_->setAccessibleName(QStringLiteral("Search structures"));
    field_->setToolTip(
        QStringLiteral("Find structures by the words of their names in any order, by other names "
                       "(\"backbone\", \"collar bone\", \"T5\") or by ids. Enter selects the best "
                       "match, Down moves into the list, Esc clears the field."));
    field_->installEventFilter(this);
    // Also reported when the program empties the field, which lists every entry again.
    connect(field_, &QLineEdit::textChanged, this, &SelectionWindowHeader::OnTextChanged);

    // First places only; the layout gives the real ones.
    searchButton_ = new BitmapButton(this, {4, 4, 20, 20}, kSearchButtonPictures, this, 0);
    listButton_ = new BitmapButton(this, {4, 4, 20, 20}, kListButtonPictures, this, 0);
    treeButton_ = new BitmapButton(this, {24, 4, 40, 20}, kTreeButtonPictures, this, 0);
    searchButton_->setToolTip(QStringLiteral("Search the structures by name"));
    listButton_->setToolTip(QStringLiteral("List every structure by name"));
    treeButton_->setToolTip(QStringLiteral("Show the structures in their folders"));

    auto keep = [this](std::unique_ptr<ISizeable> item) {
        sizerItems_.push_back(std::move(item));
        return sizerItems_.back().get();
    };
    auto place = [&keep](QWidget* control, const Placement& p) {
        ISizeable* leaf = keep(std::make_unique<HWndSizeable>(control));
        return keep(std::make_unique<GenericSizeable>(leaf, p));
    };
    auto group = std::make_unique<GroupSizeable>();
    group->Add(place(searchButton_, kSearchButtonPlace));
    group->Add(place(field_, kFieldPlace));
    group->Add(place(listButton_, kListButtonPlace));
    group->Add(place(treeButton_, kTreeButtonPlace));
    ISizeable* controls = keep(std::move(group));
    // The layout tree works in the parent's coordinates; the controls need the header's own.
    sizer_ = keep(std::make_unique<TranslateToOriginSizer>(controls));
}

SelectionWindowHeader::~SelectionWindowHeader() = default;

void SelectionWindowHeader::OnButtonClicked(BitmapButton* button, std::uint32_t) {
    if (button == listButton_) {
        EmptyField();
        app_.ShowListMode();
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
    } else if (button == treeButton_) {
        EmptyField();
        app_.ShowTreeMode();
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
    } else if (button == searchButton_) {
        const bool hadFocus = field_->hasFocus();
        EmptyField();
        if (hadFocus)
            field_->clearFocus();
        else
            field_->setFocus(Qt::OtherFocusReason);
    }
}

bool SelectionWindowHeader::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_) {
        switch (event->type()) {
        case QEvent::FocusIn:
            searchButton_->SetChecked(true);
            break;
        case QEvent::FocusOut:
            searchButton_->SetChecked(false);
            break;
        case QEvent::ShortcutOverride:
            // The field's keys go to the field, not to a shortcut of the window (Esc selects none there).
            if (IsFieldKey(static_cast<QKeyEvent*>(event)->key()))
                event->accept();
            break;
        case QEvent::KeyPress:
            return OnFieldKey(static_cast<QKeyEvent*>(event)->key());
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool SelectionWindowHeader::IsFieldKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down || key == Qt::Key_Escape;
}

bool SelectionWindowHeader::OnFieldKey(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The keys then act on what was selected (F frames it, H hides it); a text that found
        // nothing stays in the field to be mended.
        if (!field_->text().trimmed().isEmpty() && app_.SelectBestMatch())
            app_.FocusView3D();
        return true;
    case Qt::Key_Down:
        app_.FocusStructureList();
        return true;
    case Qt::Key_Escape:
        EmptyField();
        app_.FocusView3D();
        return true;
    default:
        return false;
    }
}

void SelectionWindowHeader::OnTextChanged(const QString& text) {
    app_.SearchStructures(text);
}

void SelectionWindowHeader::EmptyField() {
    // Every button click searches for the empty text, which lists every entry, also when the field
    // was empty already and so reports no change.
    if (field_->text().isEmpty())
        OnTextChanged(QString());
    else
        field_->clear();
}

} // namespace torsanel
