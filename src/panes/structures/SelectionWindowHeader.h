#pragma once

#include "layout/ICallback.h"

#include <QWidget>

#include <memory>
#include <vector>

class QLineEdit;

namespace torsanel {

class BitmapButton;
class IApplicationFunctions;
class ISizeable;

// The band above the structure list: a search button, the search field, a list button and a tree
// button. Typing searches the list as one types; in the field, Enter selects the best match, Down
// moves into the list and Esc clears the field and gives the focus back to the 3D view. The list and
// tree buttons switch the list's mode; the search button puts the keyboard focus into the field or
// takes it away, and is on exactly while the field has the focus.
class SelectionWindowHeader : public QWidget, public ICallback {
    Q_OBJECT

  public:
    // The header starts hidden: the application puts it and Sizer() into its layout tree, which
    // places and shows it.
    SelectionWindowHeader(QWidget* parent, IApplicationFunctions& application);
    ~SelectionWindowHeader() override;

    // Places the four controls inside the header's rectangle, given in the parent's coordinates.
    ISizeable* Sizer() const { return sizer_; }
    BitmapButton* SearchButton() const { return searchButton_; }
    // Handed to the structure list, which shows its mode on them.
    BitmapButton* ListButton() const { return listButton_; }
    BitmapButton* TreeButton() const { return treeButton_; }
    QLineEdit* SearchField() const { return field_; }

    void OnButtonClicked(BitmapButton* button, std::uint32_t cookie) override;

    // The header's height in the layout.
    static constexpr int kHeight = 28;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void OnTextChanged(const QString& text);
    static bool IsFieldKey(int key);
    // Handles a key of the field; true when it was one of the field's own.
    bool OnFieldKey(int key);
    void EmptyField();

    IApplicationFunctions& app_;
    QLineEdit* field_ = nullptr;
    BitmapButton* searchButton_ = nullptr;
    BitmapButton* listButton_ = nullptr;
    BitmapButton* treeButton_ = nullptr;
    // The items of the header's own layout; sizer is the top one.
    std::vector<std::unique_ptr<ISizeable>> sizerItems_;
    ISizeable* sizer_ = nullptr;
};

} // namespace torsanel
