/*
 * The search band above the structure list: a text field between a search button on the left and
 * the list and tree mode buttons on the right, placed by a sizer tree the header owns. Every
 * change of the field's text goes to the application's structure search. An event filter on the
 * field takes Enter, Down and Esc to select the best match, move into the list, or clear and leave
 * for the 3D view, and keeps the search button checked while the field has focus. Each button
 * first empties the field, so every entry is listed again.
 */
#include "selection/qt/SelectionWindowHeader.h"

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
// Width is the band's width less 70 pixels: in a 300-pixel band the field spans 24 to 254, leaving
// 6 pixels before the list button at 260 to 276.
constexpr Placement kFieldPlace{.positionFractionY = 0.5f,
                                .positionShiftX = 24,
                                .alignmentFractionY = 0.5f,
                                .sizePixelsX = -70,
                                .sizePixelsY = 22,
                                .sizeFractionX = 1};
// Right-anchored: with alignment 1 the button's right edge sits 24 pixels in from the band's right
// edge, just left of the tree button.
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
    : QWidget(parent), application(app) {
    // The header starts hidden and draws its own window-coloured background once shown.
    hide();
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);

    field = new QLineEdit(this);
    field->setPlaceholderText(QStringLiteral("Name, T5, FMA id..."));
    field->setToolTip(
        QStringLiteral("Find structures by the words of their names in any order, by other names "
                       "(\"backbone\", \"collar bone\", \"T5\") or by ids. Enter selects the best "
                       "match, Down moves into the list, Esc clears the field."));
    // Installed so that eventFilter sees the field's focus and key events before the field handles
    // them.
    field->installEventFilter(this);
    // Also reported when the program empties the field, which lists every entry again.
    connect(field, &QLineEdit::textChanged, this, &SelectionWindowHeader::OnTextChanged);

    // First places only; the layout gives the real ones.
    searchButton = new BitmapButton(this, {4, 4, 20, 20}, kSearchButtonPictures, this, 0);
    listButton = new BitmapButton(this, {4, 4, 20, 20}, kListButtonPictures, this, 0);
    treeButton = new BitmapButton(this, {24, 4, 40, 20}, kTreeButtonPictures, this, 0);
    searchButton->setToolTip(QStringLiteral("Search the structures by name"));
    listButton->setToolTip(QStringLiteral("List every structure by name"));
    treeButton->setToolTip(QStringLiteral("Show the structures in their folders"));

    // sizerItems owns every sizeable made here, so the raw pointers handed to the group and to the
    // translating sizer stay valid for the header's lifetime.
    auto keep = [this](std::unique_ptr<ISizeable> item) {
        sizerItems.push_back(std::move(item));
        return sizerItems.back().get();
    };
    // Each control becomes a leaf for the widget plus a placing wrapper, and only the wrapper goes
    // into the group.
    auto place = [&keep](QWidget* control, const Placement& p) {
        ISizeable* leaf = keep(std::make_unique<HWndSizeable>(control));
        return keep(std::make_unique<GenericSizeable>(leaf, p));
    };
    auto group = std::make_unique<GroupSizeable>();
    group->Add(place(searchButton, kSearchButtonPlace));
    group->Add(place(field, kFieldPlace));
    group->Add(place(listButton, kListButtonPlace));
    group->Add(place(treeButton, kTreeButtonPlace));
    ISizeable* controls = keep(std::move(group));
    // The layout tree works in the parent's coordinates; the controls need the header's own.
    sizer = keep(std::make_unique<TranslateToOriginSizer>(controls));
}

SelectionWindowHeader::~SelectionWindowHeader() = default;

void SelectionWindowHeader::OnButtonClicked(BitmapButton* button, std::uint32_t) {
    if (button == listButton) {
        EmptyField();
        // Clearing focus also takes it from the field, whose FocusOut then unchecks the search
        // button.
        application.ShowListMode();
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
    } else if (button == treeButton) {
        EmptyField();
        application.ShowTreeMode();
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
    } else if (button == searchButton) {
        // Read before EmptyField, so the button toggles: a click while typing leaves the field,
        // another click enters it.
        const bool hadFocus = field->hasFocus();
        EmptyField();
        if (hadFocus)
            field->clearFocus();
        else
            field->setFocus(Qt::OtherFocusReason);
    }
}

bool SelectionWindowHeader::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field) {
        switch (event->type()) {
        case QEvent::FocusIn:
            searchButton->SetChecked(true);
            break;
        case QEvent::FocusOut:
            searchButton->SetChecked(false);
            break;
        // Accepting the override makes Qt deliver the key as a KeyPress to the field, which the
        // case below then handles.
        case QEvent::ShortcutOverride:
            // The field's keys go to the field, not to a shortcut of the window (Esc selects none there).
            if (IsFieldKey(static_cast<QKeyEvent*>(event)->key()))
                event->accept();
            break;
        case QEvent::KeyPress:
            // True consumes the key; any other key falls through to the field's own editing.
            return OnFieldKey(static_cast<QKeyEvent*>(event)->key());
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Must name exactly the keys OnFieldKey consumes; a key missing here could be taken by a window
// shortcut before the field sees it.
bool SelectionWindowHeader::IsFieldKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down || key == Qt::Key_Escape;
}

bool SelectionWindowHeader::OnFieldKey(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on empty or whitespace-only text selects nothing but is still consumed.
        if (!field->text().trimmed().isEmpty())
            application.SelectBestMatch();
        return true;
    case Qt::Key_Down:
        application.FocusStructureList();
        return true;
    case Qt::Key_Escape:
        // Emptying first lists every entry again before focus moves to the 3D view.
        EmptyField();
        application.FocusView3D();
        return true;
    default:
        return false;
    }
}

void SelectionWindowHeader::OnTextChanged(const QString& text) {
    application.SearchStructures(text);
}

void SelectionWindowHeader::EmptyField() {
    // Every button click searches for the empty text, which lists every entry, also when the field
    // was empty already and so reports no change.
    if (field->text().isEmpty())
        OnTextChanged(QString());
    else
        field->clear();
}

} // namespace torsanel
